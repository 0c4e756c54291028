#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"
#include "engine/util/bit_flags.hpp"
#include "engine/util/event.hpp"

namespace VelmoUtils {

using engine::bit_flags::operator|;
using engine::bit_flags::operator&;
using engine::bit_flags::operator~;
using engine::bit_flags::HasFlag;

// Stretches its panel by the unsafe band at the top or bottom, in screen pixels, so a
// background fills the part of the screen the safe panels leave out.
class UIFilling final : public engine::Component {
 public:
  enum class FillingType { Top = 1, Bottom = 2 };

  friend void EnableBitFlags(FillingType);  // the set operators of engine::bit_flags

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
