#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// The sniper overlay's tint: one layer in the bubble's colour, one in its hint colour.
class _SniperController final : public engine::Component {
 public:
  // Set where the template is built.
  std::vector<engine::Ref<engine::SpriteRenderer>> colorlation1;  // bubble colour
  std::vector<engine::Ref<engine::SpriteRenderer>> colorlation2;  // hint colour

  // Set once when the overlay is built; later colour changes of the bubble do not follow.
  // Null or a mix of colours tints both layers opaque white.
  void InitColor(BubbleColor color);
};

} // namespace Test_Version
