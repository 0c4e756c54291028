#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <tuple>
#include <utility>

#include "engine/raster/pixel_canvas.hpp"

namespace engine {

// The shapes sprites and panels are drawn as, on a pixel canvas: round ones from antialiased
// masks made once per pixel size and tinted per draw, straight-edged ones from fills and
// triangles.
class ShapePainter {
 public:
  ShapePainter() = default;
  ShapePainter(const ShapePainter&) = delete;
  ShapePainter& operator=(const ShapePainter&) = delete;

  // The canvas of this frame; it must stay alive until EndFrame.
  void BeginFrame(PixelCanvas& canvas) { canvas_ = &canvas; }
  // Drops the masks no draw has used for a while.
  void EndFrame();

  void FillRect(const RectF& rect, Rgba8 color);
  // A polygon whose every point is seen from its first one (convex, or a fan about the first
  // point), points in order, either winding.
  void FillPolygon(std::span<const PointF> points, Rgba8 color);
  // The ellipse inside the box.
  void FillEllipse(const RectF& box, Rgba8 color);
  // Corners rounded by radius (clamped to half the shorter side).
  void FillRoundedRect(const RectF& rect, float radius, Rgba8 color);
  // A shaded ball in the box: lit from the upper left, with a white light spot; the mirror
  // flags move the light to the other side.
  void Ball(const RectF& box, Rgba8 color, bool mirrorX, bool mirrorY);
  // A thick line through the points; width and colour given at each point and blended along
  // the segments. Mitred joints, so a translucent line does not darken where it bends.
  void Polyline(std::span<const PointF> points, std::span<const float> widths, std::span<const Rgba8> colors,
                bool loop);
  // The rectangle less a hole: holeSpan(y) gives the hole's left and right edge on the pixel
  // row whose centre is y, or nothing where the row misses the hole.
  void FillOutside(const RectF& rect, Rgba8 color,
                   const std::function<std::optional<std::pair<float, float>>(float)>& holeSpan);

 private:
  enum class Kind : int { Disc, Spot, BallLitLeftTop, BallLitRightTop, BallLitLeftBottom, BallLitRightBottom };
  struct Entry {
    AlphaMask mask;
    std::uint64_t lastUsed = 0;
  };

  // The mask of this kind for a box of this size in whole pixels.
  const AlphaMask& Mask(Kind kind, int width, int height);
  static AlphaMask Make(Kind kind, int width, int height);

  PixelCanvas* canvas_ = nullptr;
  std::map<std::tuple<int, int, int>, Entry> masks_;
  std::uint64_t frame_ = 0;
};

} // namespace engine
