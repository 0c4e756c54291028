/*
 * Shows the win streak as an animated meter that follows the model while enabled. OnEnable chooses
 * the locked or unlocked layout, takes the current streak as a baseline, shows its resting state
 * and then subscribes. A later change is compared with that baseline in winStreakCnt to pick a
 * rising, falling or resting animation. OnDisable ends the subscription, so a change made while
 * hidden appears without a transition at the next enable.
 */
#include "game/screens/begin/win_streak_display.hpp"

#include <string>

#include "engine/util/log.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {
namespace {

constexpr int kGuideLevelIdx = 21;
// Used for the hint text alone; the lock itself follows _ApplicationModel::IsUnlockWinStreak, so
// changing this moves no unlock.
constexpr int kUnlockLevelNumber = 22;

} // namespace

const char* _WinStreakDisplay::IdleState(int streak) {
  switch (streak) {
    case 0: return "drelwynG_0";
    case 1: return "drelwynG_1";
    case 2: return "drelwynG_2";
    // Streaks above 3 share the last state.
    default: return "drelwynG_3";
  }
}

void _WinStreakDisplay::Start() {
  if (engine::Text* hint = hintTex.Get()) hint->SetText("Unlock at lv." + std::to_string(kUnlockLevelNumber));
}

void _WinStreakDisplay::OnEnable() {
  if (!_ApplicationModel::IsUnlockWinStreak()) {
    currLayout_ = lockLayout;
    isLocked = true;
    if (engine::GameObject* other = unlockLayout.Get()) other->SetActive(false);
    if (engine::GameObject* layout = currLayout_.Get()) layout->SetActive(true);
    return;
  }
  isLocked = false;
  currLayout_ = unlockLayout;
  if (engine::GameObject* other = lockLayout.Get()) other->SetActive(false);
  if (engine::GameObject* layout = currLayout_.Get()) layout->SetActive(true);
  if (!_ApplicationModel::IsDisplayWinStreakGuide() && _ApplicationModel::LevelID() == kGuideLevelIdx) {
    // Before the meter listens: the guide's streak shows at once, without a transition.
    _ApplicationModel::SetWinStreak(1);
    if (PopupManager* popups = PopupManager::Instance()) {
      popups->ShowPop(_UIConstants::MASK_WIN_STREAK_GUIDE);
    } else {
      engine::Log::Error(gameObject()->name() + ": no popup manager; the win streak guide is not shown");
    }
  }
  winStreakCnt = _ApplicationModel::WinStreak();
  PlayProgress(IdleState(winStreakCnt));
  streakConnection_ = _ApplicationModel::onWinStreakChanged().Add([this](int streak) { OnWinStreakChanged(streak); });
}

void _WinStreakDisplay::OnDisable() {
  if (engine::GameObject* layout = currLayout_.Get()) layout->SetActive(false);
  // The locked path of OnEnable returns before subscribing.
  if (!isLocked) streakConnection_.Disconnect();
}

void _WinStreakDisplay::OnWinStreakChanged(int streak) {
  const int old = winStreakCnt;
  if (streak > old) {
    // A rise is chosen by the new streak, so 1 to 2 plays drelwynG_1t2; beyond 3, as in 3 to 4,
    // the meter rests on drelwynG_3.
    const char* rise = streak == 1 ? "drelwynG_0t1" : streak == 2 ? "drelwynG_1t2" : streak == 3 ? "drelwynG_2t3"
                                                                                                 : "drelwynG_3";
    PlayProgress(rise);
    // The delayed call captures the reference and the streak instead of this, since the meter may
    // be gone when it runs.
    engine::Ref<engine::Animator> character = drelwynStates;
    DelayToInvoke::DelayToInvokeByFrame(
        [character, streak] {
          if (engine::Animator* animator = character.Get()) animator->Play("drelwyn_blink");
          const char* sounds[] = {_MusicConstants::SOUND_EFFECT_WIN_STREAK_1, _MusicConstants::SOUND_EFFECT_WIN_STREAK_2,
                                  _MusicConstants::SOUND_EFFECT_WIN_STREAK_3};
          // The check keeps streak - 1 within the three sounds; a streak of 4 blinks without one.
          if (streak >= 1 && streak <= 3) _MusicManager::PlaySoundEffectByName(sounds[streak - 1]);
        },
        kBlinkDelayFrames);
  } else if (streak < old) {
    // A fall is chosen by the old streak alone: 3 plays drelwynG_3t0, and 4 or more goes straight
    // to drelwynG_0.
    const char* fall = old == 1 ? "drelwynG_1t0" : old == 2 ? "drelwynG_2t0" : old == 3 ? "drelwynG_3t0" : "drelwynG_0";
    PlayProgress(fall);
    if (engine::Animator* animator = drelwynStates.Get()) animator->Play("drelwyn_sad");
  } else {
    PlayProgress(IdleState(streak));
  }
  winStreakCnt = streak;
}

void _WinStreakDisplay::PlayProgress(const char* state) {
  if (engine::Animator* animator = progressStates.Get()) animator->Play(state);
}

} // namespace Test_Version
