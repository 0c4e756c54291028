#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"

namespace Test_Version {

// One item of the main window's bottom menu: the selected one is raised and shows its label.
class _MainMenuItemController final : public engine::Component {
 public:
  // The rise of the selected item's body.
  static constexpr float offsetY = 65.0f;
  static constexpr float kPopScale = 1.3f;
  static constexpr float kMotionTime = 0.1f;

  // Set in the scene.
  engine::Ref<engine::Button> itemBtn;
  engine::Ref<engine::RectTransform> wrap;  // the body that rises and pops
  engine::Ref<engine::Text> labelTex;

  engine::RectTransform* Wrap() const { return wrap.Get(); }

  void AddSelectedListener(std::function<void()> action);
  void SelectItem(bool withAnim);
  // Always at once, also over a selection still rising.
  void DeselectItem();

 private:
  std::vector<engine::ScopedConnection> listeners_;
};

} // namespace Test_Version
