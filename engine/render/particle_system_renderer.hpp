#pragma once

#include "engine/render/renderer.hpp"

namespace engine {

// Where the particles of the ParticleSystem on the same object draw in the sorting order.
class ParticleSystemRenderer final : public Renderer {};

} // namespace engine
