#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"
#include "engine/util/event.hpp"

namespace VelmoUtils {

// Insets only the chosen sides of its panel by the unsafe bands, in canvas units.
class CustomSafeArea final : public engine::Component {
 public:
  enum class AdaptType { Top = 1, Bottom = 2, Left = 4, Right = 8 };

  friend constexpr AdaptType operator|(AdaptType a, AdaptType b) {
    return static_cast<AdaptType>(static_cast<int>(a) | static_cast<int>(b));
  }
  friend constexpr AdaptType operator&(AdaptType a, AdaptType b) {
    return static_cast<AdaptType>(static_cast<int>(a) & static_cast<int>(b));
  }
  friend constexpr AdaptType operator~(AdaptType a) { return static_cast<AdaptType>(~static_cast<int>(a)); }
  friend constexpr bool HasFlag(AdaptType set, AdaptType flag) { return (set & flag) == flag; }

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
