#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/raster/pixel_canvas.hpp"
#include "engine/raster/text_drawer.hpp"

namespace engine {

class ShapePainter;

// One picture's drawing as the calls the painters get, in order, with every argument. Two
// lists that compare equal paint the same pixels (the painters are deterministic), which is
// how an unchanged frame is told apart without painting it. Kept flat, in a few arrays that
// keep their memory from one frame to the next.
class DrawList {
 public:
  // The picture's size in pixels: part of what is compared.
  void Begin(int width, int height);

  void SetClip(std::optional<PixelCanvas::Clip> clip);
  void Fill(Rgba8 color);
  void FillRect(const RectF& rect, Rgba8 color);
  void FillPolygon(std::span<const PointF> points, Rgba8 color);
  void FillEllipse(const RectF& box, Rgba8 color);
  void FillRoundedRect(const RectF& rect, float radius, Rgba8 color);
  void Ball(const RectF& box, Rgba8 color, bool mirrorX, bool mirrorY);
  void Polyline(std::span<const PointF> points, std::span<const float> widths, std::span<const Rgba8> colors,
                bool loop);
  // The rectangle less an elliptic hole (circle) or a rounded-rectangle hole whose corners
  // have these radii across and up, centred at `centre` with these half sizes.
  void FillOutsideHole(const RectF& rect, Rgba8 color, PointF centre, float halfW, float halfH, PointF corner,
                       bool circle);
  void Text(std::string_view text, const TextDrawer::Style& style, const TextDrawer::Placement& placement,
            Rgba8 color);

  int width() const { return width_; }
  int height() const { return height_; }
  std::size_t size() const { return commands_.size(); }

  // Paints the list onto the canvas; texts go to the drawer (left out without one). With
  // `only`, the canvas is limited to that part and commands wholly outside it are skipped.
  void Replay(PixelCanvas& canvas, ShapePainter& shapes, TextDrawer* texts,
              const PixelCanvas::Clip* only = nullptr) const;

  // The parts of the picture where this list may paint differently from `before`, in pixels:
  // repainting them over `before`'s picture gives this list's picture. False when that is not
  // known to be less than the whole (a changed size, clip, fill, text or masked panel).
  bool ChangedAreas(const DrawList& before, std::vector<PixelCanvas::Clip>& areas) const;

  bool operator==(const DrawList& other) const;

 private:
  enum class Op : std::uint8_t {
    Clip,
    NoClip,
    Fill,
    FillRect,
    FillPolygon,
    FillEllipse,
    FillRoundedRect,
    Ball,
    Polyline,
    FillOutsideHole,
    Text,
  };
  // Rects and numbers in `f`, lists in the pools from `first`, `count` long.
  struct Command {
    Op op = Op::Fill;
    Rgba8 color;
    std::uint8_t flags = 0;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    float f[8] = {};
    bool operator==(const Command&) const = default;
  };
  struct TextCommand {
    std::uint32_t first = 0;  // in chars_
    std::uint32_t count = 0;
    TextDrawer::Style style;
    TextDrawer::Placement placement;
    bool operator==(const TextCommand&) const = default;
  };

  Command& Add(Op op, Rgba8 color);
  bool Same(std::size_t i, const DrawList& other, std::size_t j) const;
  // The pixels a command may touch; false for one that is not bounded that way.
  bool Bounds(const Command& c, PixelCanvas::Clip& out) const;
  // Adds the pixels a command may touch, a long line in short pieces; false as Bounds.
  bool AddAreas(const Command& c, std::vector<PixelCanvas::Clip>& areas) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<Command> commands_;
  std::vector<PointF> points_;
  std::vector<float> widths_;
  std::vector<Rgba8> colors_;
  std::vector<TextCommand> texts_;
  std::string chars_;
};

} // namespace engine
