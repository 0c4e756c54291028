#pragma once

#include <string>
#include <utility>

#include "engine/math/vector.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

enum class SpriteDrawMode {
  Simple = 0,  // the sprite's natural size
  Sliced = 1,  // stretched to size()
  Tiled = 2,   // stretched to size() as well: sprites are drawn as shapes, not tiled
};

// A sprite by path ("Bubble/red") with colour, flips and size, centred on its transform.
class SpriteRenderer final : public Renderer {
 public:
  // Empty: nothing is drawn.
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string path) { sprite_ = std::move(path); }

  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }

  bool flipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool flipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }

  SpriteDrawMode drawMode() const { return drawMode_; }
  void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }

  // World units before the transform's scale: the sprite's natural size in Simple mode,
  // else the size that was set.
  Vector2 size() const;
  void SetSize(Vector2 size) { size_ = size; }

 private:
  std::string sprite_;
  Color color_;
  bool flipX_ = false;
  bool flipY_ = false;
  SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
  Vector2 size_ = Vector2::one();
};

} // namespace engine
