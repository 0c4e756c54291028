#include "game/board/types/color_erase_controller.hpp"

namespace Test_Version {

void _ColorEraseController::InitializeColor(engine::Color colour) {
  if (engine::ParticleSystem* particle = eraseParticle.Get()) particle->SetStartColor(colour);
  if (engine::SpriteRenderer* renderer = eraseRenderer.Get()) renderer->SetColor(colour);
}

} // namespace Test_Version
