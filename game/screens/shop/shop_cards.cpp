/*
 * Applies the shops' common card steps and tracks which shop is on top. Owners add their list when
 * enabled and remove it when disabled, and the last one added counts as visible. Only pointers are
 * kept, so a list must outlive its registration.
 */
#include "game/screens/shop/shop_cards.hpp"

#include <algorithm>

namespace Test_Version {
namespace {

// In the order they were shown: the last one is on top.
std::vector<const ProductCards*>& Shown() {
  static std::vector<const ProductCards*> shown;
  return shown;
}

} // namespace

void BindShopCards(const ProductCards& cards, const _ProductDisplayController::FlyCoinsAnim& flyCoinsAnim) {
  for (const auto& ref : cards) {
    _ProductDisplayController* card = ref.Get();
    if (card == nullptr) continue;
    card->InitProductInfo();
    card->SetFlyCoinsAnim(flyCoinsAnim);
  }
}

void UpdateShopCards(const ProductCards& cards) {
  for (const auto& ref : cards) {
    if (_ProductDisplayController* card = ref.Get()) card->UpdateProductInfo();
  }
}

const ProductCards* ShownShopCards() { return Shown().empty() ? nullptr : Shown().back(); }

void ShopCardsShown(const ProductCards* cards) {
  // Keeps each list in once and moves it to the top: with A, B shown, showing A again gives B, A.
  ShopCardsHidden(cards);
  Shown().push_back(cards);
}

// Removes the list wherever it stands, so shops may hide in any order; an unregistered list
// changes nothing.
void ShopCardsHidden(const ProductCards* cards) { std::erase(Shown(), cards); }

} // namespace Test_Version
