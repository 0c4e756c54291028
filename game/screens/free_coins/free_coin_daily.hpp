#pragma once

#include "engine/core/component.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"
#include "game/data/timers/i_time_display.hpp"

namespace Test_Version {

// The home page's daily free coins: claims left of the day and, between claims, the wait.
class _FreeCoinDailyEntry final : public engine::Component, public _ITimeDisplay {
 public:
  enum class EntryState { freeze = 0, active = 1 };
  static constexpr int kCooldownSeconds = 1800;

  engine::Ref<engine::Button> touchBtn;
  engine::Ref<engine::Animator> freeCoinStates;
  engine::Ref<engine::Text> freeTimesTex;
  engine::Ref<engine::Text> waitTimerTex;

  int freeTimes() const { return freeTimes_; }
  void setFreeTimes(int value);
  EntryState currState() const { return currState_; }
  void setCurrState(EntryState value);

  void DisplaySurplusTime(double surplusTime) override;
  void CompleteTiming() override;

  // The entry shown on the home page, or null while none is.
  static _FreeCoinDailyEntry* Shown();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTimesChanged(int surplus);
  void OnTouch();
  void StartCooldown();

  int freeTimes_ = -1;
  EntryState currState_ = EntryState::active;
  int loggedTime = -1;
  engine::ScopedConnection timesConnection_;
  engine::ScopedConnection touchConnection_;
};

// The coin fly-in of the free coins: 10 icons of 10 coins to the coin counter.
void FlyFreeCoins(const engine::Prefab& coinPref, engine::RectTransform* coinTarget);

// "free coins daily pop": one claim of the day's coins for a rewarded advert.
class _FreeCoinDailyPop final
    : public UIPopWithAnim<&PopupAnimManager::BaseShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  static constexpr const char* kRewardPosition = "game_main";

  engine::Ref<engine::Button> rewardBtn;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Text> rewardTimesTex;
  engine::Prefab coinPref;
  engine::Ref<engine::RectTransform> coinTarget;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;

 private:
  void OnRewardClicked();
  void OnCloseClicked();
  void Claim();

  int dailyRewardTimes = -1;
  // A button is being handled or an advert is showing.
  bool isBtnPressed = false;
  engine::ScopedConnection rewardConnection_;
  engine::ScopedConnection closeConnection_;
};

// "free coins daily complete pop": the day's last claim, paid by Close or Continue.
class _FreeCoinDailyCompletePop final
    : public UIPopWithAnim<&PopupAnimManager::NoShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Button> continueBtn;
  engine::Prefab coinPref;
  engine::Ref<engine::RectTransform> coinTarget;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;

 private:
  void OnPressed();

  // Close and Continue pay once between them per show.
  bool isBtnPressed = false;
  engine::ScopedConnection closeConnection_;
  engine::ScopedConnection continueConnection_;
};

// "free coins shop pop": 100 coins for an advert on leaving the shop; each show uses one of the
// offers, watched or not.
class _FreeCoinShopPop final
    : public UIPopWithAnim<&PopupAnimManager::BaseShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  static constexpr const char* kRewardPosition = "game_shop";

  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Button> rewardBtn;
  engine::Prefab coinPref;
  engine::Ref<engine::RectTransform> coinTarget;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;

 private:
  void OnRewardClicked();
  void OnCloseClicked();

  // A button is being handled or an advert is showing.
  bool isBtnPressed = false;
  engine::ScopedConnection closeConnection_;
  engine::ScopedConnection rewardConnection_;
};

} // namespace Test_Version
