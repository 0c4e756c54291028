#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// 8-bit colour with straight alpha.
struct Rgba8 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;
  bool operator==(const Rgba8&) const = default;
};

// A coverage image for tinted drawing: each texel's alpha is coverage × the tint's alpha and,
// when shade is present, its colour is the tint × shade (both 0..255, row after row).
struct AlphaMask {
  // Per row: texels before begin and from end on are clear, those in [solidBegin, solidEnd)
  // fully covered. Only for masks whose rows each cover one run (round shapes); text leaves
  // them empty.
  struct RowSpan {
    int begin = 0;
    int solidBegin = 0;
    int solidEnd = 0;
    int end = 0;
  };

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
  std::vector<std::uint8_t> shade;  // empty: the tint as it is
  std::vector<RowSpan> rows;

  // Fills rows from coverage; for shapes whose rows each cover one run.
  void FindRowSpans();
};

// A part of a mask, in texels.
struct MaskRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct PointF {
  float x = 0.0f;
  float y = 0.0f;
  bool operator==(const PointF&) const = default;
};

struct RectF {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
  bool operator==(const RectF&) const = default;
};

// Draws into opaque 32-bit pixels (0xAARRGGBB, origin top-left, y down) owned by someone
// else: fills, triangles and tinted masks, alpha blended, inside an optional clip rectangle.
// Edges land on pixel centres by one rule everywhere, so shapes that share an edge neither
// overlap nor leave a gap. Written for speed: the software picture must keep up with the
// frame rate at phone resolution.
class PixelCanvas {
 public:
  PixelCanvas(std::uint32_t* pixels, int width, int height, int pitchBytes);

  int width() const { return width_; }
  int height() const { return height_; }

  // Whole pixels, x0/y0 included and x1/y1 excluded; nothing: the whole canvas.
  struct Clip {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    bool operator==(const Clip&) const = default;
  };
  void SetClip(std::optional<Clip> clip);
  const Clip& clip() const { return clip_; }
  // An outer bound every later clip is cut to (nothing: the whole canvas), for repainting a
  // part of the picture; it also becomes the clip.
  void SetLimit(std::optional<Clip> limit);

  // Every pixel inside the clip.
  void Fill(Rgba8 color);
  // Edges rounded to whole pixels.
  void FillRect(float x, float y, float w, float h, Rgba8 color);
  // Pixels whose centres lie inside; colours blended across the triangle.
  void FillTriangle(PointF a, PointF b, PointF c, Rgba8 ca, Rgba8 cb, Rgba8 cc);
  void FillTriangle(PointF a, PointF b, PointF c, Rgba8 color) { FillTriangle(a, b, c, color, color, color); }
  // The part of the mask stretched over the box (edges rounded to whole pixels; nearest
  // texel).
  void DrawMask(const AlphaMask& mask, MaskRect part, float x, float y, float w, float h, Rgba8 tint);
  void DrawMask(const AlphaMask& mask, float x, float y, float w, float h, Rgba8 tint) {
    DrawMask(mask, {0, 0, mask.width, mask.height}, x, y, w, h, tint);
  }
  // The mask over the box turned about a pivot by degrees clockwise.
  void DrawMaskTurned(const AlphaMask& mask, float x, float y, float w, float h, PointF pivot, double degrees,
                      Rgba8 tint);

  std::uint32_t* Row(int y) const;

 private:
  std::uint32_t* pixels_;
  int width_;
  int height_;
  int pitch_;  // in pixels
  Clip clip_;
  Clip limit_;
};

} // namespace engine
