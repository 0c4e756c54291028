#include "game/board/types/color_erase_controller.hpp"

namespace Test_Version {

void _ColorEraseController::InitializeColor(engine::Color color) {
  if (engine::ParticleSystem* particle = eraseParticle.Get()) particle->SetStartColor(color);
  if (engine::SpriteRenderer* renderer = eraseRenderer.Get()) renderer->SetColor(color);
}

} // namespace Test_Version
