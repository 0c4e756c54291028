/*
 * Keeps at most one hole open. Showing looks up the shape's controller, turns the overlay object
 * on and remembers the controller; the touch filter and the dump then ask that controller until
 * hiding clears it. One flag gates this: a show while it is set and a hide while it is clear do
 * nothing.
 */
#include "game/screens/masks/ui_mask_manager.hpp"

#include <map>

namespace Test_Version {

void _UIMaskManager::Awake() {
  Instance();
  if (engine::GameObject* overlay = maskCtrl.Get()) overlay->SetActive(false);
}

void _UIMaskManager::ShowMask(MaskType type, engine::Vector2 anchoredPosition, const std::vector<float>& parameters) {
  if (isInvokeMask_) return;
  std::map<MaskType, engine::Ref<_UIBaseMaskController>>& table = guideMaskTable.getTable();
  auto it = table.find(type);
  _UIBaseMaskController* controller = it != table.end() ? it->second.Get() : nullptr;
  // Left before the flag is set: a shape without a controller must not block later shows.
  if (controller == nullptr) return;
  isInvokeMask_ = true;
  if (engine::GameObject* overlay = maskCtrl.Get()) overlay->SetActive(true);
  controller->ShowUiMask(anchoredPosition, parameters);
  showingMask_ = controller;
  showingType_ = type;
}

void _UIMaskManager::HideMask() {
  if (!isInvokeMask_) return;
  // An empty reference skips only the controller's own hiding; the flag and the overlay are still
  // reset, so a later show can work.
  if (_UIBaseMaskController* controller = showingMask_.Get()) controller->HideUiMask();
  showingMask_ = nullptr;
  isInvokeMask_ = false;
  if (engine::GameObject* overlay = maskCtrl.Get()) overlay->SetActive(false);
}

bool _UIMaskManager::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) {
  _UIBaseMaskController* controller = isInvokeMask_ ? showingMask_.Get() : nullptr;
  return controller != nullptr && controller->IsRaycastLocationValid(screenPoint, eventCamera);
}

std::optional<_UIMaskManager::ShownHole> _UIMaskManager::showingHole() const {
  const _UIBaseMaskController* controller = isInvokeMask_ ? showingMask_.Get() : nullptr;
  if (controller == nullptr) return std::nullopt;
  return ShownHole{showingType_, controller->ScreenBounds()};
}

} // namespace Test_Version
