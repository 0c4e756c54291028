#pragma once

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// "lucky step pop": three more steps for a rewarded advert, once per level and as often a day
// as the model's daily count allows.
class _LuckyStepPop final
    : public UIPopWithAnim<&PopupAnimManager::BaseShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  static constexpr const char* kRewardPosition = "game_step";
  static constexpr int kLuckySteps = 3;

  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Button> rewardBtn;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;

 private:
  void OnRewardClicked();
  void OnCloseClicked();
  // The earned advert's three steps, once per level.
  void TakeLuckySteps();
  void DismissSelf();

  // A press is being handled or an advert is showing: a second Reward would grant the steps
  // and spend the day's count twice.
  bool isBtnClicked = false;
  engine::ScopedConnection closeConnection_;
  engine::ScopedConnection rewardConnection_;
};

} // namespace Test_Version
