#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <SDL.h>

#include "engine/sdl/sdl_handles.hpp"

namespace engine {

// Filled shapes on an SDL renderer, in its pixels (origin top-left, y down). Round shapes come
// from antialiased textures made once per size step and tinted per draw; straight-edged ones
// are fills and triangles. Internal to the window and screenshot drawing.
class ShapePainter {
 public:
  explicit ShapePainter(SDL_Renderer* renderer);
  ShapePainter(const ShapePainter&) = delete;
  ShapePainter& operator=(const ShapePainter&) = delete;

  void FillRect(const SDL_FRect& rect, SDL_Color color);
  // A polygon whose every point is seen from its first one (convex, or a fan about the first
  // point), points in order, either winding.
  void FillPolygon(std::span<const SDL_FPoint> points, SDL_Color color);
  // The ellipse inside the box.
  void FillEllipse(const SDL_FRect& box, SDL_Color color);
  // Corners rounded by radius (clamped to half the shorter side).
  void FillRoundedRect(const SDL_FRect& rect, float radius, SDL_Color color);
  // A shaded ball in the box: lit from the upper left (upper right when mirrored), with a
  // light spot.
  void Ball(const SDL_FRect& box, SDL_Color color, bool mirrorX, bool mirrorY);
  // A thick line through the points; width and colour given at each point and blended along
  // the segments. Mitred joints, so a translucent line does not darken where it bends.
  void Polyline(std::span<const SDL_FPoint> points, std::span<const float> widths, std::span<const SDL_Color> colors,
                bool loop);
  // The rectangle less a hole: holeSpan(y) gives the hole's left and right edge on the pixel
  // row whose centre is y, or nothing where the row misses the hole.
  void FillOutside(const SDL_FRect& rect, SDL_Color color,
                   const std::function<std::optional<std::pair<float, float>>(float)>& holeSpan);

  // Drops the textures no draw has used for a while.
  void EndFrame();

 private:
  enum class Kind : int { Disc, Spot, BallLitLeftTop, BallLitRightTop, BallLitLeftBottom, BallLitRightBottom };
  struct Entry {
    SdlTexturePtr texture;
    std::uint64_t lastUsed = 0;
  };

  // The texture of this kind whose size step covers the size, and that step.
  std::pair<SDL_Texture*, int> Texture(Kind kind, float size);
  SdlTexturePtr Make(Kind kind, int size) const;
  void SetDrawColor(SDL_Color color);
  static void Tint(SDL_Texture* texture, SDL_Color color);

  SDL_Renderer* renderer_;
  std::map<std::pair<int, int>, Entry> textures_;
  std::vector<int> steps_;
  std::uint64_t frame_ = 0;
};

} // namespace engine
