/*
 * Turns a tap on a menu item into a page change. Awake ties each item to its index, and
 * orderedPage lays out the row, swaps the selected item and tells the listeners. InitMainMenu has
 * to run before the first tap, because it measures the widths and the left edge that the layout
 * uses.
 */
#include "game/screens/main_window/main_menu_manager.hpp"

#include "engine/core/game_object.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {

void _MainMenuManager::Awake() {
  for (std::size_t i = 0; i < menuItems.size(); ++i) {
    _MainMenuItemController* item = menuItems[i].Get();
    if (item == nullptr) continue;
    const int page = static_cast<int>(i);
    item->AddSelectedListener([this, page] {
      _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_POP_APPEAR);
      orderedPage(page, true);
    });
  }
}

void _MainMenuManager::InitMainMenu(int orderedIdx) {
  engine::RectTransform* own = gameObject()->rectTransform();
  const float width = own != nullptr ? own->rect().width : 0.0f;
  totalWidth_ = width;
  // At least 1, so a menu with a single item does not divide by zero.
  const auto others = static_cast<float>(menuItems.size() > 1 ? menuItems.size() - 1 : 1);
  // A menu 1080 wide with five items leaves (1080 - 420) / 4 = 165 for each unselected one.
  unselectWidth_ = (width - selectWidth) / others;
  originPointX_ = -width / 2.0f;
  orderedPage(orderedIdx, false);
}

void _MainMenuManager::orderedPage(int orderedIdx, bool invokeAnim) {
  if (orderedIdx == currPageIdx_) return;
  float x = originPointX_;
  for (std::size_t i = 0; i < menuItems.size(); ++i) {
    const int index = static_cast<int>(i);
    const float width = index == orderedIdx ? selectWidth : unselectWidth_;
    // With those numbers and page 2 ordered, x starts at -540, item 0 is centred at -457.5 and
    // item 2 at 0.
    const float centre = x + width / 2.0f;
    _MainMenuItemController* item = menuItems[i].Get();
    if (item != nullptr) {
      if (index == currPageIdx_) item->DeselectItem();
      moveToPosition(item->gameObject()->rectTransform(), {centre, 0.0f}, invokeAnim);
      if (index == orderedIdx) {
        item->SelectItem(invokeAnim);
        moveToPosition(selectionBoxWrap.Get(), {centre, 0.0f}, invokeAnim);
      }
    }
    // Advances past an empty slot too, so the items after it keep their places.
    x += width;
  }
  // Stored before the event, so a listener that reads the current page or orders another one
  // already finds the new index.
  currPageIdx_ = orderedIdx;
  onPageChanged.Raise(orderedIdx, invokeAnim);
}

void _MainMenuManager::moveToPosition(engine::RectTransform* mover, engine::Vector2 targetPoint, bool withAnim) {
  if (mover == nullptr) return;
  engine::tween::Kill(mover);
  if (withAnim) {
    engine::tween::DOAnchorPosX(mover, targetPoint.x, kMotionTime);
  } else {
    mover->SetAnchoredPosition(targetPoint);
  }
}

} // namespace Test_Version
