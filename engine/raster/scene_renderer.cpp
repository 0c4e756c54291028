#include "engine/raster/scene_renderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/raster/draw_list.hpp"
#include "engine/raster/pixel_canvas.hpp"
#include "engine/raster/shape_painter.hpp"
#include "engine/raster/sprite_look.hpp"
#include "engine/raster/text_drawer.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/particle_system_renderer.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sorting_group.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/hole_mask.hpp"
#include "engine/ui/hole_shade.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_draw_list.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {
namespace {

// A world text of font size 0 uses this size; a font unit is a tenth of a world unit at
// character size 1.
constexpr int kMeshDefaultFontSize = 13;
constexpr float kMeshWorldUnitsPerFontUnit = 0.1f;
// Rounded panels: corner radius as a share of the shorter side.
constexpr float kPanelCornerShare = 0.25f;
// Large panels keep a modest corner: at most this many of the element's own units.
constexpr float kMostPanelCorner = 48.0f;
// Particles drawn per system at most, whatever the system allows.
constexpr int kMaxDrawnParticles = 256;
// A partial repaint covers at most this many tenths of the picture; more is painted whole.
constexpr std::int64_t kMostRepaintTenths = 6;
// Sprite looks remembered before the memory starts over.
constexpr std::size_t kMostLooks = 4096;

Rgba8 ToRgba(Color c) {
  auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

PointF Sub(PointF a, PointF b) { return {a.x - b.x, a.y - b.y}; }
PointF Add(PointF a, PointF b) { return {a.x + b.x, a.y + b.y}; }
float Length(PointF v) { return std::sqrt(v.x * v.x + v.y * v.y); }

TextDrawer::Align Column(int anchor) { return static_cast<TextDrawer::Align>(anchor % 3); }
TextDrawer::Align Row(int anchor) { return static_cast<TextDrawer::Align>(anchor / 3); }

// A cheap, stable hash for the particles' spread.
float Hash01(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  return static_cast<float>(x & 0xffffffULL) / static_cast<float>(0x1000000);
}

// From world points to the picture's pixels through the main camera (or the default view).
class WorldView {
 public:
  WorldView(const Camera* camera, int width, int height)
      : camera_(camera),
        height_(static_cast<float>(height)),
        sx_(static_cast<float>(width) / static_cast<float>(Screen::width())),
        sy_(static_cast<float>(height) / static_cast<float>(Screen::height())) {}

  PointF ToPixels(Vector3 world) const {
    Vector3 screen;
    if (camera_ != nullptr) {
      screen = camera_->WorldToScreenPoint(world);
    } else {
      auto w = static_cast<float>(Screen::width());
      auto h = static_cast<float>(Screen::height());
      float perUnit = h / (2.0f * SceneRenderer::kDefaultOrthographicSize);
      screen = {w / 2.0f + world.x * perUnit, h / 2.0f + world.y * perUnit, world.z};
    }
    return {screen.x * sx_, height_ - screen.y * sy_};
  }

  // Pixels per world unit along y near this point.
  float PixelsPerUnit(Vector3 at) const { return Length(Sub(ToPixels(at + Vector3{0.0f, 1.0f, 0.0f}), ToPixels(at))); }

  bool Culls(const GameObject* object) const {
    if (camera_ == nullptr) return false;
    int layer = object->layer();
    if (layer < 0 || layer > 31) return false;
    return (static_cast<std::uint32_t>(camera_->cullingMask()) & (1u << layer)) == 0;
  }

 private:
  const Camera* camera_;
  float height_;
  float sx_;
  float sy_;
};

} // namespace

struct SceneRenderer::Impl {
  explicit Impl(std::unique_ptr<TextDrawer> drawer) : texts(std::move(drawer)) {}

  // Records the current scene's drawing for a picture of this size into `list`.
  void Build(int width, int pictureHeight);
  // Paints `list`, which then becomes `painted`; over the painted picture, only what changed.
  void Paint(PixelCanvas& target, bool overPainted);
  void DrawWorld(int width, int height);
  void DrawSprite(const WorldView& view, const SpriteRenderer& sprite);
  // A ball look as the world draws a bubble: the shaded ball (two halves for a two-colour
  // look), then its figures; centre and half axes in pixels.
  void DrawBall(const SpriteLook& look, Color tint, PointF centre, PointF ax, PointF ay, bool axisAligned);
  // A look's figures over the sprite's box: centre and half axes in pixels.
  void DrawFigures(const std::vector<SpriteLook::Figure>& figures, Color tint, PointF centre, PointF ax, PointF ay,
                   bool axisAligned);
  void DrawLine(const WorldView& view, const LineRenderer& line);
  void DrawTrail(const WorldView& view, const TrailRenderer& trail);
  void DrawTextMesh(const WorldView& view, const TextMesh& mesh);
  void DrawParticles(const WorldView& view, const ParticleSystem& system);
  void DrawUI();
  void DrawImage(const UIDrawItem& item, const Image& image, const RectF& box);
  void DrawBallImage(const UIDrawItem& item, const SpriteLook& look);
  void DrawText(const UIDrawItem& item, const Text& text, const RectF& box);
  void DrawHoleMask(const UIDrawItem& item, const HoleMask& mask, const RectF& box);
  void DrawHoleShade(const UIDrawItem& item, const HoleShade& shade, const RectF& box);
  // Clip to the item's mask rectangle and to an extra rectangle; false when nothing is left.
  bool Clip(const UIDrawItem& item, const RectF* extra);

  // Sprite paths are a small fixed set; reading their words every frame is not.
  const SpriteLook& Look(const std::string& path) {
    auto it = looks.find(path);
    if (it != looks.end()) return it->second;
    if (looks.size() > kMostLooks) looks.clear();
    return looks.emplace(path, SpriteLook::FromPath(path)).first->second;
  }

  // The ball look a UI image's path has registered; nullptr for panels. Only registered
  // looks count: any unknown path reads as a circle.
  const SpriteLook* BallLook(const std::string& path) {
    auto it = balls.find(path);
    if (it == balls.end()) {
      if (balls.size() > kMostLooks) balls.clear();
      const SpriteLook* named = SpriteLook::Named(path);
      std::optional<SpriteLook> ball;
      if (named != nullptr && named->shape == SpriteLook::Shape::Circle) ball = *named;
      it = balls.emplace(path, std::move(ball)).first;
    }
    return it->second ? &*it->second : nullptr;
  }

  SpriteLook::PanelShape Panel(const std::string& path) {
    auto it = panels.find(path);
    if (it != panels.end()) return it->second;
    if (panels.size() > kMostLooks) panels.clear();
    return panels.emplace(path, SpriteLook::PanelShapeOf(path)).first->second;
  }

  // This frame's drawing, and the last one painted (kept to tell an unchanged frame).
  DrawList list;
  DrawList painted;
  bool hasPainted = false;
  // The parts of the picture the last paint changed.
  std::vector<PixelCanvas::Clip> areas;
  std::unordered_map<std::string, SpriteLook> looks;
  std::unordered_map<std::string, SpriteLook::PanelShape> panels;
  std::unordered_map<std::string, std::optional<SpriteLook>> balls;
  // The clip the UI item being drawn has (none in the world), which a two-colour ball keeps
  // to as it clips each half.
  std::optional<PixelCanvas::Clip> itemClip;
  ShapePainter shapes;
  std::unique_ptr<TextDrawer> texts;
  float sx = 1.0f;
  float sy = 1.0f;
  float height = 0.0f;

  PointF ScreenToPixels(Vector2 p) const { return {p.x * sx, height - p.y * sy}; }
  RectF ScreenRectToPixels(const Rect& r) const {
    return {r.x * sx, height - (r.y + r.height) * sy, r.width * sx, r.height * sy};
  }
};

void SceneRenderer::Impl::Build(int width, int pictureHeight) {
  list.Begin(width, pictureHeight);
  sx = static_cast<float>(width) / static_cast<float>(Screen::width());
  sy = static_cast<float>(pictureHeight) / static_cast<float>(Screen::height());
  height = static_cast<float>(pictureHeight);

  const Camera* camera = Camera::main();
  Color background = camera != nullptr ? camera->backgroundColor() : kDefaultBackground;
  background.a = 1.0f;
  list.SetClip(std::nullopt);
  list.Fill(ToRgba(background));

  DrawWorld(width, pictureHeight);
  DrawUI();
  list.SetClip(std::nullopt);
}

void SceneRenderer::Impl::Paint(PixelCanvas& target, bool overPainted) {
  shapes.BeginFrame(target);
  if (texts) texts->BeginFrame(target);
  // Over the last picture, only where the two lists differ, unless that is most of it.
  areas.clear();
  bool partial = overPainted && hasPainted && list.ChangedAreas(painted, areas);
  if (partial) {
    std::int64_t area = 0;
    for (const PixelCanvas::Clip& a : areas) area += static_cast<std::int64_t>(a.x1 - a.x0) * (a.y1 - a.y0);
    partial = area * 10 < static_cast<std::int64_t>(target.width()) * target.height() * kMostRepaintTenths;
  }
  if (partial) {
    for (const PixelCanvas::Clip& a : areas) list.Replay(target, shapes, texts.get(), &a);
    target.SetLimit(std::nullopt);
  } else {
    areas.assign(1, PixelCanvas::Clip{0, 0, target.width(), target.height()});
    list.Replay(target, shapes, texts.get());
  }
  shapes.EndFrame();
  if (texts) texts->EndFrame();
  std::swap(list, painted);
  hasPainted = true;
}

void SceneRenderer::Impl::DrawWorld(int width, int pictureHeight) {
  WorldView view(Camera::main(), width, pictureHeight);
  // The draw order of DrawsBefore (effective order, then the renderer's own), each key found
  // once rather than at every comparison; creation order first, and the stable sort keeps
  // it among equals.
  struct Keyed {
    int effective;
    int own;
    const Renderer* renderer;
  };
  std::vector<Keyed> renderers;
  // The groups are gathered once, not asked of every object above every renderer.
  const SortingGroupOrders groups = EnabledSortingGroupOrders();
  for (Renderer* r : Renderer::AllEnabled()) {
    if (r->enabled() && r->gameObject()->activeInHierarchy() && !view.Culls(r->gameObject())) {
      renderers.push_back({EffectiveSortingOrder(*r, groups), r->sortingOrder(), r});
    }
  }
  std::stable_sort(renderers.begin(), renderers.end(), [](const Keyed& a, const Keyed& b) {
    return a.effective != b.effective ? a.effective < b.effective : a.own < b.own;
  });
  for (const Keyed& keyed : renderers) {
    const Renderer* r = keyed.renderer;
    if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(r)) {
      DrawSprite(view, *sprite);
    } else if (const auto* line = dynamic_cast<const LineRenderer*>(r)) {
      DrawLine(view, *line);
    } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(r)) {
      DrawTrail(view, *trail);
    } else if (const auto* mesh = dynamic_cast<const TextMesh*>(r)) {
      DrawTextMesh(view, *mesh);
    } else if (dynamic_cast<const ParticleSystemRenderer*>(r) != nullptr) {
      if (const auto* system = r->GetComponent<ParticleSystem>(); system != nullptr && system->enabled()) {
        DrawParticles(view, *system);
      }
    }
  }
}

void SceneRenderer::Impl::DrawSprite(const WorldView& view, const SpriteRenderer& sprite) {
  if (sprite.sprite().empty()) return;
  Vector2 size = sprite.size();
  if (size.x == 0.0f || size.y == 0.0f) return;
  SpriteLook look = Look(sprite.sprite());
  Rgba8 color = ToRgba(Multiply(look.color, sprite.color()));
  if (color.a == 0) return;

  // The sprite's half axes on the picture: rotation, scale, flips and mirroring parents all
  // come through the transform.
  const Transform* t = sprite.transform();
  float fx = sprite.flipX() ? -1.0f : 1.0f;
  float fy = sprite.flipY() ? -1.0f : 1.0f;
  PointF centre = view.ToPixels(t->position());
  PointF ax = Sub(view.ToPixels(t->TransformPoint({fx * size.x / 2.0f, 0.0f, 0.0f})), centre);
  PointF ay = Sub(view.ToPixels(t->TransformPoint({0.0f, fy * size.y / 2.0f, 0.0f})), centre);
  float halfW = Length(ax);
  float halfH = Length(ay);
  if (halfW < 0.05f || halfH < 0.05f) return;
  bool axisAligned = std::abs(ax.y) < 0.5f && std::abs(ay.x) < 0.5f;

  switch (look.shape) {
    case SpriteLook::Shape::None: break;
    case SpriteLook::Shape::Circle:
      DrawBall(look, sprite.color(), centre, ax, ay, axisAligned);
      return;
    case SpriteLook::Shape::Rectangle: {
      if (axisAligned) {
        RectF box{centre.x - halfW, centre.y - halfH, 2.0f * halfW, 2.0f * halfH};
        list.FillRect(box, color);
        // A darker rim so neighbouring rectangles of one colour stay apart.
        float rim = std::min({2.0f, halfW / 4.0f, halfH / 4.0f});
        if (rim >= 1.0f) {
          Rgba8 dark{static_cast<std::uint8_t>(color.r * 0.7f), static_cast<std::uint8_t>(color.g * 0.7f),
                     static_cast<std::uint8_t>(color.b * 0.7f), color.a};
          list.FillRect({box.x, box.y, box.w, rim}, dark);
          list.FillRect({box.x, box.y + box.h - rim, box.w, rim}, dark);
          list.FillRect({box.x, box.y + rim, rim, box.h - 2.0f * rim}, dark);
          list.FillRect({box.x + box.w - rim, box.y + rim, rim, box.h - 2.0f * rim}, dark);
        }
      } else {
        const std::array<PointF, 4> corners{Sub(Sub(centre, ax), ay), Sub(Add(centre, ax), ay),
                                                Add(Add(centre, ax), ay), Add(Sub(centre, ax), ay)};
        list.FillPolygon(corners, color);
      }
      break;
    }
    case SpriteLook::Shape::Triangle: {
      // Points along the sprite's up axis.
      const std::array<PointF, 3> corners{Add(centre, ay), Sub(Sub(centre, ax), ay), Sub(Add(centre, ax), ay)};
      list.FillPolygon(corners, color);
      break;
    }
  }
  if (!look.figures.empty()) DrawFigures(look.figures, sprite.color(), centre, ax, ay, axisAligned);
}

void SceneRenderer::Impl::DrawBall(const SpriteLook& look, Color tint, PointF centre, PointF ax, PointF ay,
                                   bool axisAligned) {
  Rgba8 color = ToRgba(Multiply(look.color, tint));
  float halfW = Length(ax);
  float halfH = Length(ay);
  RectF box{centre.x - halfW, centre.y - halfH, 2.0f * halfW, 2.0f * halfH};
  // The light spot turns and mirrors with the sprite, as a drawn highlight would.
  bool mirrorX = ax.x < 0.0f;
  bool mirrorY = ay.y > 0.0f;
  if (!look.secondColor) {
    list.Ball(box, color, mirrorX, mirrorY);
  } else {
    // Two colours: the same ball twice, each clipped to its half of the picture (and to the
    // item's own clip).
    Rgba8 second = ToRgba(Multiply(*look.secondColor, tint));
    auto split = static_cast<int>(std::lround(centre.x));
    bool firstLeft = ax.x >= 0.0f;
    auto half = [&](int x0, int x1, Rgba8 halfColor) {
      PixelCanvas::Clip clip{x0, 0, x1, list.height()};
      if (itemClip) {
        clip = {std::max(clip.x0, itemClip->x0), std::max(clip.y0, itemClip->y0), std::min(clip.x1, itemClip->x1),
                std::min(clip.y1, itemClip->y1)};
      }
      if (clip.x1 <= clip.x0 || clip.y1 <= clip.y0) return;
      list.SetClip(clip);
      list.Ball(box, halfColor, mirrorX, mirrorY);
    };
    half(0, split, firstLeft ? color : second);
    half(split, list.width(), firstLeft ? second : color);
    list.SetClip(itemClip);
  }
  if (!look.figures.empty()) DrawFigures(look.figures, tint, centre, ax, ay, axisAligned);
}

void SceneRenderer::Impl::DrawFigures(const std::vector<SpriteLook::Figure>& figures, Color tint, PointF centre,
                                      PointF ax, PointF ay, bool axisAligned) {
  using Kind = SpriteLook::Figure::Kind;
  auto place = [&](Vector2 p) { return PointF{centre.x + ax.x * p.x + ay.x * p.y, centre.y + ax.y * p.x + ay.y * p.y}; };
  // Box units to pixels for line widths: the mean of the two half axes.
  float unit = (Length(ax) + Length(ay)) / 2.0f;
  std::vector<PointF> points;
  for (const SpriteLook::Figure& figure : figures) {
    Rgba8 color = ToRgba(Multiply(figure.color, tint));
    if (color.a == 0) continue;
    points.clear();
    switch (figure.kind) {
      case Kind::Polygon:
        for (Vector2 p : figure.points) points.push_back(place(p));
        list.FillPolygon(points, color);
        break;
      case Kind::Line: {
        for (Vector2 p : figure.points) points.push_back(place(p));
        std::vector<float> widths(points.size(), figure.width * unit);
        std::vector<Rgba8> colors(points.size(), color);
        list.Polyline(points, widths, colors, figure.loop);
        break;
      }
      case Kind::Disc: {
        if (figure.points.size() < 2) break;
        Vector2 c = figure.points[0];
        Vector2 r = figure.points[1];
        if (axisAligned) {
          PointF at = place(c);
          float rx = std::abs(ax.x) * r.x;
          float ry = std::abs(ay.y) * r.y;
          list.FillEllipse({at.x - rx, at.y - ry, 2.0f * rx, 2.0f * ry}, color);
          break;
        }
        constexpr int kSides = 24;
        for (int i = 0; i < kSides; ++i) {
          float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(kSides);
          points.push_back(place({c.x + r.x * std::cos(a), c.y + r.y * std::sin(a)}));
        }
        list.FillPolygon(points, color);
        break;
      }
    }
  }
}

void SceneRenderer::Impl::DrawLine(const WorldView& view, const LineRenderer& line) {
  std::size_t n = line.positionCount();
  if (n < 2) return;
  std::vector<PointF> points;
  std::vector<float> widths;
  std::vector<Rgba8> colors;
  for (std::size_t i = 0; i < n; ++i) {
    Vector3 world = line.WorldPosition(i);
    float t = static_cast<float>(i) / static_cast<float>(n - 1);
    points.push_back(view.ToPixels(world));
    widths.push_back(line.WidthAt(t) * view.PixelsPerUnit(world));
    colors.push_back(ToRgba(line.ColorAt(t)));
  }
  list.Polyline(points, widths, colors, line.loop());
}

void SceneRenderer::Impl::DrawTrail(const WorldView& view, const TrailRenderer& trail) {
  // The object's own position is the head, the newest end of the ribbon.
  std::vector<Vector3> world{trail.transform()->position()};
  const auto& noted = trail.points();
  for (auto it = noted.rbegin(); it != noted.rend(); ++it) world.push_back(it->position);
  if (world.size() < 2) return;
  std::vector<PointF> points;
  std::vector<float> widths;
  std::vector<Rgba8> colors;
  for (std::size_t i = 0; i < world.size(); ++i) {
    float t = static_cast<float>(i) / static_cast<float>(world.size() - 1);
    points.push_back(view.ToPixels(world[i]));
    float width = trail.startWidth() + (trail.endWidth() - trail.startWidth()) * t;
    widths.push_back(width * view.PixelsPerUnit(world[i]));
    colors.push_back(ToRgba(Color::Lerp(trail.startColor(), trail.endColor(), t)));
  }
  list.Polyline(points, widths, colors, false);
}

void SceneRenderer::Impl::DrawTextMesh(const WorldView& view, const TextMesh& mesh) {
  if (!texts) return;
  std::string shown = Text::StripRichText(mesh.text());
  if (shown.empty()) return;
  const Transform* t = mesh.transform();
  int fontSize = mesh.fontSize() > 0 ? mesh.fontSize() : kMeshDefaultFontSize;
  float worldHeight = mesh.characterSize() * static_cast<float>(fontSize) * kMeshWorldUnitsPerFontUnit;
  PointF at = view.ToPixels(t->position());
  float pixels = Length(Sub(view.ToPixels(t->TransformPoint({0.0f, worldHeight, 0.0f})), at));
  TextDrawer::Style style;
  style.pixelSize = static_cast<int>(std::lround(pixels));
  TextDrawer::Placement place;
  place.box = {at.x, at.y, 0.0f, 0.0f};
  // The anchor names the block's point that sits on the position (an empty box there).
  int anchor = static_cast<int>(mesh.anchor());
  place.horizontal = Column(anchor);
  place.vertical = Row(anchor);
  place.lines = static_cast<TextDrawer::Align>(static_cast<int>(mesh.alignment()));
  place.angle = -t->eulerAngles().z;
  list.Text(shown, style, place, ToRgba(mesh.color()));
}

void SceneRenderer::Impl::DrawParticles(const WorldView& view, const ParticleSystem& system) {
  if (!system.isPlaying()) return;
  const ParticleSystem::MainModule& main = system.main();
  const ParticleSystem::EmissionModule& emission = system.emission();
  if (!emission.enabled || emission.rateOverTime <= 0.0f || main.startLifetime <= 0.0f) return;
  float now = system.time();
  // Particle k left the emitter at k / rate and lives for the start lifetime.
  float rate = emission.rateOverTime;
  int last = static_cast<int>(std::floor(now * rate));
  int first = std::max(0, static_cast<int>(std::ceil((now - main.startLifetime) * rate)));
  int limit = std::min(main.maxParticles, kMaxDrawnParticles);
  first = std::max(first, last - limit + 1);
  Vector3 origin = system.transform()->position();
  float perUnit = view.PixelsPerUnit(origin);
  auto seed = static_cast<std::uint64_t>(system.GetInstanceID()) << 32;
  for (int k = first; k <= last; ++k) {
    float age = now - static_cast<float>(k) / rate;
    if (age < 0.0f || age >= main.startLifetime) continue;
    float angle = Hash01(seed + static_cast<std::uint64_t>(k)) * 6.2831853f;
    float speed = main.startSpeed * (0.6f + 0.4f * Hash01(seed ^ (static_cast<std::uint64_t>(k) * 7919u)));
    Vector3 at = origin + Vector3{std::cos(angle), std::sin(angle), 0.0f} * (speed * age);
    float life = 1.0f - age / main.startLifetime;
    Color c = main.startColor;
    c.a *= life;
    float diameter = std::max(1.0f, main.startSize * perUnit);
    PointF p = view.ToPixels(at);
    list.FillEllipse({p.x - diameter / 2.0f, p.y - diameter / 2.0f, diameter, diameter}, ToRgba(c));
  }
}

bool SceneRenderer::Impl::Clip(const UIDrawItem& item, const RectF* extra) {
  itemClip.reset();
  if (!item.clipped && extra == nullptr) {
    list.SetClip(std::nullopt);
    return true;
  }
  float x0 = -1e9f;
  float y0 = -1e9f;
  float x1 = 1e9f;
  float y1 = 1e9f;
  auto intersect = [&](const RectF& r) {
    x0 = std::max(x0, r.x);
    y0 = std::max(y0, r.y);
    x1 = std::min(x1, r.x + r.w);
    y1 = std::min(y1, r.y + r.h);
  };
  if (item.clipped) intersect(ScreenRectToPixels(item.clipRect));
  if (extra != nullptr) intersect(*extra);
  PixelCanvas::Clip clip{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                         static_cast<int>(std::lround(x1)), static_cast<int>(std::lround(y1))};
  if (clip.x1 <= clip.x0 || clip.y1 <= clip.y0) return false;
  list.SetClip(clip);
  itemClip = clip;
  return true;
}

void SceneRenderer::Impl::DrawUI() {
  for (const UIDrawItem& item : UIDrawList::Collect()) {
    if (item.color.a <= 0.0f) continue;
    RectF box = ScreenRectToPixels(item.screenRect);
    if (const auto* mask = dynamic_cast<const HoleMask*>(item.graphic)) {
      if (Clip(item, nullptr)) DrawHoleMask(item, *mask, box);
    } else if (const auto* shade = dynamic_cast<const HoleShade*>(item.graphic)) {
      if (Clip(item, nullptr)) DrawHoleShade(item, *shade, box);
    } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
      if (Clip(item, nullptr)) DrawText(item, *text, box);
    } else if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
      DrawImage(item, *image, box);
    }
  }
  list.SetClip(std::nullopt);
  itemClip.reset();
}

void SceneRenderer::Impl::DrawImage(const UIDrawItem& item, const Image& image, const RectF& box) {
  Rgba8 color = ToRgba(item.color);
  float amount = image.type() == Image::Type::Filled ? image.DrawFillAmount() : 1.0f;
  if (amount <= 0.0f || box.w <= 0.0f || box.h <= 0.0f) return;
  if (const SpriteLook* ball = BallLook(image.sprite())) {
    // Drawn whole: a fill does not cut a ball.
    if (Clip(item, nullptr)) DrawBallImage(item, *ball);
    return;
  }

  float turned = std::fmod(std::abs(item.rotation), 360.0f);
  bool axisAligned = turned < 0.01f || turned > 359.99f;
  if (!axisAligned) {
    // Turned panels are drawn as their four corners; the fill is left whole.
    if (!Clip(item, nullptr)) return;
    std::array<PointF, 4> corners{};
    for (std::size_t i = 0; i < 4; ++i) corners[i] = ScreenToPixels(item.corners[i]);
    list.FillPolygon(corners, color);
    return;
  }

  bool radial = image.type() == Image::Type::Filled && amount < 1.0f &&
                image.fillMethod() != Image::FillMethod::Horizontal && image.fillMethod() != Image::FillMethod::Vertical;
  if (radial) {
    // Clipped to the box: the triangles' edges may round a pixel past it.
    if (!Clip(item, &box)) return;
    // A fan from the fill's centre out to the box's edge, in y-up units of the box.
    int origin = image.fillOrigin() & 3;
    Vector2 centre{0.5f, 0.5f};
    float start = 0.0f;
    float range = 360.0f;
    switch (image.fillMethod()) {
      case Image::FillMethod::Radial90: {
        constexpr std::array<Vector2, 4> corner{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};
        constexpr std::array<float, 4> inward{45.0f, -45.0f, -135.0f, 135.0f};
        centre = corner[origin];
        range = 90.0f;
        start = inward[origin] + (image.fillClockwise() ? 45.0f : -45.0f);
        break;
      }
      case Image::FillMethod::Radial180: {
        constexpr std::array<Vector2, 4> edge{{{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}}};
        constexpr std::array<float, 4> inward{90.0f, 0.0f, -90.0f, 180.0f};
        centre = edge[origin];
        range = 180.0f;
        start = inward[origin] + (image.fillClockwise() ? 90.0f : -90.0f);
        break;
      }
      default: {
        constexpr std::array<float, 4> from{-90.0f, 180.0f, 90.0f, 0.0f};
        start = from[origin];
        break;
      }
    }
    float sign = image.fillClockwise() ? -1.0f : 1.0f;
    float sweep = range * amount;
    std::vector<PointF> fan;
    auto toPixels = [&](Vector2 unit) { return PointF{box.x + unit.x * box.w, box.y + (1.0f - unit.y) * box.h}; };
    fan.push_back(toPixels(centre));
    int steps = std::max(2, static_cast<int>(std::ceil(sweep / 3.0f)));
    for (int i = 0; i <= steps; ++i) {
      float degrees = start + sign * sweep * static_cast<float>(i) / static_cast<float>(steps);
      float rad = degrees * 3.14159265f / 180.0f;
      Vector2 d{std::cos(rad) * box.w, std::sin(rad) * box.h};
      // Out from the centre to where the ray leaves the unit box, in pixels' proportions.
      float reach = 1e9f;
      if (d.x > 1e-6f) reach = std::min(reach, (1.0f - centre.x) * box.w / d.x);
      if (d.x < -1e-6f) reach = std::min(reach, -centre.x * box.w / d.x);
      if (d.y > 1e-6f) reach = std::min(reach, (1.0f - centre.y) * box.h / d.y);
      if (d.y < -1e-6f) reach = std::min(reach, -centre.y * box.h / d.y);
      if (reach > 1e8f) reach = 0.0f;
      fan.push_back(toPixels({centre.x + d.x * reach / box.w, centre.y + d.y * reach / box.h}));
    }
    list.FillPolygon(fan, color);
    return;
  }

  // Straight fills cut the whole shape with a clip rectangle.
  RectF part = box;
  if (image.type() == Image::Type::Filled && amount < 1.0f) {
    bool fromFar = image.fillOrigin() == 1;
    if (image.fillMethod() == Image::FillMethod::Horizontal) {
      part.w = box.w * amount;
      if (fromFar) part.x = box.x + box.w - part.w;
    } else {
      part.h = box.h * amount;
      if (!fromFar) part.y = box.y + box.h - part.h;
    }
  }
  if (!Clip(item, part.w < box.w || part.h < box.h ? &part : nullptr)) return;
  switch (Panel(image.sprite())) {
    case SpriteLook::PanelShape::Rectangle: list.FillRect(box, color); break;
    case SpriteLook::PanelShape::Rounded:
      list.FillRoundedRect(
          box, std::min(std::min(box.w, box.h) * kPanelCornerShare, kMostPanelCorner * item.pixelsPerUnit * sy), color);
      break;
    case SpriteLook::PanelShape::Circle: list.FillEllipse(box, color); break;
  }
}

void SceneRenderer::Impl::DrawBallImage(const UIDrawItem& item, const SpriteLook& look) {
  // The box's half axes from its corners (bottom-left, top-left, top-right, bottom-right), so
  // a turned or mirrored element turns and mirrors the ball as a sprite would.
  std::array<PointF, 4> p{};
  for (std::size_t i = 0; i < 4; ++i) p[i] = ScreenToPixels(item.corners[i]);
  PointF centre{(p[0].x + p[1].x + p[2].x + p[3].x) / 4.0f, (p[0].y + p[1].y + p[2].y + p[3].y) / 4.0f};
  PointF right{(p[2].x + p[3].x) / 2.0f, (p[2].y + p[3].y) / 2.0f};
  PointF top{(p[1].x + p[2].x) / 2.0f, (p[1].y + p[2].y) / 2.0f};
  PointF ax = Sub(right, centre);
  PointF ay = Sub(top, centre);
  if (Length(ax) < 0.05f || Length(ay) < 0.05f) return;
  bool axisAligned = std::abs(ax.y) < 0.5f && std::abs(ay.x) < 0.5f;
  DrawBall(look, item.color, centre, ax, ay, axisAligned);
}

void SceneRenderer::Impl::DrawText(const UIDrawItem& item, const Text& text, const RectF& box) {
  if (!texts) return;
  std::string shown = text.DisplayText();
  if (shown.empty()) return;
  TextDrawer::Style style;
  style.pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize()) * item.pixelsPerUnit * sy));
  style.bold = text.fontStyle() == FontStyle::Bold || text.fontStyle() == FontStyle::BoldAndItalic;
  style.italic = text.fontStyle() == FontStyle::Italic || text.fontStyle() == FontStyle::BoldAndItalic;
  style.lineSpacing = text.lineSpacing();
  TextDrawer::Placement place;
  place.box = box;
  int anchor = static_cast<int>(text.alignment());
  place.horizontal = Column(anchor);
  place.vertical = Row(anchor);
  place.lines = Column(anchor);
  place.wrapWidth = box.w;
  place.angle = -item.rotation;
  list.Text(shown, style, place, ToRgba(item.color));
}

void SceneRenderer::Impl::DrawHoleMask(const UIDrawItem& item, const HoleMask& mask, const RectF& box) {
  const RectTransform* rt = mask.rectTransform();
  if (rt == nullptr) return;
  float scale = UILayout::ScaleFactor(rt);
  Vector2 lossy = UILayout::LossyScale(rt);
  PointF centre = ScreenToPixels(UILayout::LocalToCanvasPoint(rt, mask.holeCenter()) * scale);
  float halfW = std::abs(mask.holeSize().x * lossy.x * scale * sx) / 2.0f;
  float halfH = std::abs(mask.holeSize().y * lossy.y * scale * sy) / 2.0f;
  float radius = std::clamp(mask.cornerRadius() * std::abs(lossy.y) * scale * sy, 0.0f, std::min(halfW, halfH));
  bool circle = mask.shape() == HoleMask::Shape::Circle;
  list.FillOutsideHole(box, ToRgba(item.color), centre, halfW, halfH, {radius, radius}, circle);
}

void SceneRenderer::Impl::DrawHoleShade(const UIDrawItem& item, const HoleShade& shade, const RectF& hole) {
  // The shade covers the canvas, which is the whole screen; the element's own box is the hole.
  RectF screen = item.canvas != nullptr ? ScreenRectToPixels(item.canvas->pixelRect()) : RectF{0, 0, 0, 0};
  if (screen.w <= 0.0f || screen.h <= 0.0f) return;
  PointF centre{hole.x + hole.w / 2.0f, hole.y + hole.h / 2.0f};
  Vector2 corner = shade.CornerRadii({hole.w, hole.h});
  list.FillOutsideHole(screen, ToRgba(item.color), centre, hole.w / 2.0f, hole.h / 2.0f, {corner.x, corner.y},
                       false);
}

SceneRenderer::SceneRenderer(std::unique_ptr<TextDrawer> texts) : impl_(std::make_unique<Impl>(std::move(texts))) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(std::uint32_t* pixels, int width, int height, int pitchBytes) {
  if (pixels == nullptr || width <= 0 || height <= 0) return;
  impl_->Build(width, height);
  PixelCanvas canvas(pixels, width, height, pitchBytes);
  impl_->Paint(canvas, false);
}

bool SceneRenderer::BuildFrame(int width, int height) {
  impl_->Build(std::max(width, 0), std::max(height, 0));
  return !impl_->hasPainted || !(impl_->list == impl_->painted);
}

void SceneRenderer::PaintFrame(std::uint32_t* pixels, int width, int height, int pitchBytes) {
  if (pixels == nullptr || width <= 0 || height <= 0) return;
  if (width != impl_->list.width() || height != impl_->list.height()) impl_->Build(width, height);
  PixelCanvas canvas(pixels, width, height, pitchBytes);
  impl_->Paint(canvas, true);
}

const std::vector<PixelCanvas::Clip>& SceneRenderer::lastPaintedAreas() const { return impl_->areas; }

void SceneRenderer::ForgetPainted() { impl_->hasPainted = false; }

} // namespace engine
