#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"
#include "engine/util/event.hpp"

namespace VelmoUtils {

// Stretches its panel by the unsafe band at the top or bottom, in screen pixels, so a
// background fills the part of the screen the safe panels leave out.
class UIFilling final : public engine::Component {
 public:
  enum class FillingType { Top = 1, Bottom = 2 };

  friend constexpr FillingType operator|(FillingType a, FillingType b) {
    return static_cast<FillingType>(static_cast<int>(a) | static_cast<int>(b));
  }
  friend constexpr FillingType operator&(FillingType a, FillingType b) {
    return static_cast<FillingType>(static_cast<int>(a) & static_cast<int>(b));
  }
  friend constexpr FillingType operator~(FillingType a) { return static_cast<FillingType>(~static_cast<int>(a)); }
  friend constexpr bool HasFlag(FillingType set, FillingType flag) { return (set & flag) == flag; }

  // No edge by default.
  FillingType fillingType{};
  bool protectedBottom = false;
  engine::Ref<engine::RectTransform> panel;
  // The panel's offsets when it woke; each stretch starts from these.
  engine::Vector2 originOffsetMin;
  engine::Vector2 originOffsetMax;

  void ApplySafeArea(engine::Rect r);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::ScopedConnection safeAreaConnection;
};

} // namespace VelmoUtils
