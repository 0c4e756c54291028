/*
 * Switches a menu item between its raised and resting looks and passes its taps on to the actions
 * added by its owner. Selecting can be animated or immediate; deselecting is immediate and first
 * stops any motion the selection left running.
 */
#include "game/screens/main_window/main_menu_item_controller.hpp"

#include <utility>

#include "engine/math/vector.hpp"
#include "engine/tween/tween_shortcuts.hpp"

namespace Test_Version {

void _MainMenuItemController::AddSelectedListener(std::function<void()> action) {
  engine::Button* button = itemBtn.Get();
  // An empty action is refused here, since calling it on a tap would throw.
  if (button == nullptr || !action) return;
  listeners_.emplace_back(button->onClick.Add(std::move(action)));
}

void _MainMenuItemController::SelectItem(bool withAnim) {
  engine::RectTransform* body = wrap.Get();
  engine::Text* label = labelTex.Get();
  if (withAnim) {
    if (body != nullptr) {
      engine::tween::DOAnchorPosY(body, offsetY, kMotionTime);
      engine::Ref<engine::RectTransform> ref(body);
      // The pop grows to 1.3 and shrinks back, 0.1 s each way. The second half starts from the
      // callback, which checks a Ref because the body may be gone by then.
      engine::tween::DOScale(body, kPopScale, kMotionTime)->OnComplete([ref] {
        if (engine::RectTransform* alive = ref.Get()) engine::tween::DOScale(alive, 1.0f, kMotionTime);
      });
    }
    if (label != nullptr) engine::tween::DOScale(label->transform(), 1.0f, kMotionTime);
    return;
  }
  if (body != nullptr) {
    engine::Vector2 at = body->anchoredPosition();
    // Added to the present height, so the item must be at rest: from 0 it lands on 65, the target
    // of the animated rise.
    body->SetAnchoredPosition({at.x, at.y + offsetY});
  }
  if (label != nullptr) label->transform()->SetLocalScale(engine::Vector3::one());
}

void _MainMenuItemController::DeselectItem() {
  if (engine::RectTransform* body = wrap.Get()) {
    // A rise or pop still running would carry the body back up.
    engine::tween::Kill(body);
    body->SetAnchoredPosition({body->anchoredPosition().x, 0.0f});
    body->SetLocalScale(engine::Vector3::one());
  }
  if (engine::Text* label = labelTex.Get()) {
    engine::tween::Kill(label->transform());
    label->transform()->SetLocalScale(engine::Vector3::zero());
  }
}

} // namespace Test_Version
