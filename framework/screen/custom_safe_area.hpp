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

// Insets only the chosen sides of its panel by the unsafe bands, in canvas units.
class CustomSafeArea final : public engine::Component {
 public:
  enum class AdaptType { Top = 1, Bottom = 2, Left = 4, Right = 8 };

  friend void EnableBitFlags(AdaptType);  // the set operators of engine::bit_flags

  AdaptType adaptType = AdaptType::Left | AdaptType::Right;
  bool protectedBottom = false;
  engine::Ref<engine::RectTransform> panel;
  // The panel's offsets when it woke. The sides not adapted are put back to these at every
  // application, so applying the same rectangle again changes nothing.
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
