#pragma once

#include <string>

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

  // How long a burst stays before it goes back to its pool.
  static constexpr float kEffectTime = 1.5f;

  // One constant start colour for the spray, and the same tint on the picture.
  void InitializeColor(engine::Color color);

  // A burst from ColorMatchPool at a world point, in this colour, back in the pool after
  // kEffectTime: it outlives the bubble it came from. `who` names that bubble in the warning
  // when the scene has no pool.
  static void Play(engine::Vector3 at, engine::Color color, const std::string& who);
};

} // namespace Test_Version
