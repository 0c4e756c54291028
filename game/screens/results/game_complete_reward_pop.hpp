#pragma once

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/ui_pop_base.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// "game complete reward pop", the result of a won level that offers coins: Continue goes home
// with them, Claim first shows a rewarded advert that doubles them when watched to the end.
// It has no animation of its own: the popup base's pop-in and close apply.
class _GameCompleteRewardPop final : public UIPopBase {
 public:
  static constexpr int kReward = 300;
  static constexpr const char* kAdvertPosition = "game_double";

  engine::Ref<engine::Button> claimBtn;
  engine::Ref<engine::Button> continueBtn;
  engine::Ref<engine::Text> rewardCntTex;
  // Shown when Claim finds no advert ready.
  engine::Ref<engine::GameObject> rewardFailHint;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;
  void afterShow(const ParamMapPtr& parameter) override;

  int obtainReward() const { return obtainReward_; }

 private:
  void OnClaimClicked();
  void OnContinueClicked();

  // Set while a button is handled or an advert shows; the advert's answer sets it back, so
  // one closed early leaves both buttons working.
  bool isBtnClicked = false;
  bool streakRaised_ = false;
  int obtainReward_ = kReward;
  engine::ScopedConnection claimConnection_;
  engine::ScopedConnection continueConnection_;
};

} // namespace Test_Version
