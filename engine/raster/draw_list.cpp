#include "engine/raster/draw_list.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/raster/shape_painter.hpp"

namespace engine {
namespace {

constexpr std::uint8_t kFirst = 1;
constexpr std::uint8_t kSecond = 2;

RectF RectOf(const float* f) { return {f[0], f[1], f[2], f[3]}; }

void PutRect(float* f, const RectF& r) {
  f[0] = r.x;
  f[1] = r.y;
  f[2] = r.w;
  f[3] = r.h;
}

} // namespace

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
  colors_.resize(points_.size());
  points_.insert(points_.end(), points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n));
  widths_.insert(widths_.end(), widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(n));
  colors_.insert(colors_.end(), colors.begin(), colors.begin() + static_cast<std::ptrdiff_t>(n));
}

void DrawList::FillOutsideHole(const RectF& rect, Rgba8 color, PointF centre, float halfW, float halfH, float radius,
                               bool circle) {
  Command& c = Add(Op::FillOutsideHole, color);
  PutRect(c.f, rect);
  c.f[4] = centre.x;
  c.f[5] = centre.y;
  c.f[6] = halfW;
  c.f[7] = halfH;
  c.flags = circle ? kFirst : 0;
  // The radius has no room among the numbers: it goes with the points.
  c.first = static_cast<std::uint32_t>(points_.size());
  c.count = 1;
  points_.push_back({radius, 0.0f});
}

void DrawList::Text(std::string_view text, const TextDrawer::Style& style, const TextDrawer::Placement& placement,
                    Rgba8 color) {
  Command& c = Add(Op::Text, color);
  c.first = static_cast<std::uint32_t>(texts_.size());
  c.count = 1;
  texts_.push_back({static_cast<std::uint32_t>(chars_.size()), static_cast<std::uint32_t>(text.size()), style,
                    placement});
  chars_.append(text);
}

void DrawList::Replay(PixelCanvas& canvas, ShapePainter& shapes, TextDrawer* texts) const {
  auto pointsOf = [&](const Command& c) { return std::span<const PointF>(points_.data() + c.first, c.count); };
  for (const Command& c : commands_) {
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
        float radius = points_[c.first].x;
        bool circle = (c.flags & kFirst) != 0;
        shapes.FillOutside(RectOf(c.f), c.color, [&](float y) -> std::optional<std::pair<float, float>> {
          float dy = std::abs(y - centre.y);
          if (halfW <= 0.0f || halfH <= 0.0f || dy >= halfH) return std::nullopt;
          float span = halfW;
          if (circle) {
            float k = dy / halfH;
            span = halfW * std::sqrt(1.0f - k * k);
          } else if (dy > halfH - radius) {
            float over = dy - (halfH - radius);
            span = halfW - radius + std::sqrt(std::max(0.0f, radius * radius - over * over));
          }
          return std::make_pair(centre.x - span, centre.x + span);
        });
        break;
      }
      case Op::Text: {
        if (texts == nullptr) break;
        const TextCommand& t = texts_[c.first];
        texts->Draw(std::string_view(chars_).substr(t.first, t.count), t.style, t.placement, c.color);
        break;
      }
    }
  }
}

bool DrawList::operator==(const DrawList& other) const {
  return width_ == other.width_ && height_ == other.height_ && commands_ == other.commands_ &&
         points_ == other.points_ && widths_ == other.widths_ && colors_ == other.colors_ &&
         texts_ == other.texts_ && chars_ == other.chars_;
}

} // namespace engine
