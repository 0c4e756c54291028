/*
 * Runs one in-level booster button. Enabling it picks the locked or unlocked layout from the
 * application model and, when unlocked, follows the booster's count; a tap then raises the use
 * event, or leads to the purchase popup when the count is 0. In the level that unlocks the
 * booster, taps raise the event whatever the count, and a step handler shows a limited number of
 * reminders as steps are spent. Disabling drops the count and step handlers, which the next enable
 * makes again.
 */
#include "game/screens/props/gaming_prop_display.hpp"

#include <string>

#include "engine/prefs/player_prefs.hpp"
#include "engine/services/haptics.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/ui/param_map.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/screens/game_window/current_game_window.hpp"
#include "game/screens/props/gaming_prop_guide_mask.hpp"
#include "game/screens/props/gaming_prop_info.hpp"

namespace Test_Version {
namespace {

// Null for a type outside these four; the caller then goes without count updates.
engine::Event<int>* CntEvent(PropType type) {
  switch (type) {
    case PropType::Rocket: return &_ApplicationModel::onRocketPropCntChanged();
    case PropType::Missile: return &_ApplicationModel::onMissilePropCntChanged();
    case PropType::Bang: return &_ApplicationModel::onBangPropCntChanged();
    case PropType::Rainbow: return &_ApplicationModel::onRainbowPropCntChanged();
    default: return nullptr;
  }
}

void RaiseUse(PropType type) {
  if (_GameManager* game = _GameManager::Instance()) {
    game->onUseGamingProp.Raise(static_cast<int>(type));
  } else {
    engine::Log::Error("booster button tapped without a level controller");
  }
}

} // namespace

// The booster's member name is part of the key, so renaming it starts the stored reminder count
// again from 0.
std::string _GamingPropDisplay::ShowTimesKey(PropType type) {
  const GamingPropInfo* info = FindGamingPropInfo(type);
  return std::string("_showTimes") + (info != nullptr ? info->memberName : "Null");
}

int _GamingPropDisplay::showTimes() {
  // -1 means not loaded yet: the stored value is read on first use and then kept, 0 if none was
  // saved.
  if (_showTimes == -1) _showTimes = engine::PlayerPrefs::GetInt(ShowTimesKey(propType), 0);
  return _showTimes;
}

void _GamingPropDisplay::SetShowTimes(int value) {
  _showTimes = value;
  engine::PlayerPrefs::SetInt(ShowTimesKey(propType), value);
}

int _GamingPropDisplay::unlockLevel() const {
  const GamingPropInfo* info = FindGamingPropInfo(propType);
  return info != nullptr ? info->unlockLevel : 0;
}

void _GamingPropDisplay::Awake() {
  // Both layouts start hidden, so OnEnable has only to show the one it picks.
  if (engine::GameObject* layout = lockLayout.Get()) layout->SetActive(false);
  if (engine::GameObject* layout = unlockLayout.Get()) layout->SetActive(false);
  if (engine::Button* button = propBtn.Get()) clickConnection_ = button->onClick.Add([this] { OnClicked(); });
  if (engine::Text* text = unlockTex.Get()) text->SetText("Lv." + std::to_string(unlockLevel()));
}

void _GamingPropDisplay::OnEnable() {
  if (FindGamingPropInfo(propType) == nullptr) {
    engine::Log::Error(gameObject()->name() + ": " + std::to_string(static_cast<int>(propType)) +
                       " is not an in-level booster");
    return;
  }
  if (!_ApplicationModel::IsGamingPropUnlock(propType)) {
    // Remembered so that OnDisable hides the same layout, even if the booster has been unlocked in
    // between.
    currLayout_ = lockLayout;
    isLocked = true;
    // A tap tests the unlock level before the lock: a locked button must never select.
    isInfinityLevel = false;
    if (engine::GameObject* mark = infinityMark.Get()) mark->SetActive(false);
  } else {
    currLayout_ = unlockLayout;
    isLocked = false;
    if (engine::Button* button = propBtn.Get()) button->SetEnabled(true);
    // The event brings later changes, so the current count is drawn by hand first.
    DisplayCnt(_ApplicationModel::GetPropCnt(propType));
    if (engine::Event<int>* changed = CntEvent(propType)) {
      cntConnection_ = changed->Add([this](int count) { DisplayCnt(count); });
    }
    // LevelID() runs one below the level number it is compared with: 9 matches an unlock level of
    // 10.
    isInfinityLevel = _ApplicationModel::LevelID() + 1 == unlockLevel();
    if (engine::GameObject* mark = infinityMark.Get()) mark->SetActive(isInfinityLevel);
    if (isInfinityLevel) {
      // The baseline for reminders: OnStepAfter measures the steps spent from this value.
      checkStep = _ApplicationModel::SurplusStep();
      if (_GameManager* game = _GameManager::Instance()) {
        stepAfterConnection_ = game->onStepAfter_.Add([this] { OnStepAfter(); });
      }
      if (!_ApplicationModel::CheckDisplayGamingPropGuide(propType)) {
        if (_GameWindow* window = CurrentGameWindow()) window->ShowGamingPropGuide(propType, propBtn);
      }
    }
  }
  if (engine::GameObject* layout = currLayout_.Get()) layout->SetActive(true);
}

void _GamingPropDisplay::OnDisable() {
  if (engine::GameObject* layout = currLayout_.Get()) layout->SetActive(false);
  // A locked button made neither connection in OnEnable, so it has none to drop.
  if (isLocked) return;
  stepAfterConnection_.Disconnect();
  cntConnection_.Disconnect();
}

void _GamingPropDisplay::OnClicked() {
  engine::Haptics::Medium();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  // Tested before the count, so a count of 0 still raises the use event here instead of offering a
  // purchase.
  if (isInfinityLevel) {
    RaiseUse(propType);
    return;
  }
  if (isLocked) return;
  if (propCnt != 0) {
    RaiseUse(propType);
    return;
  }
  if (!PopupManager::IsRegistered(_UIConstants::POP_PURCHASE_ITEM)) {
    engine::Log::Error(gameObject()->name() + ": popup " + _UIConstants::POP_PURCHASE_ITEM + " is not registered");
    return;
  }
  ParamMapPtr parameter = MakeParams();
  parameter->Add(_GameConstants::PARAMS_KEY_PREP_PROP_MASK, propType);
  PopupExtensions::ShowPopWithCache(PopupManager::Instance(), _UIConstants::POP_PURCHASE_ITEM, parameter);
}

void _GamingPropDisplay::DisplayCnt(int count) {
  propCnt = count;
  if (engine::Text* text = propCntTex.Get()) text->SetText(std::to_string(count));
  // The plus shows only at 0, the count at which a tap leads to the purchase popup.
  if (engine::Image* plus = propPlus.Get()) plus->gameObject()->SetActive(count == 0);
}

void _GamingPropDisplay::OnStepAfter() {
  const int surplus = _ApplicationModel::SurplusStep();
  // No reminder while too few steps are spent, when none are left, or after the last allowed
  // showing. If kRemindSteps were 5, a baseline of 30 would first pass at 25 steps left.
  if (checkStep - surplus < kRemindSteps || surplus <= 0 || showTimes() >= kMaxShowTimes) return;
  const char* mask = _UIConstants::MASK_GAMING_PROP_GUIDE;
  PopupManager* popups = PopupManager::Instance();
  engine::Button* button = propBtn.Get();
  // Counted only when it can show: a missing mask would otherwise use up the reminders unseen.
  if (popups == nullptr || !PopupManager::IsRegistered(mask) || button == nullptr) {
    engine::Log::Error(gameObject()->name() + ": popup " + mask + " cannot show; no reminder");
    return;
  }
  SetShowTimes(showTimes() + 1);
  engine::Log::Info("show times 2: " + std::to_string(showTimes()));
  // After the button's own handler, which selects the booster.
  remindConnection_ = button->onClick.Add([this] {
    // One tap serves one reminder: the handler dismisses the mask and then removes itself, so
    // later taps only use the booster.
    if (PopupManager* manager = PopupManager::Instance()) manager->DismissPop(_UIConstants::MASK_GAMING_PROP_GUIDE);
    remindConnection_.Disconnect();
  });
  ParamMapPtr parameter = MakeParams();
  parameter->Add(_GameConstants::PARAMS_KEY_PREP_PROP_MASK, propType);
  parameter->Add(_GamingPropGuideMask::kRemindKey, true);
  // If the popup is refused there is no mask to dismiss, so the tap handler goes at once.
  if (!popups->ShowPop(mask, parameter)) remindConnection_.Disconnect();
  // The next reminder counts from here, so another kRemindSteps steps must be spent first.
  checkStep = surplus;
}

} // namespace Test_Version
