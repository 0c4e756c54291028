#pragma once

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/util/event.hpp"
#include "game/screens/shop/product_display_controller.hpp"

namespace Test_Version {

using ProductCards = std::vector<engine::Ref<_ProductDisplayController>>;

// What both shops do with their cards: bind each once to the owner's fly-in, and refresh
// every card when the owner shows.
void BindShopCards(const ProductCards& cards, const _ProductDisplayController::FlyCoinsAnim& flyCoinsAnim);
void UpdateShopCards(const ProductCards& cards);

// The cards of the shop the player sees (the in-game shop over the shop page); nullptr while
// neither shows. Owners report themselves as they are enabled and disabled (a destroyed owner
// is disabled first).
const ProductCards* ShownShopCards();
void ShopCardsShown(const ProductCards* cards);
void ShopCardsHidden(const ProductCards* cards);

} // namespace Test_Version
