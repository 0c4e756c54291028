#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/util/event.hpp"
#include "game/screens/main_window/main_menu_item_controller.hpp"

namespace Test_Version {

// The main window's bottom menu, one item per page: the selected item is wider and raised,
// with the highlight box behind it. Every ordering raises onPageChanged.
class _MainMenuManager final : public engine::Component {
 public:
  static constexpr float selectWidth = 420.0f;
  static constexpr float kMotionTime = 0.1f;

  // Set in the scene, in page order, before the menu wakes.
  std::vector<engine::Ref<_MainMenuItemController>> menuItems;
  engine::Ref<engine::RectTransform> selectionBoxWrap;

  // (page, animate), after every ordering.
  engine::Event<int, bool> onPageChanged;

  // Measures the menu and orders that page without animation.
  void InitMainMenu(int orderedIdx);
  // Lays the items out for the page and raises onPageChanged; nothing when it is the current one.
  void OrderedPage(int orderedIdx, bool invokeAnim) { orderedPage(orderedIdx, invokeAnim); }
  void orderedPage(int orderedIdx, bool invokeAnim);

  int currPageIdx() const { return currPageIdx_; }
  float totalWidth() const { return totalWidth_; }
  float unselectWidth() const { return unselectWidth_; }
  float originPointX() const { return originPointX_; }

 protected:
  void Awake() override;

 private:
  // A new move replaces one still running on the same mover.
  static void moveToPosition(engine::RectTransform* mover, engine::Vector2 targetPoint, bool withAnim);

  float totalWidth_ = 0.0f;
  float unselectWidth_ = 0.0f;
  float originPointX_ = 0.0f;
  // Starts on the first item, so the first ordering also deselects it.
  int currPageIdx_ = 0;
};

} // namespace Test_Version
