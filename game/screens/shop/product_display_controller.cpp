/*
 * Turns a product type into a name, a price and a grant, and runs one card's purchase from tap to
 * layout. The name is the key that ties the tables, the saved purchase count and the event log
 * together. A tap grants the product first and raises the purchase event afterwards; the card's
 * own listener then saves the new count and updates the layout. One flag holds the button from the
 * tap until the coins land or the owner shows the card again.
 */
#include "game/screens/shop/product_display_controller.hpp"

#include <string>
#include <utility>

#include "engine/services/haptics.hpp"
#include "engine/util/log.hpp"
#include "game/data/analytics/position_manager.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/lives/life_timer_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/play/controller/play_event_log.hpp"

namespace Test_Version {
namespace {

using Type = _ProductDisplayController::ProductType;

constexpr const char* kCoinSource = "shop";

struct PriceRow {
  const char* name;
  const char* price;
};

// No money moves; the shop only shows what a product would cost.
constexpr PriceRow kPrices[] = {
    {"Beginner Bundle", "1.99"},  {"Special Bundle", "2.99"},   {"Super Bundle", "4.99"},
    {"Magical Bundle", "9.99"},   {"Mega Bundle", "19.99"},     {"Giant Bundle", "49.99"},
    {"Legengary Bundle", "99.99"}, {"TINY COIN PACK", "0.99"},  {"SMALL COIN PACK", "1.99"},
    {"MEDIUM COIN PACK", "4.99"}, {"LARGE COIN PACK", "9.99"},  {"HUGE COIN PACK", "19.99"},
    {"MEGA COIN PACK", "39.99"},  {"GIANT COIN PACK", "79.99"},
};

} // namespace

// These names are lookup keys as well as labels: PriceOf compares them letter by letter with
// kPrices, and purchase counts are saved under them. Changing a spelling in one table loses the
// price, and changing it in both starts the product's count under a new key.
const std::vector<std::pair<Type, std::string>>& _ProductDisplayController::productNames() {
  static const std::vector<std::pair<Type, std::string>> names = {
      {Type::BeginnersBundle, "Beginner Bundle"}, {Type::SpecialBundle, "Special Bundle"},
      {Type::SuperBundle, "Super Bundle"},        {Type::MagicalBundle, "Magical Bundle"},
      {Type::MegaBundle, "Mega Bundle"},          {Type::GiantBundle, "Giant Bundle"},
      {Type::LegendaryBundle, "Legengary Bundle"}, {Type::_1000Coins, "TINY COIN PACK"},
      {Type::_2000Coins, "SMALL COIN PACK"},      {Type::_5000Coins, "MEDIUM COIN PACK"},
      {Type::_10000Coins, "LARGE COIN PACK"},     {Type::_20000Coins, "HUGE COIN PACK"},
      {Type::_40000Coins, "MEGA COIN PACK"},      {Type::_80000Coins, "GIANT COIN PACK"},
  };
  return names;
}

bool _ProductDisplayController::IsCoinPack(Type type) {
  // Relies on the enum order: bundles are 1 to 7 and coin packs start at 9. A bundle numbered 9 or
  // higher would be taken for a coin pack, and GrantProduct would give only its coins.
  return static_cast<int>(type) >= static_cast<int>(Type::_1000Coins);
}

std::string _ProductDisplayController::NameOf(Type type) {
  for (const auto& [t, name] : productNames()) {
    if (t == type) return name;
  }
  // Reached for Null and for a type without a row; the empty name then finds no price either.
  return {};
}

// The values are coins, seconds of unlimited lives, seconds of the three prep props, and how many
// of each gaming prop. MegaBundle, for example, gives 20000 coins, 21600 s (6 h) of lives, 86400 s
// (24 h) of prep props and 4 of each of the four gaming props, 16 in all. Coin packs set only the
// first value and take the defaults for the rest.
_ProductDisplayController::Grant _ProductDisplayController::GrantOf(Type type) {
  switch (type) {
    case Type::BeginnersBundle: return {4000, 3600, 3600, 1};
    case Type::SpecialBundle: return {4000, -1, 3600, 1};
    case Type::SuperBundle: return {5000, -1, 3600, 1};
    case Type::MagicalBundle: return {10000, -1, 43200, 2};
    case Type::MegaBundle: return {20000, 21600, 86400, 4};
    case Type::GiantBundle: return {50000, 43200, 259200, 10};
    case Type::LegendaryBundle: return {100000, 129600, 720000, 24};
    case Type::_1000Coins: return {1000};
    case Type::_2000Coins: return {2000};
    case Type::_5000Coins: return {5000};
    case Type::_10000Coins: return {10000};
    case Type::_20000Coins: return {20000};
    case Type::_40000Coins: return {40000};
    case Type::_80000Coins: return {80000};
    case Type::Null: break;
  }
  return {};
}

std::string _ProductDisplayController::PriceOf(const std::string& productName) {
  for (const PriceRow& row : kPrices) {
    if (productName == row.name) return row.price;
  }
  return {};
}

int _ProductDisplayController::currPurchasedCnt() const {
  return _ApplicationModel::GetProductPurchasedCnt(_productName);
}

// Runs the setup once, however often owners call it. The flag is also set for a Null card, and
// onPurchaseBtnClicked refuses to work before it is set.
void _ProductDisplayController::InitProductInfo() {
  if (isInit) return;
  initProductInfo();
  isInit = true;
}

void _ProductDisplayController::UpdateProductInfo() {
  InitProductInfo();
  // A Null card was switched off during setup; returning here keeps showProduct from switching it
  // on again.
  if (_productType == Type::Null) return;
  // False means a refresh, not a failed purchase: the count is read but not raised, and the button
  // is released.
  checkShowProduct(false);
}

engine::Connection _ProductDisplayController::OnPurchasedAddListerner(std::function<void(bool)> listener) {
  return onPurchaseComplete.Add(std::move(listener));
}

void _ProductDisplayController::OnPurchaseRemoveListerner(const engine::Connection& listener) {
  onPurchaseComplete.Remove(listener);
}

void _ProductDisplayController::initProductInfo() {
  if (_productType == Type::Null) {
    gameObject()->SetActive(false);
    return;
  }
  // Replaces any name set on the card before, so the type alone decides which product is sold and
  // counted.
  _productName = NameOf(_productType);
  const std::string price = PriceOf(_productName);
  // A missing price is only logged; the card still works and shows "$ " with nothing after it.
  if (price.empty()) engine::Log::Error(gameObject()->name() + ": no price for \"" + _productName + "\"");
  if (engine::Text* text = productPricesTex.Get()) text->SetText("$ " + price);
  if (engine::Button* button = purchaseBtn.Get()) {
    buttonConnection_ = button->onClick.Add([this] { onPurchaseBtnClicked(); });
  }
  // Our own count and layout run before any owner's listener sees the purchase.
  selfConnection_ = onPurchaseComplete.Add([this](bool success) { checkShowProduct(success); });
}

void _ProductDisplayController::checkShowProduct(bool success) {
  int count = currPurchasedCnt();
  if (success) {
    ++count;
    // Saved before the layout is chosen. With a limit of 1 and a saved count of 0, a purchase
    // stores 1, and 1 >= 1 switches the card to its bought state at once.
    _ApplicationModel::SetProductPurchasedCnt(_productName, count);
  }
  // A negative limit, the default, leaves the layout untouched however many were bought.
  if (maxPurchaseCnt >= 0) showProduct(count >= maxPurchaseCnt);
  // A purchase keeps the button held until its coins have landed (or the owner shows again),
  // so a second tap on the same press cannot buy the product twice.
  if (!success) isBtnPressed = false;
}

// The argument tells whether the limit is reached. A plain card then disappears as a whole, while
// a card with isDifferentPurchased stays active and swaps its two child layouts.
void _ProductDisplayController::showProduct(bool all) {
  if (!isDifferentPurchased) {
    gameObject()->SetActive(!all);
    return;
  }
  if (engine::GameObject* before = beforePurchase.Get()) before->SetActive(!all);
  if (engine::GameObject* after = afterPurchase.Get()) after->SetActive(all);
}

void _ProductDisplayController::onPurchaseBtnClicked() {
  if (isBtnPressed || !isInit || _productType == Type::Null) return;
  // Set before anything is granted, so a further tap ends at the check above.
  isBtnPressed = true;
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  if (IsCoinPack(_productType)) engine::Log::Info(_productName);
  PlayEventLog::Record("purchase", {{"product", _productName}});
  GrantProduct();
  // Raised after the grant, so listeners run when the product has been handed out. The saved count
  // rises only inside this call, so currPurchasedCnt still gives the old number during
  // GrantProduct.
  onPurchaseComplete.Raise(true);
}

void _ProductDisplayController::GrantProduct() {
  const Grant grant = GrantOf(_productType);
  // Reports the full amount once, whichever way the coins reach the balance below.
  PositionManager::CoinsEventObtainCoins(grant.coins, kCoinSource);
  if (flyCoinsAnim) {
    // The coins may land after the card is gone, so the completion keeps a reference and asks for
    // the card again instead of capturing this.
    engine::Ref<_ProductDisplayController> self(this);
    // The balance grows by each icon's share as it is reported, so the shares have to add up to
    // grant.coins. Crediting goes through the model and does not need the card.
    flyCoinsAnim(grant.coins, [](int share) { _ApplicationModel::ObtainCoins(share); }, [self] {
      if (_ProductDisplayController* card = self.Get()) card->isBtnPressed = false;
    });
  } else {
    // Bought is bought: without a fly-in the coins go to the balance at once.
    _ApplicationModel::ObtainCoins(grant.coins);
  }
  if (IsCoinPack(_productType)) return;
  // SpecialBundle, SuperBundle and MagicalBundle carry -1 here and skip the lives.
  if (grant.lifeSeconds > 0) {
    if (_LifeTimerManager* lives = _LifeTimerManager::Instance()) {
      lives->AppendInfinityTime(grant.lifeSeconds);
    } else {
      engine::Log::Error(gameObject()->name() + ": no life timer; unlimited lives not granted");
    }
  }
  for (PropType prop : {PropType::Pixie, PropType::Thunder, PropType::Copter}) {
    // Passed on without a check for -1, which holds because each bundle in GrantOf has a positive
    // prepPropSeconds; a new bundle without prep props would need a check here.
    _ApplicationModel::setPropInfinityTime(prop, grant.prepPropSeconds);
  }
  for (PropType prop : {PropType::Rocket, PropType::Missile, PropType::Bang, PropType::Rainbow}) {
    _ApplicationModel::ObtainProp(prop, grant.gamingPropCnt, kCoinSource);
  }
}

} // namespace Test_Version
