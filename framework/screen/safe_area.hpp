#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/rect.hpp"
#include "engine/util/event.hpp"

// Insets its panel on all four sides by the unsafe bands, and again on each new safe rectangle.
class SafeArea final : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> Panel;
  // Never reach outside the engine's safe area, even where the given rectangle is larger.
  bool ProtectedBottom = false;

  void ApplySafeArea(engine::Rect r);

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Ends with this panel: the adaptor outlives scene loads and is never told.
  engine::ScopedConnection safeAreaConnection;
};
