/*
 * Runs the popup shown before a level, from loading the level to handing over to the game window.
 * beforeShow loads the level and sets up the goal text and boosters, or marks the level refused
 * and schedules its own closing; afterShow then opens the booster guide and settles the win
 * streak. Play, close and purchase share the isBtnPressed latch, so the first accepted click wins
 * and beforeShow opens the latch for the next show. The selected boosters travel to the game
 * window as a parameter.
 */
#include "game/screens/begin/game_begin_pop.hpp"

#include <string>

#include "engine/services/haptics.hpp"
#include "engine/util/log.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/windows/window_manger.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/lives/life_timer_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/screens/main_window/main_window.hpp"

namespace Test_Version {
namespace {

constexpr int kPropGuideLevelIdx = 16;
// Used only in the hint text; IsPrepPropUnlock decides whether the boosters are open, so changing
// this number alone does not move the unlock.
constexpr int kPrepPropUnlockLevelNumber = 17;
constexpr int kGuideGiftCnt = 3;

} // namespace

const char* _GameBeginPop::TargetText(GameMode mode) {
  switch (mode) {
    case GameMode::Classic: return "Clear All Bubbles";
    case GameMode::Rescue: return "Rescue Pellu";
    case GameMode::Soar: return "Help Vorlin Raise Up";
    case GameMode::Boss: return "Defeat Gorvak";
  }
  return "";
}

void _GameBeginPop::PlayBtnLight() {
  engine::GameObject* light = btnLight.Get();
  // A call while the light is on is ignored and does not extend it, so two timers never overlap.
  if (light == nullptr || light->activeSelf()) return;
  light->SetActive(true);
  // The delayed call holds the light by handle and not the popup, so either may be gone when it
  // fires.
  engine::Ref<engine::GameObject> ref = btnLight;
  DelayToInvoke::DelayToInvokeBySecond(
      [ref] {
        if (engine::GameObject* l = ref.Get()) l->SetActive(false);
      },
      kBtnLightSeconds);
}

void _GameBeginPop::Init() {
  UIPopBase::Init();
  if (engine::Button* play = playBtn.Get()) playConnection_ = play->onClick.Add([this] { OnPlayClicked(); });
  if (engine::Button* close = closeBtn.Get()) closeConnection_ = close->onClick.Add([this] { OnCloseClicked(); });
  for (const engine::Ref<_PrepPropItemDisplay>& ref : propCtrls) {
    if (_PrepPropItemDisplay* toggle = ref.Get()) {
      purchaseConnections_.emplace_back(toggle->onPurchaseProp.Add([this](PropType t) { OnPurchaseProp(t); }));
    }
  }
}

void _GameBeginPop::beforeShow(const ParamMapPtr& /*parameter*/) {
  // Numbers the shows so that a delayed close can recognise its own. If show 4 is refused and the
  // popup is shown again before the next frame, the serial is 5 and the close meant for 4 does
  // nothing.
  ++showSerial_;
  // Play would otherwise start the level loaded before, with this one's texts.
  levelRefused_ = !_ApplicationModel::LoadLevelJson(_ApplicationModel::LevelID());
  if (levelRefused_) {
    // With the latch closed, all three click handlers return early while the popup waits to be
    // closed.
    isBtnPressed = true;
    isGuidePropMode_ = false;
    const std::uint64_t serial = showSerial_;
    engine::Ref<_GameBeginPop> self(this);
    // Next frame: the cache files the popup only once its show has started.
    DelayToInvoke::DelayToInvokeByFrame(
        [self, serial] {
          _GameBeginPop* pop = self.Get();
          if (pop != nullptr && pop->showSerial_ == serial && pop->levelRefused_) pop->CloseRefused();
        },
        1);
    return;
  }
  isBtnPressed = false;
  if (engine::Text* text = targetTex.Get()) text->SetText(TargetText(_ApplicationModel::CurrGameMode()));

  if (_ApplicationModel::IsPrepPropUnlock()) {
    // The gift needs both an unset guide flag and level ID 16. It is handed out before the popup
    // appears, three of each kind, while the guide's mask waits for afterShow.
    if (!_ApplicationModel::IsDisplayPrepPropGuide() && _ApplicationModel::LevelID() == kPropGuideLevelIdx) {
      isGuidePropMode_ = true;
      _ApplicationModel::ObtainProp(PropType::Pixie, kGuideGiftCnt, "gift");
      _ApplicationModel::ObtainProp(PropType::Copter, kGuideGiftCnt, "gift");
      _ApplicationModel::ObtainProp(PropType::Thunder, kGuideGiftCnt, "gift");
      for (const engine::Ref<_PrepPropItemDisplay>& ref : propCtrls) {
        if (_PrepPropItemDisplay* toggle = ref.Get()) toggle->addDetectListener([this] { EndPropGuide(); });
      }
    }
    if (engine::GameObject* layout = unlockPrepPropLayout.Get()) layout->SetActive(false);
  } else if (engine::GameObject* layout = unlockPrepPropLayout.Get()) {
    layout->SetActive(true);
    engine::Text* hint = layout->GetComponentInChildren<engine::Text>(true);
    if (hint != nullptr) {
      hint->SetText("Unlock at Lv." + std::to_string(kPrepPropUnlockLevelNumber));
    } else {
      engine::Log::Error(name() + ": the locked boosters' layout has no text for its hint");
    }
  }
}

void _GameBeginPop::afterShow(const ParamMapPtr& parameter) {
  if (levelRefused_) return;
  if (isGuidePropMode_) {
    if (PopupManager* popups = PopupManager::Instance()) popups->ShowPop(_UIConstants::MASK_PREP_PROP_GUIDE);
  }
  if (parameter) {
    // A passed streak is stored as it is, and parameters without one leave the stored streak
    // alone. With no parameters, a level already started at least once resets it to 0, while a
    // first visit keeps it.
    if (const int* streak = parameter->Get<int>(_GameConstants::PARAMS_KEY_WIN_STREAK)) {
      _ApplicationModel::SetWinStreak(*streak);
    }
  } else if (_ApplicationModel::StartTimesThisLevel() >= 1) {
    _ApplicationModel::SetWinStreak(0);
  }
}

void _GameBeginPop::EndPropGuide() {
  // Every toggle reports here, so the flag is cleared on the first report and later ones can't
  // dismiss the mask again.
  if (!isGuidePropMode_) return;
  isGuidePropMode_ = false;
  if (PopupManager* popups = PopupManager::Instance()) popups->DismissPop(_UIConstants::MASK_PREP_PROP_GUIDE);
}

void _GameBeginPop::CloseRefused() {
  PopupManager* popups = PopupManager::Instance();
  if (popups == nullptr) return;
  // Goes through the cache only when its history names this popup; otherwise that dismissal would
  // not match, and the popup is closed directly by name.
  if (PopupExtensions::PopCacheHistoryName(popups) == name()) {
    PopupExtensions::DismissPopWithCache(popups, name());
  } else {
    popups->DismissPop(name());
  }
}

void _GameBeginPop::OnPlayClicked() {
  if (isBtnPressed) return;
  isBtnPressed = true;
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_SPECIAL_CLICKED);

  _LifeTimerManager* lives = _LifeTimerManager::Instance();
  if (lives == nullptr) {
    engine::Log::Error(name() + ": no life timer manager; the level is not started");
    // Opens the latch again because nothing has been spent or shown yet, so the player can retry.
    // The other exits leave it closed until the next beforeShow.
    isBtnPressed = false;
    return;
  }
  PopupManager* popups = PopupManager::Instance();
  if (lives->CachedLifeCnt() == 0) {
    PopupExtensions::ShowPopWithCache(popups, _UIConstants::POP_PURCHASE_LIFE);
    return;
  }

  // Read before the toggles are used and the popup is dismissed, so the game window receives the
  // selection as it stood at the click.
  const PropType mask = _ApplicationModel::SelectedPropMask();
  for (const engine::Ref<_PrepPropItemDisplay>& ref : propCtrls) {
    _PrepPropItemDisplay* toggle = ref.Get();
    if (toggle != nullptr && toggle->IsOn()) toggle->UsingPrepProp();
  }
  // Starting costs one life, for example 5 becomes 4, unless unlimited time is running. The zero
  // check above keeps the count from going negative.
  if (!lives->IsInfinityTime()) lives->SetCachedLifeCnt(lives->CachedLifeCnt() - 1);

  PopupExtensions::DismissPopWithCache(popups, name());
  WindowManger* windows = WindowManger::Instance();
  if (windows == nullptr) {
    engine::Log::Error(name() + ": no window manager; the game window is not opened");
    return;
  }
  ParamMapPtr parameter = MakeParams();
  parameter->Add(_GameConstants::PARAMS_KEY_PREP_PROP_MASK, mask);
  // The shared selection is cleared from the window's callback; the mask in the parameters is a
  // separate copy and keeps its value.
  windows->ShowWindow(_UIConstants::WINDOW_GAME, parameter, {},
                      [] { _ApplicationModel::SetSelectedPropMask(PropType::Null); });
}

void _GameBeginPop::OnCloseClicked() {
  if (isBtnPressed) return;
  isBtnPressed = true;
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  _ApplicationModel::SetSelectedPropMask(PropType::Null);
  PopupExtensions::DismissAllPopClearCache(PopupManager::Instance());
  WindowManger* windows = WindowManger::Instance();
  if (windows == nullptr) return;
  UIWindowBase* current = nullptr;
  // The main window is not opened a second time when it is already current. With no current
  // window, or a different one, it is shown.
  if (windows->TryGetCurrent(current) && dynamic_cast<_MainWindow*>(current) != nullptr) return;
  windows->ShowWindow(_UIConstants::WINDOW_MAIN);
}

void _GameBeginPop::OnPurchaseProp(PropType propType) {
  // Like Play and Close, one hand-over per show: the purchase popup covers this one.
  if (isBtnPressed) return;
  isBtnPressed = true;
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  ParamMapPtr parameter = MakeParams();
  // The same key carries the single booster to buy here, but the whole selection when Play opens
  // the game window.
  parameter->Add(_GameConstants::PARAMS_KEY_PREP_PROP_MASK, propType);
  PopupExtensions::ShowPopWithCache(PopupManager::Instance(), _UIConstants::POP_PURCHASE_ITEM, parameter);
}

} // namespace Test_Version
