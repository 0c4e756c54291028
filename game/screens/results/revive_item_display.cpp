/*
 * Fills in one reward's count, picture and mark; each setter works on its own and does nothing
 * when its reference is not set, so a layout may leave parts out.
 */
#include "game/screens/results/revive_item_display.hpp"

#include <utility>

namespace Test_Version {

void _ReviveItemDisplay::InitializeCountTex(int count, bool isProp) {
  std::string shown(1, isProp ? 'x' : '+');
  shown += std::to_string(count);
  if (engine::Text* text = countTex.Get()) text->SetText(std::move(shown));
}

void _ReviveItemDisplay::InitializeDisplayItem(const std::string& sprite) {
  if (engine::Image* image = displayItem.Get()) image->SetSprite(sprite);
}

void _ReviveItemDisplay::InitializeShowMark(bool isShow) {
  if (engine::GameObject* mark = displayMark.Get()) mark->SetActive(isShow);
}

} // namespace Test_Version
