/*
 * Turns rectangles, polygons, ellipses, balls and thick lines into fills, triangles and tinted
 * mask draws on the current frame's canvas. Round shapes snap their box to whole pixels, ask Mask
 * for a picture of that kind and size, which Make builds on first use, and draw it in the wanted
 * colour. Drawing goes through canvas_, so BeginFrame has to come first. EndFrame throws out old
 * masks, steps the frame counter they are aged by and lets go of the canvas.
 */
#include "engine/raster/shape_painter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Larger shapes stretch a mask of this size rather than keep a huge one.
constexpr int kLargestMask = 2048;
// Frames an unused mask is kept, and how many are kept at most (shapes that grow or shrink
// every frame make a new size each frame).
constexpr std::uint64_t kKeepFrames = 120;
constexpr std::size_t kMostMasks = 1024;

float Length(PointF v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// A vector too short to have a direction gives zero instead of a division by almost nothing.
// Polyline looks for that result to notice a line that doubles back.
PointF Normalized(PointF v) {
  float len = Length(v);
  return len > 1e-6f ? PointF{v.x / len, v.y / len} : PointF{0.0f, 0.0f};
}

struct PixelBox {
  int x;
  int y;
  int w;
  int h;
};

// Rounds both edges and takes the size from their difference, so rectangles that share an edge
// still meet. From x 0.4 with width 1.2 the edges go to 0 and 2, width 2; rounding the width alone
// would give 1 and leave a gap. Thin boxes can come out with size 0.
PixelBox Snap(const RectF& r) {
  int x0 = static_cast<int>(std::lround(r.x));
  int y0 = static_cast<int>(std::lround(r.y));
  return {x0, y0, static_cast<int>(std::lround(r.x + r.w)) - x0, static_cast<int>(std::lround(r.y + r.h)) - y0};
}

// Clamped before the cast, since a value outside 0 to 255 would not fit the byte. 0.5 becomes 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

} // namespace

void ShapePainter::FillRect(const RectF& rect, Rgba8 color) { canvas_->FillRect(rect.x, rect.y, rect.w, rect.h, color); }

// Fans out from the first point, so n points make n - 2 triangles: five give (0,1,2), (0,2,3) and
// (0,3,4).
void ShapePainter::FillPolygon(std::span<const PointF> points, Rgba8 color) {
  if (color.a == 0 || points.size() < 3) return;
  for (std::size_t i = 1; i + 1 < points.size(); ++i) canvas_->FillTriangle(points[0], points[i], points[i + 1], color);
}

void ShapePainter::FillEllipse(const RectF& box, Rgba8 color) {
  PixelBox b = Snap(box);
  // Empty boxes must stop here: Mask takes width 0 as the sign of an entry not made yet.
  if (color.a == 0 || b.w <= 0 || b.h <= 0) return;
  const AlphaMask& mask = Mask(Kind::Disc, b.w, b.h);
  canvas_->DrawMask(mask, static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.w),
                    static_cast<float>(b.h), color);
}

// Four corner pieces from one disc mask, a full-height middle and two side strips, none
// overlapping, so a translucent colour stays even. At 40 x 20 with radius 6 the corners are 6 x 6,
// the middle 28 x 20 and the sides 6 x 8.
void ShapePainter::FillRoundedRect(const RectF& rect, float radius, Rgba8 color) {
  PixelBox b = Snap(rect);
  if (color.a == 0 || b.w <= 0 || b.h <= 0) return;
  // Whole pixels, so the nine pieces tile without seams or doubled edges.
  int r = static_cast<int>(std::floor(std::clamp(radius, 0.0f, static_cast<float>(std::min(b.w, b.h)) / 2.0f)));
  auto f = [](int v) { return static_cast<float>(v); };
  // A radius below one pixel was floored to 0, which leaves no disc to take corners from.
  if (r < 1) {
    canvas_->FillRect(f(b.x), f(b.y), f(b.w), f(b.h), color);
    return;
  }
  const AlphaMask& disc = Mask(Kind::Disc, 2 * r, 2 * r);
  int x1 = b.x + b.w;
  int y1 = b.y + b.h;
  canvas_->DrawMask(disc, {0, 0, r, r}, f(b.x), f(b.y), f(r), f(r), color);
  canvas_->DrawMask(disc, {r, 0, r, r}, f(x1 - r), f(b.y), f(r), f(r), color);
  canvas_->DrawMask(disc, {0, r, r, r}, f(b.x), f(y1 - r), f(r), f(r), color);
  canvas_->DrawMask(disc, {r, r, r, r}, f(x1 - r), f(y1 - r), f(r), f(r), color);
  canvas_->FillRect(f(b.x + r), f(b.y), f(b.w - 2 * r), f(b.h), color);
  canvas_->FillRect(f(b.x), f(b.y + r), f(r), f(b.h - 2 * r), color);
  canvas_->FillRect(f(x1 - r), f(b.y + r), f(r), f(b.h - 2 * r), color);
}

// Draws two masks: the body with its shading baked in, which is why each lit side needs its own
// kind, then the light spot on top.
void ShapePainter::Ball(const RectF& box, Rgba8 color, bool mirrorX, bool mirrorY) {
  PixelBox b = Snap(box);
  if (color.a == 0 || b.w <= 0 || b.h <= 0) return;
  Kind kind = mirrorY ? (mirrorX ? Kind::BallLitRightBottom : Kind::BallLitLeftBottom)
                      : (mirrorX ? Kind::BallLitRightTop : Kind::BallLitLeftTop);
  canvas_->DrawMask(Mask(kind, b.w, b.h), static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.w),
                    static_cast<float>(b.h), color);

  // The light spot stays white, so it reads lighter than any colour the ball has.
  RectF spot{0.0f, 0.0f, box.w * 0.42f, box.h * 0.42f};
  // The spot's centre sits 34% across and 32% down, or 66% and 68% when mirrored. In a box 100
  // wide starting at 0 it is 42 wide and runs from 13 to 55.
  spot.x = box.x + box.w * (mirrorX ? 0.66f : 0.34f) - spot.w / 2.0f;
  spot.y = box.y + box.h * (mirrorY ? 0.68f : 0.32f) - spot.h / 2.0f;
  PixelBox s = Snap(spot);
  if (s.w < 2 || s.h < 2) return;
  // The spot takes 0.8 of the ball's alpha, 204 for an opaque ball, so it fades together with the
  // ball.
  canvas_->DrawMask(Mask(Kind::Spot, s.w, s.h), static_cast<float>(s.x), static_cast<float>(s.y),
                    static_cast<float>(s.w), static_cast<float>(s.h),
                    {255, 255, 255, static_cast<std::uint8_t>(color.a * 0.8f)});
}

// Gives every kept point one left and one right edge point, shared by the segments on both sides
// of it, so they join without gap or overlap. Widths and colours are looked up by the original
// index, so dropped points do not shift them; missing ones count as width 1 and white.
void ShapePainter::Polyline(std::span<const PointF> points, std::span<const float> widths,
                            std::span<const Rgba8> colors, bool loop) {
  // Points that repeat the previous one have no direction; drop them.
  std::vector<std::size_t> kept;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!kept.empty()) {
      PointF prev = points[kept.back()];
      if (Length({points[i].x - prev.x, points[i].y - prev.y}) < 0.01f) continue;
    }
    kept.push_back(i);
  }
  // A closed line that repeats its first point at the end would get a closing segment of no
  // length.
  if (loop && kept.size() > 2) {
    PointF first = points[kept.front()];
    PointF last = points[kept.back()];
    if (Length({first.x - last.x, first.y - last.y}) < 0.01f) kept.pop_back();
  }
  std::size_t n = kept.size();
  if (n < 2) return;
  // Two points closed into a loop would draw the same segment there and back.
  loop = loop && n > 2;

  auto at = [&](std::size_t k) { return points[kept[k]]; };
  auto direction = [&](std::size_t from, std::size_t to) {
    PointF a = at(from);
    PointF b = at(to);
    return Normalized({b.x - a.x, b.y - a.y});
  };

  std::vector<PointF> left(n);
  std::vector<PointF> right(n);
  std::vector<Rgba8> color(n);
  for (std::size_t k = 0; k < n; ++k) {
    bool hasPrev = loop || k > 0;
    bool hasNext = loop || k + 1 < n;
    // An end of an open line borrows the direction of its one segment, which cuts it square.
    // Adding n before taking 1 keeps the unsigned index from wrapping below 0.
    PointF in = hasPrev ? direction((k + n - 1) % n, k) : direction(k, k + 1);
    PointF out = hasNext ? direction(k, (k + 1) % n) : in;
    // Two unit vectors add up to one halfway between them; opposite ones cancel to zero.
    PointF tangent = Normalized({in.x + out.x, in.y + out.y});
    if (Length(tangent) < 0.5f) tangent = out;  // the line turns straight back
    PointF normal{-tangent.y, tangent.x};
    // Mitre: the offset grows as the joint sharpens, within a limit.
    float cosHalf = std::max(0.35f, std::abs(normal.x * -out.y + normal.y * out.x));
    std::size_t source = kept[k];
    // Dividing by the cosine of half the turn keeps the segments at full width: width 4 at a right
    // angle gives 2 / 0.707, about 2.83. The lower bound of 0.35 caps the stretch near 2.86 times,
    // or a hairpin would shoot far out. At least half a pixel each side keeps thin lines visible.
    float half = std::max(0.5f, (source < widths.size() ? widths[source] : 1.0f) / 2.0f) / cosHalf;
    color[k] = source < colors.size() ? colors[source] : Rgba8{255, 255, 255, 255};
    PointF p = at(k);
    left[k] = {p.x + normal.x * half, p.y + normal.y * half};
    right[k] = {p.x - normal.x * half, p.y - normal.y * half};
  }
  std::size_t segments = loop ? n : n - 1;
  for (std::size_t k = 0; k < segments; ++k) {
    std::size_t j = (k + 1) % n;
    // The segment's quad is split along right[k] to left[j]. Both triangles have the same colours
    // on that diagonal, so the blend shows no break.
    canvas_->FillTriangle(left[k], right[k], left[j], color[k], color[k], color[j]);
    canvas_->FillTriangle(right[k], right[j], left[j], color[k], color[j], color[j]);
  }
}

void ShapePainter::FillOutside(const RectF& rect, Rgba8 color,
                               const std::function<std::optional<std::pair<float, float>>(float)>& holeSpan) {
  PixelBox b = Snap(rect);
  if (color.a == 0 || b.w <= 0 || b.h <= 0) return;
  auto f = [](int v) { return static_cast<float>(v); };
  int x1 = b.x + b.w;
  // Rows outside the canvas clip are never asked about, so a huge rectangle costs no more than its
  // visible rows.
  int top = std::max(b.y, canvas_->clip().y0);
  int bottom = std::min(b.y + b.h, canvas_->clip().y1);
  // Rows the hole misses are gathered into one fill per run.
  int runStart = top;
  auto flush = [&](int end) {
    if (end > runStart) canvas_->FillRect(f(b.x), f(runStart), f(b.w), f(end - runStart), color);
  };
  for (int row = top; row < bottom; ++row) {
    std::optional<std::pair<float, float>> span = holeSpan(f(row) + 0.5f);
    if (!span) continue;
    flush(row);
    runStart = row + 1;
    // Clamping left into the rectangle and right to no less than left keeps both strips from going
    // negative. A hole from -5 to 3 in a rectangle from 0 to 10 leaves nothing on the left and 3
    // to 10 on the right.
    float left = std::clamp(std::round(span->first), f(b.x), f(x1));
    float right = std::clamp(std::round(span->second), left, f(x1));
    canvas_->FillRect(f(b.x), f(row), left - f(b.x), 1.0f, color);
    canvas_->FillRect(right, f(row), f(x1) - right, 1.0f, color);
  }
  flush(bottom);
}

const AlphaMask& ShapePainter::Mask(Kind kind, int width, int height) {
  // Very large shapes share one mask of the largest size, stretched.
  if (width > kLargestMask || height > kLargestMask) {
    float shrink = static_cast<float>(kLargestMask) / static_cast<float>(std::max(width, height));
    // One factor for both sides keeps the proportions: 4096 x 1000 is made as 2048 x 500.
    width = std::max(1, static_cast<int>(static_cast<float>(width) * shrink));
    height = std::max(1, static_cast<int>(static_cast<float>(height) * shrink));
  }
  // Creates an empty entry on the first request. Map entries do not move when others are added, so
  // the returned reference holds until EndFrame erases.
  Entry& entry = masks_[{static_cast<int>(kind), width, height}];
  if (entry.mask.width == 0) entry.mask = Make(kind, width, height);
  entry.lastUsed = frame_;
  return entry.mask;
}

AlphaMask ShapePainter::Make(Kind kind, int width, int height) {
  AlphaMask mask;
  mask.width = width;
  mask.height = height;
  auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  mask.coverage.resize(count);
  bool lit = kind != Kind::Disc && kind != Kind::Spot;
  if (lit) mask.shade.resize(count);
  float rx = static_cast<float>(width) / 2.0f;
  float ry = static_cast<float>(height) / 2.0f;
  // Light from the upper left, towards the viewer; the mirrored kinds flip its sides.
  float lx = (kind == Kind::BallLitRightTop || kind == Kind::BallLitRightBottom) ? 0.45f : -0.45f;
  float ly = (kind == Kind::BallLitLeftBottom || kind == Kind::BallLitRightBottom) ? 0.55f : -0.55f;
  constexpr float lz = 0.70f;
  for (int py = 0; py < height; ++py) {
    for (int px = 0; px < width; ++px) {
      // Samples pixel centres on a scale where the rim lies at distance 1: a width of 4 gives
      // -0.75, -0.25, 0.25 and 0.75.
      float u = (static_cast<float>(px) + 0.5f - rx) / rx;
      float v = (static_cast<float>(py) + 0.5f - ry) / ry;
      float d = std::sqrt(u * u + v * v);
      // Antialiased edge: distance to the rim in pixels along the steepest direction.
      float perPixel = d > 1e-6f ? std::sqrt(u * u / (rx * rx) + v * v / (ry * ry)) / d : 1.0f / std::min(rx, ry);
      // Half covered on the rim, full half a pixel inside and nothing half a pixel outside. With
      // radius 10 one pixel is 0.1, so d = 0.97 gives 0.3 + 0.5 = 0.8.
      float coverage = std::clamp((1.0f - d) / perPixel + 0.5f, 0.0f, 1.0f);
      if (kind == Kind::Spot) {
        // The spot has no rim but fades out: 1 in the centre, 0.25 halfway.
        float fall = std::clamp(1.0f - d, 0.0f, 1.0f);
        coverage = fall * fall;
      }
      std::size_t at = static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px);
      mask.coverage[at] = Byte(coverage);
      if (lit) {
        // Height of a unit sphere above this pixel, which makes (u, v, z) the surface normal. The
        // corners lie outside the sphere, hence the bound at 0 before the root.
        float z = std::sqrt(std::max(0.0f, 1.0f - d * d));
        float diffuse = std::max(0.0f, u * lx + v * ly + z * lz);
        // The side away from the light keeps half its brightness; the centre, facing the viewer,
        // gets 0.5 + 0.5 * 0.7 = 0.85.
        mask.shade[at] = Byte(0.50f + 0.50f * diffuse);
      }
    }
  }
  mask.FindRowSpans();
  return mask;
}

void ShapePainter::EndFrame() {
  // A mask last used in frame 10 goes at the end of frame 131. The counter steps only after both
  // passes, because the second one compares with the frame just drawn.
  std::erase_if(masks_, [this](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
  if (masks_.size() > kMostMasks) {
    // Still too many: keep only what this frame drew.
    std::erase_if(masks_, [this](const auto& item) { return item.second.lastUsed != frame_; });
  }
  ++frame_;
  canvas_ = nullptr;
}

} // namespace engine
