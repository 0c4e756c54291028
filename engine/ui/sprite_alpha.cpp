/*
 * Keeps one shared registry of alpha functions by sprite path and builds two ready-made shapes for
 * it. At calls the function registered for a path and treats a path without one as opaque;
 * registering a path again replaces its function.
 */
#include "engine/ui/sprite_alpha.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/static_reset.hpp"

namespace engine {
namespace {

using Functions = std::map<std::string, SpriteAlpha::Function, std::less<>>;

Functions& Registry() { return ProcessStatic<SpriteAlpha, Functions>(); }

} // namespace

void SpriteAlpha::SetFunction(std::string path, Function alpha) {
  // An empty function is never stored, because At calls what it finds without checking.
  if (!alpha) {
    ClearFunction(path);
    return;
  }
  Registry().insert_or_assign(std::move(path), std::move(alpha));
}

void SpriteAlpha::ClearFunction(std::string_view path) {
  Functions& functions = Registry();
  if (auto it = functions.find(path); it != functions.end()) functions.erase(it);
}

float SpriteAlpha::At(std::string_view path, float u, float v) {
  const Functions& functions = Registry();
  auto it = functions.find(path);
  return it == functions.end() ? 1.0f : it->second(u, v);
}

SpriteAlpha::Function SpriteAlpha::Circle() {
  return [](float u, float v) {
    float dx = u - 0.5f;
    float dy = v - 0.5f;
    // At (0.9, 0.9) the sum is 0.32, above the squared radius 0.25, so the corner is clear.
    return dx * dx + dy * dy <= 0.25f ? 1.0f : 0.0f;
  };
}

SpriteAlpha::Function SpriteAlpha::RoundedRect(float radiusShare) {
  // Above 0.5 the inner rectangle would have a negative size.
  float r = std::clamp(radiusShare, 0.0f, 0.5f);
  return [r](float u, float v) {
    // Distance past the inner rectangle whose corners are the circle centres.
    float dx = std::max(std::abs(u - 0.5f) - (0.5f - r), 0.0f);
    // With r 0.2, the point (0.95, 0.95) gives 0.15 on both axes; 0.045 exceeds 0.04, so it is
    // clear.
    float dy = std::max(std::abs(v - 0.5f) - (0.5f - r), 0.0f);
    bool inside = u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f && dx * dx + dy * dy <= r * r;
    return inside ? 1.0f : 0.0f;
  };
}

} // namespace engine
