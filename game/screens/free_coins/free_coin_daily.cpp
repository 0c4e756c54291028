/*
 * Runs the free coins from the home entry through the advert popups to the coin fly-in. The entry
 * and the daily popup meet only in the application model: a claim lowers the daily count there,
 * and the entry answers the change by storing a new wait stamp and starting a cooldown with the
 * timer manager. The popups guard their buttons with isBtnPressed, cleared at each show, so a
 * second tap does nothing. The shop offer shares the fly-in but keeps a count of its own.
 */
#include "game/screens/free_coins/free_coin_daily.hpp"

#include <climits>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/data/timers/timer_manager.hpp"
#include "game/screens/displays/coin_fly_in.hpp"
#include "game/screens/reward_advert.hpp"

namespace Test_Version {
namespace {

// Used for the right-hand side of the entry's text, as in "2/3"; the claims left come from the
// model.
constexpr int kDailyTimes = 3;
constexpr int kFlyIcons = 10;
// The total of one fly-in, not the worth of an icon.
constexpr int kFlyCoins = 100;

// Set when an entry is enabled and cleared only by that same entry, so a late disable of an old
// one cannot wipe out its successor.
_FreeCoinDailyEntry* shownEntry = nullptr;

void ShowPop(const char* name) {
  if (!PopupManager::IsRegistered(name)) {
    engine::Log::Error(std::string("popup ") + name + " is not registered");
    return;
  }
  PopupManager::Instance()->ShowPop(name);
}

void DismissSelf(const std::string& name) {
  if (PopupManager* popups = PopupManager::Instance()) popups->DismissPop(name);
}

} // namespace

void FlyFreeCoins(const engine::Prefab& coinPref, engine::RectTransform* coinTarget) {
  // These fly in without a pulse.
  FlyCoinsToCounter(coinPref, coinTarget, kFlyIcons, kFlyCoins, false,
                    [](int share) { _ApplicationModel::ObtainCoins(share); });
}

// ---- entry

_FreeCoinDailyEntry* _FreeCoinDailyEntry::Shown() { return shownEntry; }

// freeTimes_ starts at -1, so a first value of 0 still differs and writes "0/3". The stored value
// is also what OnTimesChanged compares the next count with.
void _FreeCoinDailyEntry::setFreeTimes(int value) {
  if (value == freeTimes_) return;
  freeTimes_ = value;
  if (engine::Text* text = freeTimesTex.Get()) {
    text->SetText(std::to_string(value) + "/" + std::to_string(kDailyTimes));
  }
}

// Applied even when the state is unchanged: currState_ starts as active, and the first enable must
// still play the animation and hide the wait text.
void _FreeCoinDailyEntry::setCurrState(EntryState value) {
  currState_ = value;
  if (engine::Animator* states = freeCoinStates.Get()) {
    states->Play(value == EntryState::active ? "freecoins_active" : "freecoins_cooldown");
  }
  if (engine::Text* text = waitTimerTex.Get()) text->gameObject()->SetActive(value == EntryState::freeze);
}

void _FreeCoinDailyEntry::OnEnable() {
  shownEntry = this;
  // Read before subscribing, so the first change is compared with the real count and not with the
  // initial -1.
  setFreeTimes(_ApplicationModel::FreeCoinDailyTimes());
  timesConnection_ = _ApplicationModel::onFreeCoinDailyTimesChanged().Add([this](int n) { OnTimesChanged(n); });
  if (engine::Button* button = touchBtn.Get()) touchConnection_ = button->onClick.Add([this] { OnTouch(); });
  // The wait is over once the stamp is reached: a stamp of 5000 at time 5000 leaves 0 and makes
  // the entry active.
  if (_ApplicationModel::FreeCoinWaitStamp() - _ApplicationModel::CurrTimeStamp() <= 0) {
    setCurrState(EntryState::active);
  } else {
    StartCooldown();
  }
}

void _FreeCoinDailyEntry::OnDisable() {
  if (shownEntry == this) shownEntry = nullptr;
  timesConnection_ = engine::ScopedConnection();
  touchConnection_ = engine::ScopedConnection();
  // The timer is registered only on entering the freeze state, so an active entry has nothing to
  // stop.
  if (currState_ == EntryState::freeze) {
    if (_TimerManager* timers = _TimerManager::Instance()) timers->StopTimer(_GameConstants::FREE_COIN_WAIT_TIMER_KEY, this);
  }
}

void _FreeCoinDailyEntry::StartCooldown() {
  setCurrState(EntryState::freeze);
  // Forgets the seconds of the last wait; otherwise a new wait starting on the same second would
  // skip its first write.
  loggedTime = -1;
  if (_TimerManager* timers = _TimerManager::Instance()) {
    timers->InvokeTimer(_GameConstants::FREE_COIN_WAIT_TIMER_KEY, this);
  } else {
    engine::Log::Error("free coins entry: no timer manager; the wait is not counted down");
  }
}

void _FreeCoinDailyEntry::DisplaySurplusTime(double surplusTime) {
  // Zero, negative values and NaN write nothing; the end of the wait is shown by CompleteTiming.
  if (!(surplusTime > 0.0)) return;
  // Fractions are cut, so 1799.7 shows as 1799, and values too large for an int are clamped before
  // the cast.
  const int seconds = surplusTime >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(surplusTime);
  if (seconds == loggedTime) return;
  loggedTime = seconds;
  if (engine::Text* text = waitTimerTex.Get()) text->SetText(_ApplicationModel::getTimeTex(seconds));
}

void _FreeCoinDailyEntry::CompleteTiming() { setCurrState(EntryState::active); }

// Tells a claim from a refill by the last known count. Going from 3 to 2 starts a wait, while an
// equal or higher count can end one whose stamp has passed. Going from 1 to 0 takes neither
// branch, so the last claim starts no wait.
void _FreeCoinDailyEntry::OnTimesChanged(int surplus) {
  if (surplus > 0 && surplus < freeTimes_) {
    // Stored before StartCooldown registers the timer, so the countdown runs to the new end: at
    // time 10000 the stamp becomes 11800.
    _ApplicationModel::SetFreeCoinWaitStamp(_ApplicationModel::CurrTimeStamp() + kCooldownSeconds);
    // Already counting down: registering again would follow the new stamp twice.
    if (currState_ == EntryState::freeze) {
      if (_TimerManager* timers = _TimerManager::Instance()) timers->StopTimer(_GameConstants::FREE_COIN_WAIT_TIMER_KEY, this);
    }
    StartCooldown();
  } else if (surplus >= freeTimes_ && currState_ == EntryState::freeze &&
             _ApplicationModel::FreeCoinWaitStamp() - _ApplicationModel::CurrTimeStamp() <= 0) {
    // A new day: the count is back and the wait is over.
    if (_TimerManager* timers = _TimerManager::Instance()) timers->StopTimer(_GameConstants::FREE_COIN_WAIT_TIMER_KEY, this);
    setCurrState(EntryState::active);
  }
  // Must come last, since the branches above need the previous count.
  setFreeTimes(surplus);
}

void _FreeCoinDailyEntry::OnTouch() {
  if (currState_ != EntryState::active) return;
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  ShowPop(_UIConstants::POP_FREE_COINS_DAILY);
}

// ---- daily popup

void _FreeCoinDailyPop::Init() {
  UIPopBase::Init();
  if (engine::Button* button = rewardBtn.Get()) rewardConnection_ = button->onClick.Add([this] { OnRewardClicked(); });
  if (engine::Button* button = closeBtn.Get()) closeConnection_ = button->onClick.Add([this] { OnCloseClicked(); });
}

void _FreeCoinDailyPop::beforeShow(const ParamMapPtr& /*parameter*/) {
  isBtnPressed = false;
  // A copy taken at show time; Claim counts down from it and writes the result back.
  dailyRewardTimes = _ApplicationModel::FreeCoinDailyTimes();
  if (engine::Text* text = rewardTimesTex.Get()) text->SetText(std::to_string(dailyRewardTimes));
}

void _FreeCoinDailyPop::OnRewardClicked() {
  if (isBtnPressed) return;
  // The flag is not set here but handed to the advert helper by member pointer, along with the
  // claim to run.
  ShowRewardAdvert<_FreeCoinDailyPop>(this, &_FreeCoinDailyPop::isBtnPressed, kRewardPosition,
                                      [](_FreeCoinDailyPop& pop) { pop.Claim(); });
}

void _FreeCoinDailyPop::OnCloseClicked() {
  if (isBtnPressed) return;
  isBtnPressed = true;
  DismissSelf(name());
}

// With 3 claims left the count drops to 2 and the coins fly at once. With 1 left it drops to 0,
// and the completion popup opens to pay them instead.
void _FreeCoinDailyPop::Claim() {
  dailyRewardTimes -= 1;
  DismissSelf(name());
  if (dailyRewardTimes > 0) {
    FlyFreeCoins(coinPref, coinTarget.Get());
  } else {
    ShowPop(_UIConstants::POP_FREE_COINS_DAILY_COMPLETE);
  }
  // The entry learns of the claim through this write.
  _ApplicationModel::SetFreeCoinDailyTimes(dailyRewardTimes);
}

// ---- last-claim popup

void _FreeCoinDailyCompletePop::Init() {
  UIPopBase::Init();
  if (engine::Button* button = closeBtn.Get()) closeConnection_ = button->onClick.Add([this] { OnPressed(); });
  if (engine::Button* button = continueBtn.Get()) continueConnection_ = button->onClick.Add([this] { OnPressed(); });
}

void _FreeCoinDailyCompletePop::beforeShow(const ParamMapPtr& /*parameter*/) { isBtnPressed = false; }

// Pays the coins that Claim leaves to this popup; whichever button comes first sets the flag and
// shuts out the other.
void _FreeCoinDailyCompletePop::OnPressed() {
  if (isBtnPressed) return;
  isBtnPressed = true;
  DismissSelf(name());
  FlyFreeCoins(coinPref, coinTarget.Get());
}

// ---- shop offer

void _FreeCoinShopPop::Init() {
  UIPopBase::Init();
  if (engine::Button* button = closeBtn.Get()) closeConnection_ = button->onClick.Add([this] { OnCloseClicked(); });
  if (engine::Button* button = rewardBtn.Get()) rewardConnection_ = button->onClick.Add([this] { OnRewardClicked(); });
}

void _FreeCoinShopPop::beforeShow(const ParamMapPtr& /*parameter*/) {
  isBtnPressed = false;
  _ApplicationModel::SetFreeCoinShopTimes(_ApplicationModel::FreeCoinShopTimes() - 1);
}

void _FreeCoinShopPop::OnRewardClicked() {
  if (isBtnPressed) return;
  ShowRewardAdvert<_FreeCoinShopPop>(
      this, &_FreeCoinShopPop::isBtnPressed, kRewardPosition, [](_FreeCoinShopPop& pop) {
        // The lambda captures nothing and works on the popup it is handed, so it keeps no pointer
        // of its own while the advert runs.
        FlyFreeCoins(pop.coinPref, pop.coinTarget.Get());
        DismissSelf(pop.name());
      });
}

void _FreeCoinShopPop::OnCloseClicked() {
  if (isBtnPressed) return;
  // Set before dismissing, so a tap on the reward button can no longer start an advert.
  isBtnPressed = true;
  DismissSelf(name());
}

} // namespace Test_Version
