#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace Test_Version {

// The colour-erase burst (the template of ColorMatchPool): a particle spray and a picture,
// tinted per use with the colour of what burst.
class _ColorEraseController final : public engine::Component {
 public:
  // Set where the template is built.
  engine::Ref<engine::ParticleSystem> eraseParticle;
  engine::Ref<engine::SpriteRenderer> eraseRenderer;

  // One constant start colour for the spray, and the same tint on the picture.
  void InitializeColor(engine::Color color);
};

} // namespace Test_Version
