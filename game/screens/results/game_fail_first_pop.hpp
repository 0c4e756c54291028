#pragma once

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// "game fail first pop", the first revive of a game: extra steps for coins or for a rewarded
// advert; Close gives up the level and opens the retry popup.
class _GameFailFirstPop final
    : public UIPopWithAnim<&PopupAnimManager::BaseShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  static constexpr const char* kRewardPosition = "game_revive";

  engine::Ref<engine::Button> purchaseBtn;
  engine::Ref<engine::Button> rewardBtn;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Text> reviveStepTex;
  engine::Ref<engine::Text> purchaseCostTex;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;

  int reviveCost() const { return reviveCost_; }
  int reviveStep() const { return reviveStep_; }

 private:
  void OnPurchaseClicked();
  void OnRewardClicked();
  void OnCloseClicked();
  // The first handled press of a show; false when one was already handled.
  bool TakePress();

  int reviveCost_ = -1;
  int reviveStep_ = -1;
  // The attempt index the texts were built for.
  int startTimesThisLevel = -1;
  // One press per show: a second one would pay and revive, or end the level, twice.
  bool isBtnClicked = false;
  engine::ScopedConnection purchaseConnection_;
  engine::ScopedConnection rewardConnection_;
  engine::ScopedConnection closeConnection_;
};

} // namespace Test_Version
