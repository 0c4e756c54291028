/*
 * Gives the gift of a newly unlocked booster, shows its icon and texts, then leads on to the guide
 * mask. The gift is handed out in beforeShow, so Claim grants nothing itself: it closes this popup
 * and opens the mask for the same booster. showType_ carries the booster from one step to the
 * other.
 */
#include "game/screens/props/unlock_gaming_prop_pop.hpp"

#include <bit>
#include <cstddef>
#include <string>

#include "engine/services/haptics.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/screens/props/gaming_prop_info.hpp"

namespace Test_Version {
namespace {

constexpr const char* kGiftSource = "gift";

// has_single_bit turns away zero and combined flags: a value of 6 has two bits set and fails,
// while 4 has one and passes if it is not above Rainbow.
bool IsOneBooster(PropType propType) {
  const auto bits = static_cast<unsigned>(propType);
  return std::has_single_bit(bits) && bits <= static_cast<unsigned>(PropType::Rainbow);
}

} // namespace

void _UnlockGamingPropPop::Init() {
  UIPopBase::Init();
  if (engine::Button* button = claimBtn.Get()) claimConnection_ = button->onClick.Add([this] { OnClaimClicked(); });
}

void _UnlockGamingPropPop::beforeShow(const ParamMapPtr& parameter) {
  isBtnPressed = false;
  const PropType* shown =
      parameter != nullptr ? parameter->Get<PropType>(_GameConstants::PARAMS_KEY_PREP_PROP_MASK) : nullptr;
  if (shown == nullptr) return;
  showType_ = *shown;
  // The model counts single boosters only; anything else gets nothing.
  if (IsOneBooster(showType_)) {
    _ApplicationModel::ObtainProp(showType_, kGiftCount, kGiftSource);
  } else {
    engine::Log::Error(name() + ": " + std::to_string(static_cast<int>(showType_)) + " is not one booster; no gift");
  }
  const GamingPropInfo* info = FindGamingPropInfo(showType_);
  if (info == nullptr) return;
  // spriteEntry runs from 0 to 3 in the info table, so propSprites must keep its four slots in
  // that table's order.
  if (engine::Image* icon = propIcon.Get()) icon->SetSprite(propSprites[static_cast<std::size_t>(info->spriteEntry)]);
  if (engine::Text* text = propNameTex.Get()) text->SetText(info->name);
  if (engine::Text* text = propInfoTex.Get()) text->SetText(info->description);
}

void _UnlockGamingPropPop::OnClaimClicked() {
  if (isBtnPressed) return;
  isBtnPressed = true;
  engine::Haptics::Medium();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_USE_PREP_PROP);
  PopupManager* popups = PopupManager::Instance();
  if (popups == nullptr) {
    engine::Log::Error(name() + ": no popup manager");
    return;
  }
  // Closing comes before the registration check, so the popup goes away even when the mask cannot
  // be opened.
  popups->DismissPop(name());
  const char* mask = _UIConstants::MASK_GAMING_PROP_GUIDE;
  if (!PopupManager::IsRegistered(mask)) {
    engine::Log::Error(name() + ": popup " + mask + " is not registered");
    return;
  }
  ParamMapPtr parameter = MakeParams();
  // The mask reads the booster under this same key. No reminder key is added, so it shows the
  // unlock words.
  parameter->Add(_GameConstants::PARAMS_KEY_PREP_PROP_MASK, showType_);
  popups->ShowPop(mask, parameter, {});
}

} // namespace Test_Version
