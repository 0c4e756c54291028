/*
 * Sells a pack of one booster for coins. beforeShow reads the booster from the parameters and
 * BuildOffer turns it into title, price and picture, keeping type and price in propType_ and
 * propCost_ for the later press. OnPurchaseClicked pays from those two fields, hands out the
 * boosters and dismisses the popup, or opens the shop when the coins do not suffice. Both buttons
 * share isBtnPressed, which the next show clears.
 */
#include "game/screens/begin/purchase_item_pop.hpp"

#include <bit>
#include <cstddef>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/services/haptics.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/analytics/position_manager.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {
namespace {

constexpr const char* kPurchaseSource = "purchase";
// HintFor spells out this 3 in its text and the prices in OfferFor are for the whole pack, so a
// change here has to reach both.
constexpr int kPurchaseCount = 3;
// Pixie, Thunder and Copter: chosen before a level.
constexpr int kLastPrepProp = 7;

// Accepts a value with exactly one bit set, up to Rainbow at bit 6: 4 passes, while 0, 3 (two
// bits) and 128 (bit 7) are refused.
bool IsOneBooster(PropType propType) {
  const auto bits = static_cast<unsigned>(propType);
  return bits != 0 && std::has_single_bit(bits) && bits <= static_cast<unsigned>(PropType::Rainbow);
}

} // namespace

_PurchaseItemPop::Offer _PurchaseItemPop::OfferFor(PropType propType) {
  switch (propType) {
    case PropType::Pixie: return {_GameConstants::PROP_NAME_PIXIE, _GameConstants::PROP_PIXIE_COST};
    case PropType::Thunder: return {_GameConstants::PROP_NAME_THUNDER, _GameConstants::PROP_THUNDER_COST};
    case PropType::Copter: return {_GameConstants::PROP_NAME_COPTER, _GameConstants::PROP_COPTER_COST};
    case PropType::Rocket: return {_GameConstants::PROP_NAME_ROCKET, _GameConstants::PROP_ROCKET_COST};
    case PropType::Missile: return {_GameConstants::PROP_NAME_MISSILE, _GameConstants::PROP_MISSILE_COST};
    case PropType::Bang: return {_GameConstants::PROP_NAME_BANG, _GameConstants::PROP_BANG_COST};
    case PropType::Rainbow: return {_GameConstants::PROP_NAME_RAINBOW, _GameConstants::PROP_RAINBOW_COST};
    default: return {"[null]", -1};
  }
}

void _PurchaseItemPop::Init() {
  UIPopBase::Init();
  if (engine::Button* button = closeBtn.Get()) closeConnection_ = button->onClick.Add([this] { OnCloseClicked(); });
  if (engine::Button* button = purchaseBtn.Get()) {
    purchaseConnection_ = button->onClick.Add([this] { OnPurchaseClicked(); });
  }
}

void _PurchaseItemPop::beforeShow(const ParamMapPtr& parameter) {
  isBtnPressed = false;
  // Without a booster the offer of the last show stays.
  const PropType* offered =
      parameter != nullptr ? parameter->Get<PropType>(_GameConstants::PARAMS_KEY_PREP_PROP_MASK) : nullptr;
  if (offered != nullptr) BuildOffer(*offered);
}

void _PurchaseItemPop::BuildOffer(PropType propType) {
  const bool booster = IsOneBooster(propType);
  if (engine::Image* image = shownProp.Get()) {
    if (booster) {
      // The bit number is the sprite index: a value of 4 has two trailing zeros and takes
      // propSprites[2]. The booster check keeps the index within the seven entries; a value of 0
      // would give the full bit width.
      const auto bit = static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(propType)));
      image->SetSprite(propSprites[bit]);
    }
    image->gameObject()->SetActive(booster);
  }
  PositionManager::UserBehaviorShowPurchaseProp(propType);
  const Offer offer = OfferFor(propType);
  if (booster) {
    _ApplicationModel::SetShopEnterSource("prop_" + offer.name);
  } else {
    engine::Log::Error(name() + ": " + std::to_string(static_cast<int>(propType)) +
                       " is not one booster; nothing can be bought");
  }
  if (engine::Text* text = titleTex.Get()) text->SetText(offer.name);
  if (engine::Text* text = hintTex.Get()) text->SetText(HintFor(offer.name));
  if (engine::Text* text = costText.Get()) text->SetText(std::to_string(offer.cost));
  // Stored even when it is not one booster, which replaces an earlier offer and lets
  // OnPurchaseClicked refuse it.
  propType_ = propType;
  propCost_ = offer.cost;
}

void _PurchaseItemPop::OnPurchaseClicked() {
  if (isBtnPressed) return;
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  // A price of -1 would pay the player a coin and count a booster that does not exist.
  if (!IsOneBooster(propType_)) {
    engine::Log::Error(name() + ": no booster on offer; nothing paid");
    // The guard is still clear here, so the close button keeps working.
    return;
  }
  isBtnPressed = true;
  const std::string boosterName = OfferFor(propType_).name;
  if (_ApplicationModel::IsPurchaseSuccess(propCost_)) {
    PositionManager::UserBehaviorPurchasePropClicked(propType_, true);
    PositionManager::CoinsEventConsumeCoins(propCost_, boosterName);
    // Pre-level boosters are bits 0 to 2, so at most 7: a booster of value 4 joins the selection,
    // one of value 8 only goes through ObtainProp. The bit is set before the dismissal because a
    // toggle reads the mask when it is enabled again.
    if (static_cast<int>(propType_) <= kLastPrepProp) {
      _ApplicationModel::SetSelectedPropMask(_ApplicationModel::SelectedPropMask() | propType_);
    }
    _ApplicationModel::ObtainProp(propType_, kPurchaseCount, kPurchaseSource);
    PopupExtensions::DismissPopWithCache(PopupManager::Instance(), name());
    return;
  }
  PositionManager::UserBehaviorPurchasePropClicked(propType_, false);
  if (!PopupManager::IsRegistered(_UIConstants::POP_GAME_SHOP)) {
    engine::Log::Error(name() + ": popup " + _UIConstants::POP_GAME_SHOP + " is not registered");
    // No popup opens, so the guard is released to let the player press again or close.
    isBtnPressed = false;
    return;
  }
  // The guard stays set: closing the shop shows this popup again, whose show clears it.
  PopupExtensions::ShowPopWithCache(PopupManager::Instance(), _UIConstants::POP_GAME_SHOP);
}

void _PurchaseItemPop::OnCloseClicked() {
  if (isBtnPressed) return;
  // Also blocks a purchase press while the popup is closing.
  isBtnPressed = true;
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  PopupExtensions::DismissPopWithCache(PopupManager::Instance(), name());
}

} // namespace Test_Version
