/*
 * Draws 2D shapes through SDL by two routes. Straight-edged shapes go to the renderer as rectangle
 * fills or triangle lists, while discs, shaded balls and light spots are rasterised on the CPU in
 * white or grey, cached as textures by kind and size step, then tinted and stretched at draw time.
 * The size steps are fixed at construction, and the cache lookup relies on their order. Draws
 * stamp the textures they use with a frame counter; EndFrame, meant to run once per frame, drops
 * stale textures and advances the counter.
 */
#include "engine/sdl/shape_painter.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Size steps of the round textures grow by about a tenth, so a shape is never drawn more
// than a tenth smaller than its texture.
constexpr int kSmallestStep = 8;
constexpr int kLargestStep = 4096;
constexpr double kStepGrowth = 1.1;
// Frames an unused texture is kept.
constexpr std::uint64_t kKeepFrames = 120;

float Length(SDL_FPoint v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// A vector too short to have a direction gives (0, 0) instead of a division by almost nothing;
// Polyline relies on that zero to recognise a line that doubles back.
SDL_FPoint Normalized(SDL_FPoint v) {
  float len = Length(v);
  return len > 1e-6f ? SDL_FPoint{v.x / len, v.y / len} : SDL_FPoint{0.0f, 0.0f};
}

SDL_Vertex Vertex(SDL_FPoint at, SDL_Color color) { return SDL_Vertex{at, color, SDL_FPoint{0.0f, 0.0f}}; }

} // namespace

ShapePainter::ShapePainter(SDL_Renderer* renderer) : renderer_(renderer) {
  // Example: 8 stays 8, 8.8 becomes 9 and then 10, 9.68 becomes 10 again and is dropped, 10.65
  // becomes 11 and then 12. The list must stay strictly rising, since Texture searches it by
  // bisection.
  for (double s = kSmallestStep; s < kLargestStep; s *= kStepGrowth) {
    int step = static_cast<int>(std::ceil(s));
    step += step % 2;  // even, so a texture splits into four equal quarters
    if (steps_.empty() || step > steps_.back()) steps_.push_back(step);
  }
  // The loop ends at 3924, the last step below the limit, so the limit itself is added here.
  // Larger shapes stretch this texture.
  steps_.push_back(kLargestStep);
}

void ShapePainter::SetDrawColor(SDL_Color color) {
  SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
}

// The tint stays on the texture after the draw and textures are shared between draws, so it has to
// be set before each copy. It multiplies: white texels take the colour itself, grey ones a darker
// shade.
void ShapePainter::Tint(SDL_Texture* texture, SDL_Color color) {
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
}

void ShapePainter::FillRect(const SDL_FRect& rect, SDL_Color color) {
  if (color.a == 0 || rect.w <= 0.0f || rect.h <= 0.0f) return;
  SetDrawColor(color);
  SDL_RenderFillRectF(renderer_, &rect);
}

void ShapePainter::FillPolygon(std::span<const SDL_FPoint> points, SDL_Color color) {
  if (color.a == 0 || points.size() < 3) return;
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(points.size());
  for (SDL_FPoint p : points) vertices.push_back(Vertex(p, color));
  std::vector<int> indices;
  indices.reserve((points.size() - 2) * 3);
  // A fan about point 0: five points give the triangles 0-1-2, 0-2-3 and 0-3-4, nine indices.
  for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
    indices.insert(indices.end(), {0, i, i + 1});
  }
  // Untextured geometry uses the renderer's draw blend mode, which an opaque FillRect leaves at
  // NONE; without this line a translucent polygon could overwrite what lies under it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void ShapePainter::FillEllipse(const SDL_FRect& box, SDL_Color color) {
  if (color.a == 0 || box.w <= 0.0f || box.h <= 0.0f) return;
  auto [texture, step] = Texture(Kind::Disc, std::max(box.w, box.h));
  if (texture == nullptr) return;
  Tint(texture, color);
  SDL_RenderCopyF(renderer_, texture, nullptr, &box);
}

void ShapePainter::FillRoundedRect(const SDL_FRect& rect, float radius, SDL_Color color) {
  if (color.a == 0 || rect.w <= 0.0f || rect.h <= 0.0f) return;
  // Whole pixels, so the nine pieces tile without seams or doubled edges.
  float x0 = std::round(rect.x);
  float y0 = std::round(rect.y);
  // The far edge is rounded itself rather than derived from a rounded width, so rectangles that
  // share an edge still meet: x 10.4 with width 20.3 spans 10 to 31.
  float x1 = std::round(rect.x + rect.w);
  float y1 = std::round(rect.y + rect.h);
  float w = x1 - x0;
  float h = y1 - y0;
  float r = std::floor(std::clamp(radius, 0.0f, std::min(w, h) / 2.0f));
  if (r < 1.0f) {
    FillRect({x0, y0, w, h}, color);
    return;
  }
  auto [texture, step] = Texture(Kind::Disc, 2.0f * r);
  if (texture == nullptr) {
    FillRect({x0, y0, w, h}, color);
    return;
  }
  Tint(texture, color);
  int half = step / 2;
  const SDL_Rect quarters[4] = {{0, 0, half, half}, {half, 0, half, half}, {0, half, half, half}, {half, half, half, half}};
  const SDL_FRect corners[4] = {{x0, y0, r, r}, {x1 - r, y0, r, r}, {x0, y1 - r, r, r}, {x1 - r, y1 - r, r, r}};
  for (int i = 0; i < 4; ++i) SDL_RenderCopyF(renderer_, texture, &quarters[i], &corners[i]);
  // The middle column takes the full height and the side strips only the span between the corners.
  // No pixel is covered twice, so a translucent colour stays even.
  FillRect({x0 + r, y0, w - 2.0f * r, h}, color);
  FillRect({x0, y0 + r, r, h - 2.0f * r}, color);
  FillRect({x1 - r, y0 + r, r, h - 2.0f * r}, color);
}

void ShapePainter::Ball(const SDL_FRect& box, SDL_Color color, bool mirrorX, bool mirrorY) {
  if (color.a == 0 || box.w <= 0.0f || box.h <= 0.0f) return;
  Kind kind = mirrorY ? (mirrorX ? Kind::BallLitRightBottom : Kind::BallLitLeftBottom)
                      : (mirrorX ? Kind::BallLitRightTop : Kind::BallLitLeftTop);
  auto [body, step] = Texture(kind, std::max(box.w, box.h));
  if (body == nullptr) return;
  Tint(body, color);
  SDL_RenderCopyF(renderer_, body, nullptr, &box);

  // The light spot stays white, so it reads lighter than any colour the ball has.
  float spotW = box.w * 0.42f;
  float spotH = box.h * 0.42f;
  // A 100 by 100 ball at the origin has its spot centred at (34, 32), in a 42 by 42 box starting
  // at (13, 11). The spot's side must agree with the light direction in Make.
  float cx = box.x + box.w * (mirrorX ? 0.66f : 0.34f);
  float cy = box.y + box.h * (mirrorY ? 0.68f : 0.32f);
  SDL_FRect spotBox{cx - spotW / 2.0f, cy - spotH / 2.0f, spotW, spotH};
  if (spotW < 1.0f || spotH < 1.0f) return;
  auto [spot, spotStep] = Texture(Kind::Spot, std::max(spotW, spotH));
  if (spot == nullptr) return;
  Tint(spot, {255, 255, 255, static_cast<Uint8>(color.a * 0.8f)});
  SDL_RenderCopyF(renderer_, spot, nullptr, &spotBox);
}

// Builds one band of quads: each kept point gets a pair of vertices, one on either side along its
// normal, and neighbouring segments share that pair instead of bringing their own ends. Fewer than
// two distinct points draw nothing.
void ShapePainter::Polyline(std::span<const SDL_FPoint> points, std::span<const float> widths,
                            std::span<const SDL_Color> colors, bool loop) {
  // Points that repeat the previous one have no direction; drop them.
  std::vector<std::size_t> kept;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!kept.empty()) {
      SDL_FPoint prev = points[kept.back()];
      // The distance is taken from the last kept point, so a run of tiny steps still yields a
      // point once it adds up to 0.01. Indices are stored instead of points because they also look
      // up the widths and colours.
      if (Length({points[i].x - prev.x, points[i].y - prev.y}) < 0.01f) continue;
    }
    kept.push_back(i);
  }
  if (loop && kept.size() > 2) {
    SDL_FPoint first = points[kept.front()];
    SDL_FPoint last = points[kept.back()];
    if (Length({first.x - last.x, first.y - last.y}) < 0.01f) kept.pop_back();
  }
  std::size_t n = kept.size();
  if (n < 2) return;
  // With two points a loop would lay its second segment over the first and blend it twice.
  loop = loop && n > 2;

  auto at = [&](std::size_t k) { return points[kept[k]]; };
  auto direction = [&](std::size_t from, std::size_t to) {
    SDL_FPoint a = at(from);
    SDL_FPoint b = at(to);
    return Normalized({b.x - a.x, b.y - a.y});
  };

  std::vector<SDL_Vertex> vertices;
  vertices.reserve(n * 2 + 2);
  for (std::size_t k = 0; k < n; ++k) {
    bool hasPrev = loop || k > 0;
    bool hasNext = loop || k + 1 < n;
    SDL_FPoint in = hasPrev ? direction((k + n - 1) % n, k) : direction(k, k + 1);
    SDL_FPoint out = hasNext ? direction(k, (k + 1) % n) : in;
    SDL_FPoint tangent = Normalized({in.x + out.x, in.y + out.y});
    if (Length(tangent) < 0.5f) tangent = out;  // the line turns straight back
    SDL_FPoint normal{-tangent.y, tangent.x};
    // Mitre: the offset grows as the joint sharpens, within a limit.
    float cosHalf = std::max(0.35f, std::abs(normal.x * -out.y + normal.y * out.x));
    std::size_t source = kept[k];
    // For a right-angle turn at width 4, cosHalf is 0.707 and half is 2 / 0.707, about 2.83. The
    // 0.35 floor limits the offset to about 2.86 times the half width. A missing width counts as
    // 1, and thinner ones are raised to 1 pixel.
    float half = std::max(0.5f, (source < widths.size() ? widths[source] : 1.0f) / 2.0f) / cosHalf;
    SDL_Color color = source < colors.size() ? colors[source] : SDL_Color{255, 255, 255, 255};
    SDL_FPoint p = at(k);
    vertices.push_back(Vertex({p.x + normal.x * half, p.y + normal.y * half}, color));
    vertices.push_back(Vertex({p.x - normal.x * half, p.y - normal.y * half}, color));
  }
  std::vector<int> indices;
  std::size_t segments = loop ? n : n - 1;
  indices.reserve(segments * 6);
  for (std::size_t k = 0; k < segments; ++k) {
    int a = static_cast<int>(2 * k);
    // The modulo closes a loop: with four points the last quad joins vertices 6 and 7 to 0 and 1.
    int b = static_cast<int>(2 * ((k + 1) % n));
    indices.insert(indices.end(), {a, a + 1, b, a + 1, b + 1, b});
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

void ShapePainter::FillOutside(const SDL_FRect& rect, SDL_Color color,
                               const std::function<std::optional<std::pair<float, float>>(float)>& holeSpan) {
  if (color.a == 0 || rect.w <= 0.0f || rect.h <= 0.0f) return;
  float x0 = std::round(rect.x);
  float x1 = std::round(rect.x + rect.w);
  int top = static_cast<int>(std::round(rect.y));
  int bottom = static_cast<int>(std::round(rect.y + rect.h));
  // Rows the hole misses are gathered into one fill per run.
  int runStart = top;
  auto flush = [&](int end) {
    if (end > runStart) FillRect({x0, static_cast<float>(runStart), x1 - x0, static_cast<float>(end - runStart)}, color);
  };
  // Example: for rows 0 to 9 with a hole on rows 4 to 6, row 4 flushes rows 0 to 3, rows 5 and 6
  // flush nothing, and the final flush fills rows 7 to 9.
  for (int row = top; row < bottom; ++row) {
    std::optional<std::pair<float, float>> span = holeSpan(static_cast<float>(row) + 0.5f);
    if (!span) continue;
    flush(row);
    runStart = row + 1;
    float left = std::clamp(std::round(span->first), x0, x1);
    float right = std::clamp(std::round(span->second), left, x1);
    auto y = static_cast<float>(row);
    FillRect({x0, y, left - x0, 1.0f}, color);
    FillRect({right, y, x1 - right, 1.0f}, color);
  }
  flush(bottom);
}

// The cache owns the returned texture, which lasts until EndFrame drops it. A failed Make leaves a
// null entry, so the next request tries again. A size of 10.2 rounds up to 11 and takes step 12.
std::pair<SDL_Texture*, int> ShapePainter::Texture(Kind kind, float size) {
  auto step = std::lower_bound(steps_.begin(), steps_.end(), static_cast<int>(std::ceil(size)));
  int pixels = step == steps_.end() ? steps_.back() : *step;
  Entry& entry = textures_[{static_cast<int>(kind), pixels}];
  if (!entry.texture) entry.texture = Make(kind, pixels);
  entry.lastUsed = frame_;
  return {entry.texture.get(), pixels};
}

SdlTexturePtr ShapePainter::Make(Kind kind, int size) const {
  SdlTexturePtr texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size));
  if (!texture) return nullptr;
  std::vector<Uint32> pixels(static_cast<std::size_t>(size) * size);
  float radius = static_cast<float>(size) / 2.0f;
  // Light from the upper left, towards the viewer; mirrored kinds flip its sides.
  float lx = (kind == Kind::BallLitRightTop || kind == Kind::BallLitRightBottom) ? 0.45f : -0.45f;
  float ly = (kind == Kind::BallLitLeftBottom || kind == Kind::BallLitRightBottom) ? 0.55f : -0.55f;
  float lz = 0.70f;
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float u = (static_cast<float>(px) + 0.5f - radius) / radius;
      float v = (static_cast<float>(py) + 0.5f - radius) / radius;
      float d = std::sqrt(u * u + v * v);
      // The rim fades over one pixel: a pixel centre exactly on it has d = 1 and coverage 0.5,
      // half a pixel further in gives 1, half a pixel further out 0.
      float coverage = std::clamp((1.0f - d) * radius + 0.5f, 0.0f, 1.0f);
      float lum = 1.0f;
      if (kind == Kind::Spot) {
        float fall = std::clamp(1.0f - d, 0.0f, 1.0f);
        coverage = fall * fall;
      } else if (kind != Kind::Disc) {
        float z = std::sqrt(std::max(0.0f, 1.0f - d * d));
        // (u, v, z) is the ball's surface normal. At the centre diffuse is 0.70 and lum 0.85;
        // parts turned away from the light stop at 0.50, so they never go black.
        float diffuse = std::max(0.0f, u * lx + v * ly + z * lz);
        lum = std::clamp(0.50f + 0.50f * diffuse, 0.0f, 1.0f);
      }
      auto alpha = static_cast<Uint32>(std::lround(coverage * 255.0f));
      auto grey = static_cast<Uint32>(std::lround(lum * 255.0f));
      pixels[static_cast<std::size_t>(py) * size + px] = (alpha << 24) | (grey << 16) | (grey << 8) | grey;
    }
  }
  SDL_UpdateTexture(texture.get(), nullptr, pixels.data(), size * static_cast<int>(sizeof(Uint32)));
  SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
  return texture;
}

void ShapePainter::EndFrame() {
  // A texture last used in frame 10 goes at the end of frame 131. lastUsed never exceeds frame_,
  // so the unsigned difference cannot wrap.
  std::erase_if(textures_, [this](const auto& item) { return frame_ - item.second.lastUsed > kKeepFrames; });
  ++frame_;
}

} // namespace engine
