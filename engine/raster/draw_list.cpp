/*
 * Records drawing calls as a flat list of commands and replays them later onto a canvas, whole or
 * limited to one rectangle. A command holds a few numbers itself; points, widths, colours and text
 * lie in shared arrays that it refers to by start index and count. ChangedAreas compares two
 * recordings and gives non-overlapping pixel rectangles that cover their differences, in the form
 * Replay takes as `only`. Bounds and AddAreas estimate where a command paints, and they may be too
 * large but not too small: a short estimate would leave old pixels standing.
 */
#include "engine/raster/draw_list.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/raster/shape_painter.hpp"

namespace engine {
namespace {

// Flag bits whose meaning depends on the op: mirrorX and mirrorY for a ball, loop for a polyline,
// circle for a hole.
constexpr std::uint8_t kFirst = 1;
constexpr std::uint8_t kSecond = 2;

// Polyline pieces at most this long in pixels bound a slanted line closely.
constexpr float kPieceLength = 32.0f;
// The painter's sharpest mitre stretches half the width by 1 / 0.35.
constexpr float kMitreStretch = 1.0f / 0.35f;

RectF RectOf(const float* f) { return {f[0], f[1], f[2], f[3]}; }

// Whole pixels around a float box, a pixel to spare on each side for edge rounding.
PixelCanvas::Clip Around(float x0, float y0, float x1, float y1) {
  // A box from 2.3 to 7.2 becomes 1 to 9: floor 2 less one, ceil 8 plus one.
  auto lo = [](float v) { return static_cast<int>(std::max(-1e8f, std::floor(v))) - 1; };
  auto hi = [](float v) { return static_cast<int>(std::min(1e8f, std::ceil(v))) + 1; };
  // Sorting the corners first keeps the result in order for a box of negative width or height.
  return {lo(std::min(x0, x1)), lo(std::min(y0, y1)), hi(std::max(x0, x1)), hi(std::max(y0, y1))};
}

// The far edges are exclusive: 0..10 and 10..20 touch but do not meet.
bool Meets(const PixelCanvas::Clip& a, const PixelCanvas::Clip& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

void PutRect(float* f, const RectF& r) {
  f[0] = r.x;
  f[1] = r.y;
  f[2] = r.w;
  f[3] = r.h;
}

} // namespace

// Must come before the first recorded call, because SetClip clamps to this size. The shared arrays
// are emptied together with the commands, whose start indices would otherwise point at the wrong
// data.
void DrawList::Begin(int width, int height) {
  width_ = width;
  height_ = height;
  commands_.clear();
  points_.clear();
  widths_.clear();
  colors_.clear();
  texts_.clear();
  chars_.clear();
}

// The reference holds only until the next Add, which may move the commands in memory, so callers
// fill in the command at once.
DrawList::Command& DrawList::Add(Op op, Rgba8 color) {
  Command& c = commands_.emplace_back();
  c.op = op;
  c.color = color;
  return c;
}

void DrawList::SetClip(std::optional<PixelCanvas::Clip> clip) {
  if (!clip) {
    Add(Op::NoClip, {});
    return;
  }
  // Clamped to the picture as the canvas does, so the edges are small enough to be exact as
  // floats.
  Command& c = Add(Op::Clip, {});
  c.f[0] = static_cast<float>(std::clamp(clip->x0, 0, width_));
  c.f[1] = static_cast<float>(std::clamp(clip->y0, 0, height_));
  c.f[2] = static_cast<float>(std::clamp(clip->x1, 0, width_));
  c.f[3] = static_cast<float>(std::clamp(clip->y1, 0, height_));
}

void DrawList::Fill(Rgba8 color) { Add(Op::Fill, color); }

void DrawList::FillRect(const RectF& rect, Rgba8 color) { PutRect(Add(Op::FillRect, color).f, rect); }

void DrawList::FillPolygon(std::span<const PointF> points, Rgba8 color) {
  Command& c = Add(Op::FillPolygon, color);
  // Taken before the insert, so it is the index of the first new point. An index stays right when
  // the array grows and moves; a pointer would not.
  c.first = static_cast<std::uint32_t>(points_.size());
  c.count = static_cast<std::uint32_t>(points.size());
  points_.insert(points_.end(), points.begin(), points.end());
}

void DrawList::FillEllipse(const RectF& box, Rgba8 color) { PutRect(Add(Op::FillEllipse, color).f, box); }

void DrawList::FillRoundedRect(const RectF& rect, float radius, Rgba8 color) {
  Command& c = Add(Op::FillRoundedRect, color);
  PutRect(c.f, rect);
  c.f[4] = radius;
}

void DrawList::Ball(const RectF& box, Rgba8 color, bool mirrorX, bool mirrorY) {
  Command& c = Add(Op::Ball, color);
  PutRect(c.f, box);
  c.flags = static_cast<std::uint8_t>((mirrorX ? kFirst : 0) | (mirrorY ? kSecond : 0));
}

void DrawList::Polyline(std::span<const PointF> points, std::span<const float> widths, std::span<const Rgba8> colors,
                        bool loop) {
  // The painter reads one width and one colour per point.
  std::size_t n = std::min({points.size(), widths.size(), colors.size()});
  Command& c = Add(Op::Polyline, {});
  c.flags = loop ? kFirst : 0;
  c.first = static_cast<std::uint32_t>(points_.size());
  c.count = static_cast<std::uint32_t>(n);
  // Widths and colours run beside the points from the same start.
  widths_.resize(points_.size());
  // After a 4-point polygon, points_ holds 4 entries and the other two may hold none. Padding both
  // to 4 lets a single start index of 4 serve all three arrays. This never shrinks them, since a
  // width or colour is only added along with a point.
  colors_.resize(points_.size());
  points_.insert(points_.end(), points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n));
  widths_.insert(widths_.end(), widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(n));
  colors_.insert(colors_.end(), colors.begin(), colors.begin() + static_cast<std::ptrdiff_t>(n));
}

void DrawList::FillOutsideHole(const RectF& rect, Rgba8 color, PointF centre, float halfW, float halfH, PointF corner,
                               bool circle) {
  Command& c = Add(Op::FillOutsideHole, color);
  PutRect(c.f, rect);
  c.f[4] = centre.x;
  c.f[5] = centre.y;
  c.f[6] = halfW;
  c.f[7] = halfH;
  c.flags = circle ? kFirst : 0;
  // The corner radii have no room among the numbers: they go with the points.
  c.first = static_cast<std::uint32_t>(points_.size());
  // A count of 1 lets Same compare the corner as it does polygon points.
  c.count = 1;
  points_.push_back(corner);
}

void DrawList::Text(std::string_view text, const TextDrawer::Style& style, const TextDrawer::Placement& placement,
                    Rgba8 color) {
  Command& c = Add(Op::Text, color);
  // Two steps lead to the characters: the command points at a texts_ entry, and that entry holds
  // the offset and length in chars_. The offset has to be read before the append below.
  c.first = static_cast<std::uint32_t>(texts_.size());
  c.count = 1;
  texts_.push_back({static_cast<std::uint32_t>(chars_.size()), static_cast<std::uint32_t>(text.size()), style,
                    placement});
  chars_.append(text);
}

void DrawList::Replay(PixelCanvas& canvas, ShapePainter& shapes, TextDrawer* texts,
                      const PixelCanvas::Clip* only) const {
  auto pointsOf = [&](const Command& c) { return std::span<const PointF>(points_.data() + c.first, c.count); };
  // The limit is still set on the canvas when Replay returns; a later replay without `only` passes
  // an empty one.
  canvas.SetLimit(only != nullptr ? std::optional<PixelCanvas::Clip>(*only) : std::nullopt);
  for (const Command& c : commands_) {
    if (only != nullptr) {
      PixelCanvas::Clip bounds;
      // Commands without bounds always run. That matters for Clip and NoClip: skipping one would
      // leave the wrong clip in force for the shapes after it.
      if (Bounds(c, bounds) && !Meets(bounds, *only)) continue;
    }
    switch (c.op) {
      case Op::Clip:
        canvas.SetClip(PixelCanvas::Clip{static_cast<int>(c.f[0]), static_cast<int>(c.f[1]),
                                         static_cast<int>(c.f[2]), static_cast<int>(c.f[3])});
        break;
      case Op::NoClip: canvas.SetClip(std::nullopt); break;
      case Op::Fill: canvas.Fill(c.color); break;
      case Op::FillRect: shapes.FillRect(RectOf(c.f), c.color); break;
      case Op::FillPolygon: shapes.FillPolygon(pointsOf(c), c.color); break;
      case Op::FillEllipse: shapes.FillEllipse(RectOf(c.f), c.color); break;
      case Op::FillRoundedRect: shapes.FillRoundedRect(RectOf(c.f), c.f[4], c.color); break;
      case Op::Ball: shapes.Ball(RectOf(c.f), c.color, (c.flags & kFirst) != 0, (c.flags & kSecond) != 0); break;
      case Op::Polyline:
        shapes.Polyline(pointsOf(c), std::span<const float>(widths_.data() + c.first, c.count),
                        std::span<const Rgba8>(colors_.data() + c.first, c.count), (c.flags & kFirst) != 0);
        break;
      case Op::FillOutsideHole: {
        PointF centre{c.f[4], c.f[5]};
        float halfW = c.f[6];
        float halfH = c.f[7];
        PointF corner = points_[c.first];
        bool circle = (c.flags & kFirst) != 0;
        // For a height y the callback gives the left and right edges of the hole, or nothing where
        // the hole does not reach.
        shapes.FillOutside(RectOf(c.f), c.color, [&](float y) -> std::optional<std::pair<float, float>> {
          float dy = std::abs(y - centre.y);
          // Also guards the division below: past this line halfH is above 0 and dy / halfH is
          // under 1.
          if (halfW <= 0.0f || halfH <= 0.0f || dy >= halfH) return std::nullopt;
          float span = halfW;
          if (circle) {
            float k = dy / halfH;
            // With both halves 10 and dy = 6, k is 0.6 and the half span is 10 * 0.8 = 8.
            span = halfW * std::sqrt(1.0f - k * k);
          } else if (corner.y > 0.0f && dy > halfH - corner.y) {
            // Across the elliptic quarter of the corner.
            float k = (dy - (halfH - corner.y)) / corner.y;
            // With halfW 20, halfH 10 and corner (4, 4), the sides are straight up to dy = 6. At
            // dy = 8.4, k is 2.4 / 4 = 0.6 and the half span is 20 - 4 + 4 * 0.8 = 19.2. The max
            // keeps a k rounded just above 1 from giving the root a negative number.
            span = halfW - corner.x + corner.x * std::sqrt(std::max(0.0f, 1.0f - k * k));
          }
          return std::make_pair(centre.x - span, centre.x + span);
        });
        break;
      }
      case Op::Text: {
        // Without a text drawer the text is left out and the rest is still painted.
        if (texts == nullptr) break;
        const TextCommand& t = texts_[c.first];
        texts->Draw(std::string_view(chars_).substr(t.first, t.count), t.style, t.placement, c.color);
        break;
      }
    }
  }
}

// Start indices are left out of the comparison: the same shape recorded after a longer polygon
// starts elsewhere in points_ and is still the same shape. The counts must be compared before the
// arrays, because std::equal reads as many elements from the other list as from this one.
bool DrawList::Same(std::size_t i, const DrawList& other, std::size_t j) const {
  const Command& a = commands_[i];
  const Command& b = other.commands_[j];
  if (a.op != b.op || a.color != b.color || a.flags != b.flags || a.count != b.count) return false;
  // NaN never equals itself, so a command with a NaN among its numbers counts as changed.
  if (!std::equal(std::begin(a.f), std::end(a.f), std::begin(b.f))) return false;
  switch (a.op) {
    case Op::FillPolygon:
    case Op::FillOutsideHole:
      return std::equal(points_.begin() + a.first, points_.begin() + a.first + a.count,
                        other.points_.begin() + b.first);
    case Op::Polyline:
      return std::equal(points_.begin() + a.first, points_.begin() + a.first + a.count,
                        other.points_.begin() + b.first) &&
             std::equal(widths_.begin() + a.first, widths_.begin() + a.first + a.count,
                        other.widths_.begin() + b.first) &&
             std::equal(colors_.begin() + a.first, colors_.begin() + a.first + a.count,
                        other.colors_.begin() + b.first);
    case Op::Text: {
      const TextCommand& ta = texts_[a.first];
      const TextCommand& tb = other.texts_[b.first];
      return ta.style == tb.style && ta.placement == tb.placement &&
             std::string_view(chars_).substr(ta.first, ta.count) ==
                 std::string_view(other.chars_).substr(tb.first, tb.count);
    }
    default: return true;
  }
}

// False means the extent is not known, and callers must then assume the command can paint
// anywhere. The clip in force is not considered, so the box can be larger than what is really
// painted.
bool DrawList::Bounds(const Command& c, PixelCanvas::Clip& out) const {
  switch (c.op) {
    case Op::FillRect:
    case Op::FillEllipse:
    case Op::FillRoundedRect:
    case Op::Ball: out = Around(c.f[0], c.f[1], c.f[0] + c.f[2], c.f[1] + c.f[3]); return true;
    case Op::FillPolygon:
    case Op::Polyline: {
      if (c.count == 0) {
        // An empty box: ChangedAreas drops it, and it meets no rectangle inside the picture, so
        // Replay skips the command.
        out = {0, 0, 0, 0};
        return true;
      }
      float margin = 0.0f;
      if (c.op == Op::Polyline) {
        for (std::uint32_t k = c.first; k < c.first + c.count; ++k) margin = std::max(margin, widths_[k]);
        // The widest point sets the margin for the whole line: width 7 gives 3.5 / 0.35 + 1 = 11
        // pixels. AddAreas computes the same margin, so a change to the painter's mitre limit has
        // to reach both.
        margin = std::max(0.5f, margin / 2.0f) * kMitreStretch + 1.0f;
      }
      float x0 = points_[c.first].x;
      float x1 = x0;
      float y0 = points_[c.first].y;
      float y1 = y0;
      for (std::uint32_t k = c.first; k < c.first + c.count; ++k) {
        x0 = std::min(x0, points_[k].x);
        x1 = std::max(x1, points_[k].x);
        y0 = std::min(y0, points_[k].y);
        y1 = std::max(y1, points_[k].y);
      }
      out = Around(x0 - margin, y0 - margin, x1 + margin, y1 + margin);
      return true;
    }
    default: return false;
  }
}

// Adds one box per short piece of a polyline, and a single box from Bounds for other commands. On
// false, `areas` may already hold some of the boxes and is not a usable answer.
bool DrawList::AddAreas(const Command& c, std::vector<PixelCanvas::Clip>& areas) const {
  if (c.op != Op::Polyline || c.count < 2) {
    PixelCanvas::Clip bounds;
    if (!Bounds(c, bounds)) return false;
    areas.push_back(bounds);
    return true;
  }
  float margin = 0.0f;
  for (std::uint32_t k = c.first; k < c.first + c.count; ++k) margin = std::max(margin, widths_[k]);
  margin = std::max(0.5f, margin / 2.0f) * kMitreStretch + 1.0f;
  // A loop has one more segment, from the last point back to the first: with 3 points, k = 2 joins
  // point 2 to point (2 + 1) % 3 = 0.
  std::uint32_t segments = (c.flags & kFirst) != 0 ? c.count : c.count - 1;
  for (std::uint32_t k = 0; k < segments; ++k) {
    PointF a = points_[c.first + k];
    PointF b = points_[c.first + (k + 1) % c.count];
    float length = std::hypot(b.x - a.x, b.y - a.y);
    if (!std::isfinite(length)) return false;
    // A length of 100 gives ceil(3.125) = 4 pieces of 25 pixels. Two equal points have length 0
    // and still get one piece, so the dot there is covered.
    int pieces = std::max(1, static_cast<int>(std::ceil(length / kPieceLength)));
    // 4096 pieces of 32 pixels correspond to a segment of 131072 pixels.
    if (pieces > 4096) return false;
    for (int i = 0; i < pieces; ++i) {
      float t0 = static_cast<float>(i) / static_cast<float>(pieces);
      float t1 = static_cast<float>(i + 1) / static_cast<float>(pieces);
      PointF p{a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0};
      PointF q{a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1};
      areas.push_back(Around(std::min(p.x, q.x) - margin, std::min(p.y, q.y) - margin, std::max(p.x, q.x) + margin,
                             std::max(p.y, q.y) + margin));
    }
  }
  return true;
}

// True with no areas means that nothing changed. False means the difference cannot be confined to
// rectangles, as when the size differs or a changed command has no bounds (a clip, a full fill, a
// text, a hole); the caller must then treat the whole picture as changed.
bool DrawList::ChangedAreas(const DrawList& before, std::vector<PixelCanvas::Clip>& areas) const {
  areas.clear();
  if (width_ != before.width_ || height_ != before.height_) return false;
  const std::size_t n = commands_.size();
  const std::size_t m = before.commands_.size();
  std::size_t head = 0;
  while (head < n && head < m && Same(head, before, head)) ++head;
  // The tail stops where the head ended, so no command is matched twice: with A A now and A
  // before, the head takes one A, the tail none, and the second A is a change.
  std::size_t tail = 0;
  while (tail < n - head && tail < m - head && Same(n - 1 - tail, before, m - 1 - tail)) ++tail;
  // Between the equal ends: element by element when both have as many, else all of it.
  for (std::size_t i = head; i < n - tail; ++i) {
    // Index i names the same place in both lists only when they are equally long. If one command
    // was inserted into 5, with 2 equal before it and 3 after, only the new one is left between
    // the ends.
    if (n == m && Same(i, before, i)) continue;
    if (!AddAreas(commands_[i], areas)) return false;
  }
  // The old commands count too: where a shape has moved away, the picture must be painted again.
  for (std::size_t i = head; i < m - tail; ++i) {
    if (n == m && before.Same(i, *this, i)) continue;
    if (!before.AddAreas(before.commands_[i], areas)) return false;
  }
  // Inside the picture, overlapping parts merged.
  std::vector<PixelCanvas::Clip> merged;
  for (PixelCanvas::Clip a : areas) {
    a = {std::clamp(a.x0, 0, width_), std::clamp(a.y0, 0, height_), std::clamp(a.x1, 0, width_),
         std::clamp(a.y1, 0, height_)};
    if (a.x1 <= a.x0 || a.y1 <= a.y0) continue;
    bool grew = true;
    // The rectangles in `merged` never overlap each other. Joining `a` with one of them can make
    // it reach another it missed before, so the scan starts again after each join. It ends because
    // every join removes an entry.
    while (grew) {
      grew = false;
      for (std::size_t k = 0; k < merged.size(); ++k) {
        if (!Meets(merged[k], a)) continue;
        a = {std::min(a.x0, merged[k].x0), std::min(a.y0, merged[k].y0), std::max(a.x1, merged[k].x1),
             std::max(a.y1, merged[k].y1)};
        merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(k));
        grew = true;
        break;
      }
    }
    merged.push_back(a);
  }
  // Replaces the raw boxes, which may overlap or lie outside the picture.
  areas = std::move(merged);
  return true;
}

// Stricter than Same: the shared arrays are compared whole, padding included, so equal shapes
// recorded with a different layout may not match.
bool DrawList::operator==(const DrawList& other) const {
  return width_ == other.width_ && height_ == other.height_ && commands_ == other.commands_ &&
         points_ == other.points_ && widths_ == other.widths_ && colors_ == other.colors_ &&
         texts_ == other.texts_ && chars_ == other.chars_;
}

} // namespace engine
