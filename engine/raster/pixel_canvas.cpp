/*
 * Rasterises rectangles, triangles and tinted masks straight into the caller's 32-bit pixels. Each
 * drawing method turns its float edges into a pixel range, cuts that to clip_, and then writes row
 * by row, copying where the result is opaque and blending elsewhere. clip_ is kept inside limit_,
 * and limit_ inside the canvas, which is what keeps the writes in bounds. Rectangles and upright
 * masks round their edges, while triangles and turned masks test pixel centres. FindRowSpans has
 * to run after a mask's size and coverage are set, so that DrawMask can use the spans.
 */
#include "engine/raster/pixel_canvas.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr std::uint32_t kOpaque = 0xff000000u;

std::uint32_t Pack(Rgba8 c) {
  return kOpaque | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | std::uint32_t{c.b};
}

// a × b / 255, rounded.
inline std::uint32_t Mul255(std::uint32_t a, std::uint32_t b) {
  // Rounds without a division: 255 × 128 + 128 is 32768, adding its high part 128 gives 32896, and
  // the shift gives 128.
  std::uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// src over dst with alpha 0..255; red and blue go through together in one word.
inline std::uint32_t Blend(std::uint32_t dst, std::uint32_t src, std::uint32_t alpha) {
  // Alpha 255 becomes 256, so full alpha yields exactly src and 0 keeps the colour of dst, with a
  // shift in place of a division by 255.
  std::uint32_t a = alpha + (alpha >> 7);  // 0..256
  std::uint32_t na = 256 - a;
  // The weights add up to 256, so blue stays below bit 16 and cannot spill into red, and red still
  // fits in 32 bits.
  std::uint32_t rb = ((src & 0xff00ffu) * a + (dst & 0xff00ffu) * na) >> 8;
  std::uint32_t g = ((src & 0x00ff00u) * a + (dst & 0x00ff00u) * na) >> 8;
  return kOpaque | (rb & 0xff00ffu) | (g & 0x00ff00u);
}

// Shade 255 gives the tint itself and 0 gives black; the tint's alpha is left to the caller.
inline std::uint32_t Shaded(Rgba8 tint, std::uint32_t shade) {
  return kOpaque | (Mul255(tint.r, shade) << 16) | (Mul255(tint.g, shade) << 8) | Mul255(tint.b, shade);
}

// First pixel whose centre is at or past the edge: the one rule for every shape.
inline int FirstCentreAtOrAfter(float edge) { return static_cast<int>(std::ceil(edge - 0.5f)); }

// Halves go away from zero, so 2.5 becomes 3.
inline int RoundEdge(float v) { return static_cast<int>(std::lround(v)); }

} // namespace

// Scans inwards from both ends for the covered run, then takes the first unbroken run of 255
// inside it. Coverage must already hold width × height bytes. A row 0, 90, 255, 255, 40, 0 gives
// {1, 2, 4, 5}; a clear row has all four at width, and a row without a 255 has an empty solid run
// at end.
void AlphaMask::FindRowSpans() {
  rows.assign(static_cast<std::size_t>(height), RowSpan{});
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* c = coverage.data() + static_cast<std::ptrdiff_t>(y) * width;
    RowSpan& span = rows[static_cast<std::size_t>(y)];
    int begin = 0;
    while (begin < width && c[begin] == 0) ++begin;
    int end = width;
    while (end > begin && c[end - 1] == 0) --end;
    int solidBegin = begin;
    while (solidBegin < end && c[solidBegin] != 255) ++solidBegin;
    int solidEnd = solidBegin;
    while (solidEnd < end && c[solidEnd] == 255) ++solidEnd;
    span = {begin, solidBegin, solidEnd, end};
  }
}

// The pitch is kept in whole pixels, so pitchBytes should be a multiple of 4: 4352 bytes step 1088
// pixels from row to row, even if the picture is narrower.
PixelCanvas::PixelCanvas(std::uint32_t* pixels, int width, int height, int pitchBytes)
    : pixels_(pixels),
      width_(width),
      height_(height),
      pitch_(pitchBytes / static_cast<int>(sizeof(std::uint32_t))),
      clip_{0, 0, width, height},
      limit_{0, 0, width, height} {}

void PixelCanvas::SetClip(std::optional<Clip> clip) {
  Clip c = clip.value_or(limit_);
  // Both corners are pulled into the limit, so a clip wholly outside it collapses to an empty one
  // on the limit's edge.
  clip_ = {std::clamp(c.x0, limit_.x0, limit_.x1), std::clamp(c.y0, limit_.y0, limit_.y1),
           std::clamp(c.x1, limit_.x0, limit_.x1), std::clamp(c.y1, limit_.y0, limit_.y1)};
  // A reversed clip becomes empty rather than giving a negative size.
  clip_.x1 = std::max(clip_.x0, clip_.x1);
  clip_.y1 = std::max(clip_.y0, clip_.y1);
}

void PixelCanvas::SetLimit(std::optional<Clip> limit) {
  // Starts again from the whole canvas, so a new limit replaces the previous one instead of being
  // cut to it.
  limit_ = {0, 0, width_, height_};
  if (limit) {
    limit_ = {std::clamp(limit->x0, 0, width_), std::clamp(limit->y0, 0, height_), std::clamp(limit->x1, 0, width_),
              std::clamp(limit->y1, 0, height_)};
    limit_.x1 = std::max(limit_.x0, limit_.x1);
    limit_.y1 = std::max(limit_.y0, limit_.y1);
  }
  // Has to come last, because SetClip clamps against limit_. The clip set before is dropped.
  SetClip(std::nullopt);
}

// Does not check y; the drawing methods here pass only rows inside the clip. The product is taken
// in ptrdiff_t so that it does not overflow int on 64-bit platforms.
std::uint32_t* PixelCanvas::Row(int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_; }

// Goes through FillRect, so a translucent colour blends, alpha 0 changes nothing and an empty clip
// draws nothing.
void PixelCanvas::Fill(Rgba8 color) {
  FillRect(static_cast<float>(clip_.x0), static_cast<float>(clip_.y0), static_cast<float>(clip_.x1 - clip_.x0),
           static_cast<float>(clip_.y1 - clip_.y0), color);
}

void PixelCanvas::FillRect(float x, float y, float w, float h, Rgba8 color) {
  // Written as negated comparisons so that a NaN size is refused too.
  if (color.a == 0 || !(w > 0.0f) || !(h > 0.0f)) return;
  int x0 = std::max(RoundEdge(x), clip_.x0);
  // The far edge is rounded from x + w, not from a rounded width: x 0.4 and w 1.2 cover pixels 0
  // and 1, and a neighbour starting at 1.6 begins at pixel 2.
  int x1 = std::min(RoundEdge(x + w), clip_.x1);
  int y0 = std::max(RoundEdge(y), clip_.y0);
  int y1 = std::min(RoundEdge(y + h), clip_.y1);
  if (x0 >= x1 || y0 >= y1) return;
  std::uint32_t src = Pack(color);
  for (int row = y0; row < y1; ++row) {
    std::uint32_t* p = Row(row);
    if (color.a == 255) {
      std::fill(p + x0, p + x1, src);
    } else {
      for (int i = x0; i < x1; ++i) p[i] = Blend(p[i], src, color.a);
    }
  }
}

void PixelCanvas::FillTriangle(PointF a, PointF b, PointF c, Rgba8 ca, Rgba8 cb, Rgba8 cc) {
  // Twice the signed area. Either sign is accepted, so both windings draw; a sliver near zero is
  // dropped because the colour planes divide by this value.
  float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
  if (!(std::abs(area) > 1e-6f)) return;
  bool flat = ca == cb && cb == cc;
  // Only a flat triangle can stop here: in a blended one the other corners may still be visible.
  if (flat && ca.a == 0) return;

  float top = std::min({a.y, b.y, c.y});
  float bottom = std::max({a.y, b.y, c.y});
  // A top of 1.2 and a bottom of 3.5 give rows 1 and 2. Row 3 has its centre exactly on the bottom
  // edge and is left to the shape below.
  int row0 = std::max(FirstCentreAtOrAfter(top), clip_.y0);
  int row1 = std::min(FirstCentreAtOrAfter(bottom), clip_.y1);
  if (row0 >= row1) return;

  // Each edge with its ends in one fixed order, so two triangles that share it compute the
  // same crossings and split its pixels between them exactly.
  struct Edge {
    PointF from;
    PointF to;
  };
  auto ordered = [](PointF p, PointF q) {
    return (p.y < q.y || (p.y == q.y && p.x < q.x)) ? Edge{p, q} : Edge{q, p};
  };
  const std::array<Edge, 3> edges{ordered(a, b), ordered(b, c), ordered(c, a)};

  // Colour planes for the blended case: value = ax·x + ay·y + k per channel.
  std::array<std::array<float, 3>, 4> plane{};
  if (!flat) {
    const std::array<std::array<float, 3>, 4> values{{{float(ca.r), float(cb.r), float(cc.r)},
                                                      {float(ca.g), float(cb.g), float(cc.g)},
                                                      {float(ca.b), float(cb.b), float(cc.b)},
                                                      {float(ca.a), float(cb.a), float(cc.a)}}};
    for (std::size_t ch = 0; ch < 4; ++ch) {
      const auto& v = values[ch];
      // Solves the plane through the three corner values. With corners (0,0), (10,0), (0,10) and
      // values 0, 100, 0 the area is 100, dx is 10 per pixel and dy is 0.
      float dx = ((v[1] - v[0]) * (c.y - a.y) - (v[2] - v[0]) * (b.y - a.y)) / area;
      float dy = ((v[2] - v[0]) * (b.x - a.x) - (v[1] - v[0]) * (c.x - a.x)) / area;
      plane[ch] = {dx, dy, v[0] - dx * a.x - dy * a.y};
    }
  }
  std::uint32_t flatSrc = Pack(ca);

  for (int row = row0; row < row1; ++row) {
    float yc = static_cast<float>(row) + 0.5f;
    float left = 1e30f;
    float right = -1e30f;
    for (const Edge& e : edges) {
      // The upper end counts and the lower one does not, so a corner where one edge ends and the
      // next begins is crossed once. Horizontal edges never pass, which also keeps the division
      // below from being by zero.
      if (!(yc >= e.from.y && yc < e.to.y)) continue;
      float x = e.from.x + (yc - e.from.y) * (e.to.x - e.from.x) / (e.to.y - e.from.y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    // Also skips a row that no edge crosses, where left is still 1e30 and right -1e30.
    if (!(left < right)) continue;
    int x0 = std::max(FirstCentreAtOrAfter(left), clip_.x0);
    int x1 = std::min(FirstCentreAtOrAfter(right), clip_.x1);
    if (x0 >= x1) continue;
    std::uint32_t* p = Row(row);
    if (flat) {
      if (ca.a == 255) {
        std::fill(p + x0, p + x1, flatSrc);
      } else {
        for (int i = x0; i < x1; ++i) p[i] = Blend(p[i], flatSrc, ca.a);
      }
      continue;
    }
    for (int i = x0; i < x1; ++i) {
      float xc = static_cast<float>(i) + 0.5f;
      auto channel = [&](std::size_t ch) {
        float v = plane[ch][0] * xc + plane[ch][1] * yc + plane[ch][2];
        // Float error can carry a value slightly outside 0..255, which would spill into the
        // neighbouring channel once shifted; adding 0.5 makes the cast round.
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f);
      };
      std::uint32_t src = kOpaque | (channel(0) << 16) | (channel(1) << 8) | channel(2);
      p[i] = Blend(p[i], src, channel(3));
    }
  }
}

// Stretches part over the rounded box and handles three cases: same size with row spans, same size
// without, and scaled. The part must lie inside the mask, since texel positions are held to the
// part and not to the mask's own size.
void PixelCanvas::DrawMask(const AlphaMask& mask, MaskRect part, float x, float y, float w, float h, Rgba8 tint) {
  if (tint.a == 0 || part.width <= 0 || part.height <= 0) return;
  int dx0 = RoundEdge(x);
  int dy0 = RoundEdge(y);
  int dw = RoundEdge(x + w) - dx0;
  int dh = RoundEdge(y + h) - dy0;
  if (dw <= 0 || dh <= 0) return;
  int x0 = std::max(dx0, clip_.x0);
  int x1 = std::min(dx0 + dw, clip_.x1);
  int y0 = std::max(dy0, clip_.y0);
  int y1 = std::min(dy0 + dh, clip_.y1);
  if (x0 >= x1 || y0 >= y1) return;

  // The tint at every shade, once per draw rather than once per pixel.
  bool shaded = !mask.shade.empty();
  std::array<std::uint32_t, 256> tinted{};
  if (shaded) {
    for (std::uint32_t i = 0; i < 256; ++i) tinted[i] = Shaded(tint, i);
  } else {
    // Masks without shade look up entry 0.
    tinted.fill(Pack(tint));
  }
  // Coverage times the tint's alpha, likewise.
  std::array<std::uint8_t, 256> alphaOf{};
  for (std::uint32_t i = 0; i < 256; ++i) alphaOf[i] = static_cast<std::uint8_t>(Mul255(i, tint.a));

  // Drawn at the mask's own size the texels run one to one; otherwise each pixel column
  // takes the nearest texel column.
  bool exact = part.width == dw && part.height == dh;
  std::vector<int> columns;
  if (!exact) {
    columns.resize(static_cast<std::size_t>(x1 - x0));
    for (int i = x0; i < x1; ++i) {
      // Takes the texel under the pixel's centre: with 4 texels over 8 pixels, pixel 3 gives 7 × 4
      // / 16 = 1. Counting from dx0, not x0, keeps the picture in place when the clip cuts its
      // left side.
      int u = part.x + static_cast<int>((static_cast<std::int64_t>(i - dx0) * 2 + 1) * part.width / (2 * dw));
      columns[static_cast<std::size_t>(i - x0)] = std::clamp(u, part.x, part.x + part.width - 1);
    }
  }
  const std::uint8_t* noShade = nullptr;
  for (int row = y0; row < y1; ++row) {
    int v = exact ? part.y + (row - dy0)
                  : part.y + static_cast<int>((static_cast<std::int64_t>(row - dy0) * 2 + 1) * part.height / (2 * dh));
    v = std::clamp(v, part.y, part.y + part.height - 1);
    const std::uint8_t* coverage = mask.coverage.data() + static_cast<std::ptrdiff_t>(v) * mask.width;
    const std::uint8_t* shade = shaded ? mask.shade.data() + static_cast<std::ptrdiff_t>(v) * mask.width : noShade;
    std::uint32_t* p = Row(row);
    // Spans are in texels, so they only serve when one texel is one pixel.
    if (exact && !mask.rows.empty()) {
      // Round shapes: clear ends skipped, the solid middle copied, only the rim blended.
      const AlphaMask::RowSpan& span = mask.rows[static_cast<std::size_t>(v)];
      // Pixel plus offset is the texel, and texel minus offset the pixel: with part.x 0 and dx0
      // 100, a span beginning at 3 begins at pixel 103.
      int offset = part.x - dx0;
      int begin = std::max(x0, span.begin - offset);
      int end = std::min(x1, span.end - offset);
      int solidBegin = std::clamp(span.solidBegin - offset, begin, end);
      int solidEnd = std::clamp(span.solidEnd - offset, solidBegin, end);
      // Reads each texel's own coverage, so a 255 outside the solid run is still drawn in full.
      auto rim = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
          int u = i + offset;
          p[i] = Blend(p[i], tinted[shaded ? shade[u] : 0], alphaOf[coverage[u]]);
        }
      };
      rim(begin, solidBegin);
      if (tint.a == 255 && shaded) {
        for (int i = solidBegin; i < solidEnd; ++i) p[i] = tinted[shade[i + offset]];
      } else if (tint.a == 255) {
        std::fill(p + solidBegin, p + solidEnd, tinted[0]);
      } else {
        // Full coverage times the tint's alpha is that alpha itself, so no coverage lookup is
        // needed.
        for (int i = solidBegin; i < solidEnd; ++i) p[i] = Blend(p[i], tinted[shaded ? shade[i + offset] : 0], tint.a);
      }
      rim(solidEnd, end);
    } else if (exact) {
      int offset = part.x - dx0;
      for (int i = x0; i < x1; ++i) {
        int u = i + offset;
        std::uint32_t alpha = alphaOf[coverage[u]];
        if (alpha == 0) continue;
        std::uint32_t src = tinted[shaded ? shade[u] : 0];
        p[i] = alpha == 255 ? src : Blend(p[i], src, alpha);
      }
    } else {
      for (int i = x0; i < x1; ++i) {
        int u = columns[static_cast<std::size_t>(i - x0)];
        std::uint32_t alpha = alphaOf[coverage[u]];
        if (alpha == 0) continue;
        std::uint32_t src = tinted[shaded ? shade[u] : 0];
        p[i] = alpha == 255 ? src : Blend(p[i], src, alpha);
      }
    }
  }
}

// Turns the box's corners to find the pixels it may reach, then takes each pixel centre back
// through the turn to find its texel. Working from pixel to texel leaves no holes, which placing
// turned texels could.
void PixelCanvas::DrawMaskTurned(const AlphaMask& mask, float x, float y, float w, float h, PointF pivot,
                                 double degrees, Rgba8 tint) {
  if (tint.a == 0 || !(w > 0.0f) || !(h > 0.0f) || mask.width <= 0 || mask.height <= 0) return;
  double rad = degrees * 3.14159265358979323846 / 180.0;
  auto cs = static_cast<float>(std::cos(rad));
  auto sn = static_cast<float>(std::sin(rad));
  // Clockwise on a y-down picture.
  auto turn = [&](PointF p) {
    float rx = p.x - pivot.x;
    float ry = p.y - pivot.y;
    return PointF{pivot.x + rx * cs - ry * sn, pivot.y + rx * sn + ry * cs};
  };
  const std::array<PointF, 4> corners{turn({x, y}), turn({x + w, y}), turn({x + w, y + h}), turn({x, y + h})};
  float minX = corners[0].x;
  float maxX = corners[0].x;
  float minY = corners[0].y;
  float maxY = corners[0].y;
  for (const PointF& p : corners) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  int x0 = std::max(FirstCentreAtOrAfter(minX), clip_.x0);
  int x1 = std::min(FirstCentreAtOrAfter(maxX), clip_.x1);
  int y0 = std::max(FirstCentreAtOrAfter(minY), clip_.y0);
  int y1 = std::min(FirstCentreAtOrAfter(maxY), clip_.y1);
  bool shaded = !mask.shade.empty();
  std::uint32_t plain = Pack(tint);
  for (int row = y0; row < y1; ++row) {
    std::uint32_t* p = Row(row);
    for (int i = x0; i < x1; ++i) {
      // Back through the turn into the box.
      float rx = static_cast<float>(i) + 0.5f - pivot.x;
      float ry = static_cast<float>(row) + 0.5f - pivot.y;
      // The opposite turn: at 90 degrees a pixel 10 below the pivot comes from the point 10 to its
      // right. Subtracting x and y makes the result relative to the box's corner.
      float bx = pivot.x + rx * cs + ry * sn - x;
      float by = pivot.y - rx * sn + ry * cs - y;
      if (bx < 0.0f || by < 0.0f || bx >= w || by >= h) continue;
      // With 16 texels across a box 32 wide, bx 20.5 gives texel 10. The min covers a bx just
      // under w whose product rounds up to the mask's width.
      int u = std::min(mask.width - 1, static_cast<int>(bx * static_cast<float>(mask.width) / w));
      int v = std::min(mask.height - 1, static_cast<int>(by * static_cast<float>(mask.height) / h));
      std::size_t at = static_cast<std::size_t>(v) * static_cast<std::size_t>(mask.width) + static_cast<std::size_t>(u);
      std::uint32_t cov = mask.coverage[at];
      if (cov == 0) continue;
      std::uint32_t alpha = Mul255(cov, tint.a);
      std::uint32_t src = shaded ? Shaded(tint, mask.shade[at]) : plain;
      p[i] = alpha == 255 ? src : Blend(p[i], src, alpha);
    }
  }
}

} // namespace engine
