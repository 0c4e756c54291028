/*
 * Picks a sprite's size by draw mode; in Simple mode an empty path measures zero instead of being
 * looked up.
 */
#include "engine/render/sprite_renderer.hpp"

#include "engine/render/sprites.hpp"

namespace engine {

Vector2 SpriteRenderer::size() const {
  if (drawMode_ == SpriteDrawMode::Simple) return sprite_.empty() ? Vector2::zero() : Sprites::Size(sprite_);
  return size_;
}

} // namespace engine
