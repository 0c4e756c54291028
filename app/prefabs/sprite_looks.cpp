/*
 * Draws the game's pictures in code: bubbles, overlays, effects, creatures, boosters and icons are
 * put together from polygons, lines and discs laid out in a space running roughly from -1 to 1,
 * with y up. Small helpers make figures, Bubble and Overlay turn lists of figures into looks, and
 * MakeNamedLooks fills one map from sprite path to look. Later entries in that map reuse earlier
 * ones by path, so the order of its blocks matters. RegisterSpriteLooks then hands each look to
 * the engine under its path. AddSlicedSprite stands apart and puts a sliced sprite renderer on an
 * object.
 */
#include "app/prefabs/sprite_looks.hpp"

#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/math/vector.hpp"
#include "engine/raster/sprite_look.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace app {
namespace {

using engine::Color;
using engine::SpriteLook;
using engine::Vector2;
using Figure = SpriteLook::Figure;

// Takes one byte per channel, red highest, and maps 0..255 to 0..1: 0xEE4432 gives 238/255, 68/255
// and 50/255, about 0.93, 0.27, 0.20. Bits above the lowest 24 are dropped, so alpha can't be
// packed into the number and comes as its own argument.
constexpr Color Rgb(unsigned rgb, float a = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.0f, static_cast<float>((rgb >> 8) & 0xFFu) / 255.0f,
          static_cast<float>(rgb & 0xFFu) / 255.0f, a};
}

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kInk{0.08f, 0.08f, 0.10f, 1.0f};

// The board's five colors, as the bubbles show them.
struct BubbleColor {
  // Lower case, as it goes into the bubble paths, alone or joined with a second name for a pair.
  std::string_view name;
  // The same color with a capital, as the mark paths spell it.
  std::string_view markName;
  Color color;
};
// The order is part of the contract. The index picks the sign in ColorMark, decides which name of
// a pair comes first, sets the order of slices, arcs and rings, and is written out as a number in
// the guides' table. Moving an entry changes all of these together.
constexpr std::array<BubbleColor, 5> kBubbleColors{{
    {"red", "Red", Rgb(0xEE4432)},
    {"yellow", "Yellow", Rgb(0xF6C437)},
    {"blue", "Blue", Rgb(0x1D90E1)},
    {"green", "Green", Rgb(0x41D24B)},
    {"purple", "Purple", Rgb(0xB947F0)},
}};

// The share is what is kept, not what is taken away: 0.6 leaves 60% of each channel. Alpha stays
// as it was, so a see-through color stays equally see-through.
Color Darker(Color c, float share) { return {c.r * share, c.g * share, c.b * share, c.a}; }

// Angles are in degrees, 0 to the right and growing counter-clockwise, so Polar(1, 90) lies
// straight up at about (0, 1). Angles below 0 or above 360 work too, and callers use them to let
// an arc run on past the right-hand side.
Vector2 Polar(float radius, float degrees, Vector2 centre = {0.0f, 0.0f}) {
  float a = degrees * std::numbers::pi_v<float> / 180.0f;
  return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

// Turns a point counter-clockwise about the origin: (1, 0) turned by 90 lands on about (0, 1).
Vector2 Turned(Vector2 p, float degrees) {
  float a = degrees * std::numbers::pi_v<float> / 180.0f;
  return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

// Width and loop mean nothing for a filled shape and are passed as 0 and false to fill the fields
// in their order.
Figure Poly(std::vector<Vector2> points, Color color) { return {Figure::Kind::Polygon, std::move(points), 0.0f, false, color}; }
// With loop set, the last point is joined back to the first, so the list shouldn't repeat its
// starting point.
Figure Line(std::vector<Vector2> points, float width, Color color, bool loop = false) {
  return {Figure::Kind::Line, std::move(points), width, loop, color};
}
// The two entries in the point list are not both positions: the first is the centre, the second
// the radii along x and y. Code that moves a figure's points has to treat the second one apart, as
// ChapterPicture does.
Figure Disc(Vector2 centre, float radius, Color color) {
  return {Figure::Kind::Disc, {centre, {radius, radius}}, 0.0f, false, color};
}
// The same kind as a disc, only with unequal radii. There is no angle, so an oval always lies
// along the axes.
Figure Oval(Vector2 centre, Vector2 radii, Color color) { return {Figure::Kind::Disc, {centre, radii}, 0.0f, false, color}; }

// Points on an arc, counter-clockwise from one angle to another.
std::vector<Vector2> Arc(float radius, float from, float to, int steps, Vector2 centre = {0.0f, 0.0f}) {
  std::vector<Vector2> points;
  // Both ends are included, so the result has steps + 1 points: from 0 to 90 in 2 steps gives 0,
  // 45 and 90. Steps must be at least 1, as it is the divisor. When from is larger than to, the
  // points run clockwise, which the golem's rims use to walk back along an inner edge.
  for (int i = 0; i <= steps; ++i) {
    points.push_back(Polar(radius, from + (to - from) * static_cast<float>(i) / static_cast<float>(steps), centre));
  }
  return points;
}
Figure Ring(float radius, float width, Color color, Vector2 centre = {0.0f, 0.0f}) {
  std::vector<Vector2> points = Arc(radius, 0.0f, 360.0f, 32, centre);
  // A full turn in 32 steps gives 33 points, the last on top of the first. It is dropped because
  // the looped line closes the circle itself.
  points.pop_back();
  return Line(std::move(points), width, color, true);
}
// A star about the centre; a fan from the centre keeps it fillable.
Figure Star(Vector2 centre, float outer, float inner, int tips, Color color, float turn = 90.0f) {
  std::vector<Vector2> points{centre};
  // Runs one past the last notch so that the first tip is repeated and the fan closes. With 5 tips
  // that is 11 outline points, 36 degrees apart: a tip at 90, a notch at 126, the next tip at 162,
  // and so on.
  for (int i = 0; i <= 2 * tips; ++i) {
    float r = i % 2 == 0 ? outer : inner;
    points.push_back(Polar(r, turn + 180.0f * static_cast<float>(i) / static_cast<float>(tips), centre));
  }
  return Poly(std::move(points), color);
}
// A pie slice from the centre.
Figure Wedge(float radius, float from, float to, Color color) {
  // The centre comes first, as in Star. Eight steps are enough for the narrow slices made here:
  // one of 72 degrees gets a point each 9 degrees.
  std::vector<Vector2> points{{0.0f, 0.0f}};
  std::vector<Vector2> arc = Arc(radius, from, to, 8);
  points.insert(points.end(), arc.begin(), arc.end());
  return Poly(std::move(points), color);
}

// A bubble: a shaded ball with a darker rim, then the type's figures.
SpriteLook Bubble(Color color, std::vector<Figure> figures = {}) {
  SpriteLook look;
  look.shape = SpriteLook::Shape::Circle;
  look.color = color;
  // The rim goes in before the type's figures, so what reaches the edge, such as a pair's dividing
  // line, lies over it.
  look.figures.push_back(Ring(0.95f, 0.08f, Darker(color, 0.6f)));
  // Moving is fine here because the list was taken by value and belongs to this call; a caller's
  // own vector is left whole.
  for (Figure& f : figures) look.figures.push_back(std::move(f));
  return look;
}

// Has no ball of its own, so what lies beneath shows between the figures. Each figure brings its
// own color and alpha.
SpriteLook Overlay(std::vector<Figure> figures) {
  SpriteLook look;
  look.shape = SpriteLook::Shape::None;
  look.color = kWhite;
  look.figures = std::move(figures);
  return look;
}

// A white arrow glyph pointing at the angle, for the arrow bubbles.
std::vector<Figure> ArrowGlyph(float degrees) {
  // The glyph is written pointing right and every point is turned, so 0 means right and 90 means
  // up: the tip at (0.62, 0) goes to (0, 0.62) for 90. The shaft ends at 0.1, a little inside the
  // head that starts at 0.05, so no gap opens between them.
  auto at = [degrees](float x, float y) { return Turned({x, y}, degrees); };
  return {Line({at(-0.55f, 0.0f), at(0.1f, 0.0f)}, 0.24f, kWhite),
          Poly({at(0.62f, 0.0f), at(0.05f, 0.38f), at(0.05f, -0.38f)}, kWhite)};
}

// The color marks of one-color bubbles: a white sign per color, so colors are told apart
// by shape too.
std::vector<Figure> ColorMark(std::size_t index) {
  const Color mark{1.0f, 1.0f, 1.0f, 0.9f};
  // The index is the position in kBubbleColors: diamond for red, star for yellow, disc for blue,
  // triangle for green, square for purple. The default takes 4 and anything above, so a sixth
  // color would share the square until it gets a case of its own.
  switch (index) {
    case 0: return {Poly({{0.0f, 0.34f}, {0.26f, 0.0f}, {0.0f, -0.34f}, {-0.26f, 0.0f}}, mark)};
    case 1: return {Star({0.0f, 0.02f}, 0.34f, 0.15f, 5, mark)};
    case 2: return {Disc({0.0f, 0.0f}, 0.24f, mark)};
    case 3: return {Poly({{0.0f, 0.3f}, {0.3f, -0.22f}, {-0.3f, -0.22f}}, mark)};
    default: return {Poly({{-0.22f, -0.22f}, {0.22f, -0.22f}, {0.22f, 0.22f}, {-0.22f, 0.22f}}, mark)};
  }
}

// A chapter's picture, round as the interface draws drawn looks: its bubble, made smaller,
// standing on a patch of ground against the sky.
SpriteLook ChapterPicture(const SpriteLook& bubble, Color sky, Color ground) {
  // With these two values the ball's lowest point is at 0.12 - 0.5 = -0.38, just above the middle
  // of its shadow at -0.4. Change either one and the shadow has to move with it, or the ball
  // floats or sinks.
  constexpr float kScale = 0.5f;
  constexpr Vector2 kCentre{0.0f, 0.12f};
  SpriteLook look;
  look.shape = SpriteLook::Shape::Circle;
  look.color = sky;
  look.figures.push_back(Oval({0.0f, -0.58f}, {0.78f, 0.3f}, ground));
  look.figures.push_back(Oval({kCentre.x, -0.4f}, {0.4f, 0.08f}, Darker(ground, 0.7f)));
  // The look's own circle is already used for the sky, so the bubble's ball is drawn again as a
  // plain disc. Only the bubble's color and figures are carried over; a second color is not, so
  // the source should be a one-color bubble.
  look.figures.push_back(Disc(kCentre, kScale, bubble.color));
  // Each figure is copied, since the bubble itself stays in the map under its own path.
  for (Figure f : bubble.figures) {
    // Take a disc at (0.35, 0.3) with radii 0.12: its centre goes to (0.175, 0.27) and its radii
    // to 0.06. Shifting the radii like a position would make the upright one 0.18 and stretch the
    // disc.
    const bool disc = f.kind == Figure::Kind::Disc;
    for (std::size_t i = 0; i < f.points.size(); ++i) {
      Vector2& p = f.points[i];
      // A disc's second point holds its radii: scaled, not moved.
      p = disc && i == 1 ? Vector2{p.x * kScale, p.y * kScale} : Vector2{kCentre.x + p.x * kScale, kCentre.y + p.y * kScale};
    }
    // Widths are in the same units as the points; left alone, lines would look twice as thick on
    // the half-size bubble.
    f.width *= kScale;
    look.figures.push_back(std::move(f));
  }
  // Comes last because the ground oval reaches out almost to the edge of the circle, and the rim
  // must lie over it.
  look.figures.push_back(Ring(0.96f, 0.06f, Darker(ground, 0.6f)));
  return look;
}

// The figures made smaller about the centre, for a look drawn in a box larger than itself
// (a booster in the box its effect fills).
std::vector<Figure> Shrunk(std::vector<Figure> figures, float scale) {
  // A disc's radii scale as its centre does.
  for (Figure& f : figures) {
    // Scaling about the origin moves nothing sideways, so centres and radii take the same sum and
    // need no case of their own. The list is a copy unless the caller moves it in, which lets one
    // set of figures be shrunk to several sizes.
    for (Vector2& p : f.points) p = {p.x * scale, p.y * scale};
    f.width *= scale;
  }
  return figures;
}

// Builds the whole table anew on each call. Several entries read others back with at(), which
// throws when the path isn't there yet, so a source must stand above its users. Assigning to a
// path twice silently keeps the later look, so a new path has to be unique.
std::map<std::string, SpriteLook, std::less<>> MakeNamedLooks() {
  std::map<std::string, SpriteLook, std::less<>> looks;
  const std::string bubbles = "Sprites/Bubbles/";

  // One and two colors; a pair's name lists the lower color bit first.
  for (std::size_t i = 0; i < kBubbleColors.size(); ++i) {
    // This entry is the higher color of each pair made below.
    const BubbleColor& c = kBubbleColors[i];
    looks[bubbles + std::string(c.name)] = Bubble(c.color);
    looks["Sprites/Marks/" + std::string(c.markName)] = Overlay(ColorMark(i));
    // Going only up to i makes each pair once: none for red, then "red yellow", then "red blue"
    // and "yellow blue", ten in all. The reversed names don't exist, so whoever builds such a path
    // must sort the two colors by index first.
    for (std::size_t j = 0; j < i; ++j) {
      const BubbleColor& low = kBubbleColors[j];
      // Bubble knows one color, so the pair starts as a ball of the lower color, with its rim in a
      // darker shade of that color, and gets its second color afterwards.
      SpriteLook pair = Bubble(low.color, {Line({{0.0f, -0.95f}, {0.0f, 0.95f}}, 0.07f, {1.0f, 1.0f, 1.0f, 0.8f})});
      pair.secondColor = c.color;
      looks[bubbles + std::string(low.name) + " " + std::string(c.name)] = std::move(pair);
    }
    // A pixie: its color with a white star and wings.
    looks[bubbles + "pixie/" + std::string(c.name)] =
        Bubble(c.color, {Oval({-0.42f, 0.3f}, {0.3f, 0.18f}, {1.0f, 1.0f, 1.0f, 0.7f}),
                         Oval({0.42f, 0.3f}, {0.3f, 0.18f}, {1.0f, 1.0f, 1.0f, 0.7f}),
                         Star({0.0f, -0.05f}, 0.42f, 0.18f, 5, kWhite)});
  }
  // The pixie without a color, with no wings. The first chapter's picture is made from this entry.
  looks[bubbles + "pixie"] = Bubble(Rgb(0xC8C8D8), {Star({0.0f, -0.05f}, 0.42f, 0.18f, 5, kWhite)});
  // A bird egg: a speckled egg of its color, cracked at the top, on a pale ball.
  for (const BubbleColor& c : kBubbleColors) {
    const Color shell = c.color;
    const Color speckle = Darker(c.color, 0.55f);
    looks[bubbles + "bird egg/" + std::string(c.name)] =
        Bubble(Rgb(0xF6F0E0), {Oval({0.0f, -0.08f}, {0.56f, 0.74f}, shell),
                               Oval({-0.18f, 0.2f}, {0.14f, 0.22f}, {1.0f, 1.0f, 1.0f, 0.55f}),
                               Disc({0.22f, -0.3f}, 0.09f, speckle), Disc({-0.2f, -0.45f}, 0.07f, speckle),
                               Disc({0.28f, 0.15f}, 0.06f, speckle),
                               Line({{-0.4f, 0.32f}, {-0.2f, 0.46f}, {0.0f, 0.3f}, {0.18f, 0.48f}, {0.38f, 0.34f}}, 0.07f,
                                    kWhite)});
  }

  // The fuse starts inside the ball and ends about 1.2 from its centre, with the spark beyond
  // that, so this picture spills outside the unit circle.
  looks[bubbles + "bomb"] = Bubble(Rgb(0x2A2A33), {Line({{0.35f, 0.6f}, {0.55f, 0.85f}, {0.8f, 0.9f}}, 0.12f, Rgb(0xC8A060)),
                                                    Star({0.84f, 0.92f}, 0.24f, 0.1f, 6, Rgb(0xFFB020)),
                                                    Disc({0.84f, 0.92f}, 0.08f, Rgb(0xFFF2A0))});
  // A stone: a grey ball split by dark cracks, with a chipped light edge.
  {
    // The cracks branch by sharing points: the side lines begin exactly at (-0.18, 0.12), (0.36,
    // 0.22) and (-0.32, -0.3), which are corners of other lines. Moving one of these corners means
    // moving it in each line that uses it, or the crack breaks apart.
    const Color crack = Rgb(0x3C3C40);
    looks[bubbles + "stone"] =
        Bubble(Rgb(0x8F9094), {Oval({-0.3f, 0.42f}, {0.32f, 0.2f}, Rgb(0xB4B5BA)),
                               Line({{-0.62f, 0.5f}, {-0.18f, 0.12f}, {-0.32f, -0.3f}, {0.02f, -0.72f}}, 0.11f, crack),
                               Line({{-0.18f, 0.12f}, {0.36f, 0.22f}, {0.72f, -0.12f}}, 0.11f, crack),
                               Line({{0.36f, 0.22f}, {0.28f, 0.7f}}, 0.08f, crack),
                               Line({{-0.32f, -0.3f}, {-0.72f, -0.28f}}, 0.07f, crack),
                               Disc({0.48f, -0.5f}, 0.08f, Darker(Rgb(0x8F9094), 0.7f))});
  }
  // A diamond: a cut gem, its crown lighter than its pavilion, with a sparkle.
  {
    const Color facet{1.0f, 1.0f, 1.0f, 0.85f};
    // The corners are named because crown, pavilion and outline all use them. Crown and pavilion
    // share the edge from l to r, so no gap shows between them.
    const Vector2 l{-0.62f, 0.18f}, tl{-0.34f, 0.48f}, tr{0.34f, 0.48f}, r{0.62f, 0.18f}, tip{0.0f, -0.66f};
    looks[bubbles + "diamond"] =
        Bubble(Rgb(0x1E5C9E), {Poly({l, r, tip}, Rgb(0x5FD0F5)), Poly({l, tl, tr, r}, Rgb(0xB8F0FF)),
                               Line({l, tl, tr, r, tip}, 0.05f, facet, true), Line({l, r}, 0.05f, facet),
                               Line({{-0.12f, 0.48f}, {-0.24f, 0.18f}, {0.0f, -0.66f}}, 0.04f, facet),
                               Line({{0.12f, 0.48f}, {0.24f, 0.18f}, {0.0f, -0.66f}}, 0.04f, facet),
                               Star({0.5f, 0.56f}, 0.2f, 0.06f, 4, kWhite, 0.0f)});
  }
  // A clone: the five colors round a white heart.
  {
    std::vector<Figure> slices;
    for (std::size_t i = 0; i < kBubbleColors.size(); ++i) {
      // 72 degrees is a fifth of a turn, tied to the five colors. Red covers 90 to 162, yellow 162
      // to 234, and purple ends at 450, which is 90 again.
      float from = 90.0f + 72.0f * static_cast<float>(i);
      slices.push_back(Wedge(0.72f, from, from + 72.0f, kBubbleColors[i].color));
    }
    // Added after the slices, to cover the middle where their points meet.
    slices.push_back(Disc({0.0f, 0.0f}, 0.28f, kWhite));
    looks[bubbles + "coloration"] = Bubble(Rgb(0xE8E8EE), std::move(slices));
  }
  // A cross: a white star with its row's beam glowing across it.
  looks[bubbles + "cross"] =
      Bubble(Rgb(0xF07A28), {Line({{-0.9f, 0.0f}, {0.9f, 0.0f}}, 0.36f, Rgb(0xFFE0A0, 0.55f)),
                             Line({{-0.8f, 0.0f}, {0.8f, 0.0f}}, 0.16f, kWhite), Line({{0.0f, -0.8f}, {0.0f, 0.8f}}, 0.16f, kWhite),
                             Line({{-0.55f, -0.55f}, {0.55f, 0.55f}}, 0.1f, kWhite),
                             Line({{-0.55f, 0.55f}, {0.55f, -0.55f}}, 0.1f, kWhite), Disc({0.0f, 0.0f}, 0.2f, kWhite)});
  // An eclipse: a black hole, its glowing disc swirling in.
  looks[bubbles + "eclipse"] =
      Bubble(Rgb(0x1C1030), {Ring(0.78f, 0.08f, Rgb(0x9B5CFF, 0.7f)), Line(Arc(0.66f, 10.0f, 190.0f, 12), 0.14f, Rgb(0xFFB347)),
                             Line(Arc(0.56f, 190.0f, 370.0f, 12), 0.1f, Rgb(0xC77DFF)),
                             Ring(0.47f, 0.1f, Rgb(0xFFE2A0)), Disc({0.0f, 0.0f}, 0.42f, {0.0f, 0.0f, 0.0f, 1.0f})});
  // The effects have a picture ending in the same name; the folder alone tells the two apart.
  looks[bubbles + "add step"] =
      Bubble(Rgb(0x36C2B4), {Line({{-0.45f, 0.0f}, {0.45f, 0.0f}}, 0.26f, kWhite),
                             Line({{0.0f, -0.45f}, {0.0f, 0.45f}}, 0.26f, kWhite), Ring(0.7f, 0.08f, {1.0f, 1.0f, 1.0f, 0.7f})});
  // The outer stripes are shorter than the middle one so they stay inside the rim: the end at
  // (0.7, 0.35) is only about 0.78 from the centre.
  looks[bubbles + "hive"] = Bubble(Rgb(0xF2B230), {Line({{-0.7f, 0.35f}, {0.7f, 0.35f}}, 0.1f, Rgb(0x8A5A10)),
                                                    Line({{-0.82f, 0.0f}, {0.82f, 0.0f}}, 0.1f, Rgb(0x8A5A10)),
                                                    Line({{-0.7f, -0.35f}, {0.7f, -0.35f}}, 0.1f, Rgb(0x8A5A10)),
                                                    Oval({0.0f, -0.62f}, {0.2f, 0.14f}, Rgb(0x3A2406))});
  // The two curved ribs are pieces of circles centred far off the middle, which makes them
  // shallow. The upper one is centred at y -0.75 with radius 0.9, so it peaks at 0.15; the lower
  // one is its mirror image.
  looks[bubbles + "pumpkin"] =
      Bubble(Rgb(0xF08A1C), {Line(Arc(0.9f, 60.0f, 120.0f, 6, {0.0f, -0.75f}), 0.08f, Rgb(0xA4520A)),
                             Line({{0.0f, 0.9f}, {0.0f, -0.9f}}, 0.08f, Rgb(0xA4520A)),
                             Line(Arc(0.9f, 240.0f, 300.0f, 6, {0.0f, 0.75f}), 0.08f, Rgb(0xA4520A)),
                             Poly({{-0.1f, 0.82f}, {0.1f, 0.82f}, {0.18f, 1.1f}, {0.02f, 1.1f}}, Rgb(0x3F8A24))});
  // The lower triangle is the upper one turned half round, each point with both signs changed.
  // Keep them in step when reshaping the bolt.
  looks[bubbles + "thunder"] = Bubble(Rgb(0x24306E), {Poly({{0.2f, 0.75f}, {-0.35f, -0.05f}, {0.05f, -0.05f}}, Rgb(0xFFE040)),
                                                       Poly({{-0.2f, -0.75f}, {0.35f, 0.05f}, {-0.05f, 0.05f}}, Rgb(0xFFE040)),
                                                       Poly({{-0.35f, -0.05f}, {0.35f, 0.05f}, {-0.05f, 0.05f},
                                                             {0.05f, -0.05f}},
                                                            Rgb(0xFFE040))});
  looks[bubbles + "copter"] = Bubble(Rgb(0x9AA4AE), {Line({{-0.8f, 0.62f}, {0.8f, 0.62f}}, 0.1f, kInk),
                                                      Line({{0.0f, 0.62f}, {0.0f, 0.3f}}, 0.08f, kInk),
                                                      Oval({0.0f, -0.05f}, {0.42f, 0.32f}, Rgb(0xE04848)),
                                                      Line({{0.4f, -0.05f}, {0.8f, 0.1f}}, 0.08f, kInk)});
  looks[bubbles + "bird egg"] =
      Bubble(Rgb(0xF4EBD2), {Disc({-0.35f, 0.3f}, 0.12f, Rgb(0xA07848)), Disc({0.3f, 0.45f}, 0.09f, Rgb(0xA07848)),
                             Disc({0.15f, -0.25f}, 0.14f, Rgb(0xA07848)), Disc({-0.3f, -0.45f}, 0.08f, Rgb(0xA07848))});
  // The arrow bubbles point where they shoot; the plain template points up.
  const Color arrowBlue = Rgb(0x3A78D8);
  // The slanted arrows use 120 and 60 degrees, so neighbouring directions in this set are 60
  // degrees apart.
  looks[bubbles + "arrow left"] = Bubble(arrowBlue, ArrowGlyph(180.0f));
  looks[bubbles + "arrow upper left"] = Bubble(arrowBlue, ArrowGlyph(120.0f));
  looks[bubbles + "arrow upper right"] = Bubble(arrowBlue, ArrowGlyph(60.0f));
  // The space at the end belongs to the name: this path is the arrow to the right, while the one
  // without the space points up. Trimming a path would show the wrong direction.
  looks[bubbles + "arrow "] = Bubble(arrowBlue, ArrowGlyph(0.0f));
  looks[bubbles + "arrow"] = Bubble(arrowBlue, ArrowGlyph(90.0f));
  // On the board the ball stays and only the glyph turns.
  looks[bubbles + "arrow ball"] = Bubble(arrowBlue, {Ring(0.72f, 0.05f, {1.0f, 1.0f, 1.0f, 0.35f})});
  // At rest the glyph points up, so whoever turns it has to count the angle from up, not from the
  // right as ArrowGlyph does.
  looks[bubbles + "arrow glyph"] = Overlay(ArrowGlyph(90.0f));
  // The add-step ball, for its "+N" to stand on.
  looks[bubbles + "add step ball"] = Bubble(Rgb(0x36C2B4), {Ring(0.72f, 0.07f, {1.0f, 1.0f, 1.0f, 0.6f})});
  // A colourless bubble's burst: white rays and a ring, tinted by the type.
  {
    std::vector<Figure> burst{Star({0.0f, 0.0f}, 1.0f, 0.45f, 8, {1.0f, 1.0f, 1.0f, 0.9f}, 0.0f),
                              Ring(0.62f, 0.12f, kWhite), Disc({0.0f, 0.0f}, 0.3f, kWhite)};
    looks["Sprites/Effects/type burst"] = Overlay(std::move(burst));
  }

  // State overlays, laid over the bubble; white parts take the tint their controller gives.
  const std::string states = "Sprites/States/";
  // The ticks run from 0.62 to 1.02, evenly across the ring at 0.82, which makes the picture a
  // cross-hair.
  looks[states + "snipe"] = Overlay({Ring(0.82f, 0.12f, kWhite), Line({{0.0f, 0.62f}, {0.0f, 1.02f}}, 0.1f, kWhite),
                                     Line({{0.0f, -0.62f}, {0.0f, -1.02f}}, 0.1f, kWhite),
                                     Line({{0.62f, 0.0f}, {1.02f, 0.0f}}, 0.1f, kWhite),
                                     Line({{-0.62f, 0.0f}, {-1.02f, 0.0f}}, 0.1f, kWhite)});
  looks[states + "snipe hint"] = Overlay({Ring(0.5f, 0.08f, kWhite), Disc({0.0f, 0.0f}, 0.1f, kWhite)});
  {
    const Color silk{1.0f, 1.0f, 1.0f, 0.85f};
    std::vector<Figure> web;
    // Each line runs through the centre from one side to the other, so four lines at 22.5, 67.5,
    // 112.5 and 157.5 degrees give eight spokes.
    for (int i = 0; i < 4; ++i) {
      float a = 22.5f + 45.0f * static_cast<float>(i);
      web.push_back(Line({Polar(1.0f, a), Polar(1.0f, a + 180.0f)}, 0.05f, silk));
    }
    for (float r : {0.35f, 0.7f}) {
      std::vector<Vector2> octagon;
      // The corners use the spokes' own angles, so each octagon is tied to the spokes exactly
      // where it bends.
      for (int i = 0; i < 8; ++i) octagon.push_back(Polar(r, 22.5f + 45.0f * static_cast<float>(i)));
      web.push_back(Line(std::move(octagon), 0.05f, silk, true));
    }
    looks[states + "cobweb"] = Overlay(std::move(web));
    // One edge piece reaches right, towards its neighbour; each piece is turned to its own.
    looks[states + "cobweb edge"] = Overlay({Line({{0.55f, 0.0f}, {1.05f, 0.0f}}, 0.06f, silk),
                                             Line({{0.8f, -0.22f}, {0.8f, 0.22f}}, 0.05f, silk)});
  }
  {
    const Color frost{1.0f, 1.0f, 1.0f, 0.95f};
    std::vector<Figure> ice{Disc({0.0f, 0.0f}, 1.0f, Rgb(0xBFE8FF, 0.55f))};
    // Three full-width lines at 90, 150 and 210 degrees make the six arms of the snow crystal.
    for (int i = 0; i < 3; ++i) {
      float a = 90.0f + 60.0f * static_cast<float>(i);
      ice.push_back(Line({Polar(0.75f, a), Polar(0.75f, a + 180.0f)}, 0.08f, frost));
    }
    for (int i = 0; i < 6; ++i) {
      float a = 90.0f + 60.0f * static_cast<float>(i);
      Vector2 base = Polar(0.45f, a);
      // The two side points are measured from the base on the arm, not from the middle, so each
      // barb is a small V opening outwards. On the upper arm the base is (0, 0.45) and the ends
      // lie at about (-0.14, 0.62) and (0.14, 0.62).
      ice.push_back(Line({Polar(0.22f, a + 40.0f, base), base, Polar(0.22f, a - 40.0f, base)}, 0.06f, frost));
    }
    looks[states + "freeze"] = Overlay(std::move(ice));
  }
  {
    const Color slime = Rgb(0x8ED436, 0.9f);
    // The first point lies inside the cap and serves as the middle of a fan, as in Star. The rest
    // goes round the outer arc from right to left and comes back along the ragged lower edge.
    std::vector<Vector2> cap{{0.0f, 0.55f}};
    std::vector<Vector2> outer = Arc(1.02f, 15.0f, 165.0f, 16);
    cap.insert(cap.end(), outer.begin(), outer.end());
    cap.push_back({-0.7f, 0.3f});
    cap.push_back({0.0f, 0.42f});
    cap.push_back({0.7f, 0.3f});
    // Repeats the first arc point to close the outline. The arc is still whole here, because
    // insert copied its points.
    cap.push_back(outer.front());
    looks[states + "mucus"] = Overlay({Poly(std::move(cap), slime), Line({{-0.55f, 0.35f}, {-0.55f, -0.1f}}, 0.14f, slime),
                                       Disc({-0.55f, -0.12f}, 0.11f, slime), Line({{0.1f, 0.4f}, {0.1f, -0.35f}}, 0.14f, slime),
                                       Disc({0.1f, -0.38f}, 0.11f, slime), Line({{0.6f, 0.3f}, {0.6f, 0.05f}}, 0.12f, slime),
                                       Disc({0.6f, 0.03f}, 0.09f, slime)});
  }
  {
    const Color wing = Rgb(0x3A2A4A);
    // The right wing and ear list the mirrored points in reverse order. Mirroring flips the
    // direction in which an outline runs, and the reversal gives both sides the same one again.
    looks[states + "bat"] = Overlay({Poly({{-0.2f, 0.05f}, {-1.05f, 0.55f}, {-0.95f, 0.05f}, {-0.75f, 0.2f}, {-0.6f, -0.05f},
                                           {-0.4f, 0.1f}, {-0.25f, -0.15f}},
                                          wing),
                                     Poly({{0.2f, 0.05f}, {0.25f, -0.15f}, {0.4f, 0.1f}, {0.6f, -0.05f}, {0.75f, 0.2f},
                                           {0.95f, 0.05f}, {1.05f, 0.55f}},
                                          wing),
                                     Oval({0.0f, 0.0f}, {0.26f, 0.3f}, wing),
                                     Poly({{-0.2f, 0.18f}, {-0.16f, 0.45f}, {-0.06f, 0.26f}}, wing),
                                     Poly({{0.2f, 0.18f}, {0.06f, 0.26f}, {0.16f, 0.45f}}, wing),
                                     Disc({-0.09f, 0.08f}, 0.05f, Rgb(0xFFE060)), Disc({0.09f, 0.08f}, 0.05f, Rgb(0xFFE060))});
  }
  {
    const Color shell = Rgb(0x7D8A6A);
    const Color seam = Rgb(0x414A36);
    // Closed: two halves meet over the bubble. Open: only their rims show at the sides.
    std::vector<Vector2> left{{0.0f, 0.0f}};
    // Half a circle on each side, fanned from the centre. Both halves end on the upright line
    // through the middle, where the seam is drawn over their joint.
    std::vector<Vector2> leftArc = Arc(1.02f, 90.0f, 270.0f, 16);
    left.insert(left.end(), leftArc.begin(), leftArc.end());
    std::vector<Vector2> right{{0.0f, 0.0f}};
    std::vector<Vector2> rightArc = Arc(1.02f, -90.0f, 90.0f, 16);
    right.insert(right.end(), rightArc.begin(), rightArc.end());
    looks[states + "golem closed"] =
        Overlay({Poly(std::move(left), shell), Poly(std::move(right), shell), Line({{0.0f, 1.0f}, {0.0f, -1.0f}}, 0.1f, seam),
                 Line({{-0.6f, 0.4f}, {-0.3f, 0.1f}, {-0.5f, -0.3f}}, 0.07f, seam),
                 Line({{0.55f, -0.5f}, {0.3f, -0.1f}, {0.5f, 0.3f}}, 0.07f, seam)});
    std::vector<Vector2> leftRim = Arc(1.02f, 100.0f, 260.0f, 12);
    // The inner arc runs back from 260 to 100, so the joined points go out along one edge and home
    // along the other. Run the same way as the outer arc, the closed line would cut across itself.
    // The shifted centre brings this arc to -0.92 at the side, only 0.1 from the outer one, so
    // there the two 0.12 strokes merge into one thick rim.
    std::vector<Vector2> leftInner = Arc(0.8f, 260.0f, 100.0f, 12, {-0.12f, 0.0f});
    leftRim.insert(leftRim.end(), leftInner.begin(), leftInner.end());
    std::vector<Vector2> rightRim = Arc(1.02f, -80.0f, 80.0f, 12);
    std::vector<Vector2> rightInner = Arc(0.8f, 80.0f, -80.0f, 12, {0.12f, 0.0f});
    rightRim.insert(rightRim.end(), rightInner.begin(), rightInner.end());
    looks[states + "golem open"] = Overlay({Line(std::move(leftRim), 0.12f, shell, true),
                                            Line(std::move(rightRim), 0.12f, shell, true)});
  }
  looks[states + "water"] = Overlay({Disc({0.0f, 0.0f}, 1.08f, Rgb(0x9FE2FF, 0.3f)), Ring(1.05f, 0.1f, Rgb(0xD8F4FF, 0.9f)),
                                     Line(Arc(0.82f, 105.0f, 160.0f, 8), 0.1f, {1.0f, 1.0f, 1.0f, 0.85f})});
  {
    const Color stem = Rgb(0x2E8A2A);
    const Color leaf = Rgb(0x5CC040);
    std::vector<Vector2> strand;
    for (int i = 0; i <= 12; ++i) {
      // Runs from -1 to 1 in 13 points along the diagonal, with three sine waves laid on it. Four
      // steps make one wave, so points fall exactly on crests, crossings and troughs: i = 6 gives
      // (0, 0), i = 7 the crest at (0.15, 0.33), i = 9 the trough at (0.45, 0.27). Another step
      // count should stay a multiple of 12 to keep the full height.
      float t = -1.0f + 2.0f * static_cast<float>(i) / 12.0f;
      strand.push_back({t * 0.9f, t * 0.9f + 0.18f * std::sin(t * 3.0f * std::numbers::pi_v<float>)});
    }
    // The line takes a copy of the strand, which is what lets the strand be mirrored in place
    // below without bending this one.
    std::vector<Figure> vine{Line(strand, 0.12f, stem), Oval({-0.35f, -0.05f}, {0.16f, 0.09f}, leaf),
                             Oval({0.4f, 0.55f}, {0.16f, 0.09f}, leaf)};
    // Stored as a copy, because the same list goes on to become the dual vine.
    looks[states + "vine"] = Overlay(vine);
    // Mirrors the strand left to right, so the second one crosses the first in the middle.
    for (Vector2& p : strand) p.x = -p.x;
    vine.push_back(Line(strand, 0.12f, stem));
    vine.push_back(Oval({-0.45f, 0.4f}, {0.16f, 0.09f}, leaf));
    vine.push_back(Oval({0.35f, -0.5f}, {0.16f, 0.09f}, leaf));
    looks[states + "dual vine"] = Overlay(std::move(vine));
  }

  // Effects and creatures; white parts take the color their user gives.
  const std::string effects = "Sprites/Effects/";
  {
    std::vector<Figure> burst{Ring(0.6f, 0.14f, kWhite)};
    // Eight short rays, 45 degrees apart, starting at 0.75 so that they stand clear of the ring.
    for (int i = 0; i < 8; ++i) {
      float a = 45.0f * static_cast<float>(i);
      burst.push_back(Line({Polar(0.75f, a), Polar(1.0f, a)}, 0.12f, kWhite));
    }
    looks[effects + "color match"] = Overlay(std::move(burst));
  }
  // A granted step: a gold star with a "+1" on it.
  looks[effects + "add step"] = Overlay({Star({0.0f, 0.0f}, 1.0f, 0.5f, 5, Rgb(0xFFC83A)),
                                         Line({{-0.45f, 0.0f}, {-0.05f, 0.0f}}, 0.14f, kWhite),
                                         Line({{-0.25f, -0.2f}, {-0.25f, 0.2f}}, 0.14f, kWhite),
                                         Line({{0.2f, 0.15f}, {0.3f, 0.25f}, {0.3f, -0.28f}}, 0.14f, kWhite)});
  // The bee's needle points down its own axis, at the target.
  looks[effects + "needle"] = Overlay({Poly({{-0.12f, 0.5f}, {0.12f, 0.5f}, {0.0f, -0.6f}}, Rgb(0x2A2A33)),
                                       Line({{0.0f, 0.5f}, {0.0f, -0.2f}}, 0.05f, {1.0f, 1.0f, 1.0f, 0.6f})});
  // A hive bursting: honey drops and comb bits flung out.
  {
    std::vector<Figure> honey{Ring(0.55f, 0.12f, Rgb(0xF2B230))};
    for (int i = 0; i < 6; ++i) {
      // Drops sit at 30, 90, 150 and so on, and the comb bits 30 degrees further on, so the two
      // kinds alternate round the ring.
      const float a = 30.0f + 60.0f * static_cast<float>(i);
      honey.push_back(Disc(Polar(0.85f, a), 0.14f, Rgb(0xF7C948)));
      honey.push_back(Line({Polar(0.6f, a + 30.0f), Polar(0.95f, a + 30.0f)}, 0.1f, Rgb(0x8A5A10)));
    }
    looks[effects + "hive break"] = Overlay(std::move(honey));
  }
  // The small star is turned by half the 90 degrees between tips, so its tips fall into the
  // notches of the large one.
  looks[effects + "bird rescue"] = Overlay({Star({0.0f, 0.0f}, 1.0f, 0.35f, 4, Rgb(0xFFF0A0), 0.0f),
                                            Star({0.0f, 0.0f}, 0.6f, 0.2f, 4, kWhite, 45.0f)});
  // A segment runs the width of its box.
  looks[effects + "lightning"] =
      Overlay({Line({{-1.0f, 0.0f}, {-0.55f, 0.5f}, {-0.1f, -0.45f}, {0.35f, 0.5f}, {0.75f, -0.35f}, {1.0f, 0.0f}}, 0.35f,
                    Rgb(0xFFF6A0)),
               Line({{-1.0f, 0.0f}, {-0.55f, 0.5f}, {-0.1f, -0.45f}, {0.35f, 0.5f}, {0.75f, -0.35f}, {1.0f, 0.0f}}, 0.14f,
                    kWhite)});
  // The booster preview on a bubble its aim would take.
  looks[bubbles + "preview hint"] =
      Overlay({Disc({0.0f, 0.0f}, 0.95f, {1.0f, 1.0f, 1.0f, 0.35f}), Ring(0.9f, 0.1f, kWhite)});
  looks[effects + "pixie trail"] = Overlay({Disc({0.0f, 0.0f}, 0.8f, {1.0f, 1.0f, 1.0f, 0.35f}),
                                            Star({0.0f, 0.0f}, 0.7f, 0.25f, 4, kWhite, 0.0f)});
  // The stage around the board: the aim's target cursor, the shooter's circle, the tutorial.
  const std::string stage = "Sprites/Stage/";
  looks[stage + "cursor"] = Overlay({Ring(0.88f, 0.1f, kWhite), Disc({0.0f, 0.0f}, 0.16f, kWhite)});
  looks[stage + "shooter ring"] = Overlay({Ring(0.97f, 0.05f, {1.0f, 1.0f, 1.0f, 0.45f})});
  // The Soar levels' sky over row 0 and the clouds the dragon flies into.
  looks[stage + "soar shield"] = Overlay({Poly({{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}},
                                               Rgb(0x9ED8F5, 0.35f))});
  {
    std::vector<Figure> clouds;
    for (int i = 0; i < 9; ++i) {
      // Nine puffs from -0.9 to 0.9. They stand 0.225 apart and are 0.32 wide, so neighbours
      // overlap and no gap shows in the line.
      const float x = -0.9f + 0.225f * static_cast<float>(i);
      clouds.push_back(Oval({x, (i % 2 == 0) ? 0.0f : 0.2f}, {0.16f, 0.75f}, {1.0f, 1.0f, 1.0f, 0.9f}));
    }
    looks[stage + "cloud line"] = Overlay(std::move(clouds));
  }
  // An arrow pointing straight up; its shaft runs slightly into the head so the two join.
  looks[stage + "tutorial"] = Overlay({Poly({{0.0f, 1.0f}, {-0.45f, 0.45f}, {0.45f, 0.45f}}, kWhite),
                                       Line({{0.0f, 0.5f}, {0.0f, -0.9f}}, 0.22f, kWhite)});
  // The in-level boosters as they stand on the shooter, each drawn in the box its effect
  // fills, and their effects. Their buttons and popups show each on a ball, as the interface
  // draws drawn looks.
  {
    const std::string props = "Sprites/Props/";
    const Color propBall = Rgb(0x30407A);
    const Color flame = Rgb(0xFFB020);
    // Flame and fins come before the hull and the hull before the window, as each later part
    // covers the inner edges of the earlier ones.
    looks[stage + "rocket"] = Overlay({Poly({{-0.16f, -0.62f}, {-0.05f, -0.98f}, {0.05f, -0.98f}, {0.16f, -0.62f}}, flame),
                                       Poly({{-0.22f, -0.3f}, {-0.42f, -0.7f}, {-0.22f, -0.6f}}, Rgb(0x2E5FB8)),
                                       Poly({{0.22f, -0.3f}, {0.22f, -0.6f}, {0.42f, -0.7f}}, Rgb(0x2E5FB8)),
                                       Poly({{-0.22f, -0.62f}, {0.22f, -0.62f}, {0.22f, 0.45f}, {-0.22f, 0.45f}}, Rgb(0xF2F2F5)),
                                       Poly({{-0.22f, 0.45f}, {0.22f, 0.45f}, {0.0f, 0.95f}}, Rgb(0xE0402E)),
                                       Disc({0.0f, 0.1f}, 0.1f, Rgb(0x5FD0F5)), Ring(0.1f, 0.04f, Rgb(0x2E5FB8), {0.0f, 0.1f})});
    // Kept constant and drawn at full size, since it is shrunk twice from here: to 0.58 for the
    // stage and to 0.8 for the ball.
    const std::vector<Figure> missile{
        Poly({{-0.2f, -0.55f}, {-0.5f, -0.9f}, {-0.2f, -0.85f}}, Rgb(0xC03A2A)),
        Poly({{0.2f, -0.55f}, {0.2f, -0.85f}, {0.5f, -0.9f}}, Rgb(0xC03A2A)),
        Oval({0.0f, -0.05f}, {0.28f, 0.8f}, Rgb(0x7C8794)), Poly({{-0.22f, 0.45f}, {0.22f, 0.45f}, {0.0f, 0.95f}}, Rgb(0xC03A2A)),
        Line({{-0.26f, -0.35f}, {0.26f, -0.35f}}, 0.08f, Rgb(0xFFD24A)), Disc({0.0f, -0.98f}, 0.12f, flame)};
    // Reads the stage rocket back from the map, so that entry has to be made first. Its figures
    // are copied, and at 0.8 the tip at 0.95 comes to 0.76, inside the ball's rim.
    looks[props + "rocket"] = Bubble(propBall, Shrunk(looks.at(stage + "rocket").figures, 0.8f));
    looks[stage + "missile"] = Overlay(Shrunk(missile, 0.58f));
    looks[props + "missile"] = Bubble(propBall, Shrunk(missile, 0.8f));
    std::vector<Figure> tnt;
    // Three sticks by their centre lines, each reaching 0.22 to both sides. That leaves a sliver
    // of 0.01 between them, so they read as separate sticks.
    for (float x : {-0.45f, 0.0f, 0.45f}) {
      tnt.push_back(Poly({{x - 0.22f, -0.75f}, {x + 0.22f, -0.75f}, {x + 0.22f, 0.55f}, {x - 0.22f, 0.55f}}, Rgb(0xD8342A)));
      tnt.push_back(Line({{x - 0.22f, 0.55f}, {x + 0.22f, 0.55f}}, 0.08f, Rgb(0x8A1C14)));
    }
    // Added after the sticks so that the band lies across them.
    tnt.push_back(Line({{-0.7f, -0.15f}, {0.7f, -0.15f}}, 0.16f, Rgb(0x3A2A1A)));
    tnt.push_back(Line({{0.0f, 0.55f}, {0.15f, 0.8f}, {0.35f, 0.85f}}, 0.07f, Rgb(0xC8A060)));
    tnt.push_back(Star({0.38f, 0.88f}, 0.2f, 0.08f, 6, flame));
    // The copy has to come before the line below, which moves the list away and leaves nothing to
    // rely on in it.
    looks[stage + "bang"] = Overlay(Shrunk(tnt, 0.3f));
    looks[props + "bang"] = Bubble(propBall, Shrunk(std::move(tnt), 0.7f));
    std::vector<Figure> rainbow{Disc({0.0f, 0.0f}, 0.95f, kWhite)};
    for (std::size_t i = 0; i < kBubbleColors.size(); ++i) {
      // The radii fall by 0.13 per color, from 0.82 for red to 0.30 for purple. A step slightly
      // larger than the line width of 0.12 keeps the bands from overlapping.
      rainbow.push_back(Line(Arc(0.82f - 0.13f * static_cast<float>(i), 20.0f, 160.0f, 12, {0.0f, -0.3f}), 0.12f,
                             kBubbleColors[i].color));
    }
    rainbow.push_back(Star({0.0f, -0.35f}, 0.3f, 0.12f, 5, Rgb(0xFFD24A)));
    rainbow.push_back(Ring(0.95f, 0.06f, Rgb(0xB0B4C8)));
    looks[stage + "rainbow"] = Overlay(Shrunk(rainbow, 0.55f));
    looks[props + "rainbow"] = Bubble(propBall, Shrunk(std::move(rainbow), 0.85f));
    // Goes from the largest shape to the smallest; in another order the big star would hide the
    // brighter core.
    looks[stage + "missile explo"] = Overlay({Star({0.0f, 0.0f}, 1.0f, 0.55f, 10, Rgb(0xFF8A20, 0.9f)),
                                              Star({0.0f, 0.0f}, 0.7f, 0.4f, 10, Rgb(0xFFD24A), 18.0f),
                                              Line({{-1.0f, 0.0f}, {1.0f, 0.0f}}, 0.12f, {1.0f, 1.0f, 1.0f, 0.8f}),
                                              Disc({0.0f, 0.0f}, 0.3f, kWhite)});
    looks[stage + "bang explo"] = Overlay({Disc({0.0f, 0.0f}, 1.0f, Rgb(0xFF6A20, 0.35f)),
                                           Star({0.0f, 0.0f}, 0.95f, 0.5f, 12, Rgb(0xFF8A20, 0.85f)),
                                           Star({0.0f, 0.0f}, 0.62f, 0.32f, 8, Rgb(0xFFD24A), 22.5f),
                                           Disc({0.0f, 0.0f}, 0.22f, kWhite)});
    std::vector<Figure> burst;
    for (std::size_t i = 0; i < kBubbleColors.size(); ++i) {
      // Rings at 0.95, 0.79, 0.63, 0.47 and 0.31. The star below, 0.3 at its tips, fits the hole
      // in the last one, so another color would run into it.
      burst.push_back(Ring(0.95f - 0.16f * static_cast<float>(i), 0.1f, kBubbleColors[i].color));
    }
    burst.push_back(Star({0.0f, 0.0f}, 0.3f, 0.12f, 5, kWhite));
    looks[stage + "rainbow explo"] = Overlay(std::move(burst));
  }
  const std::string creatures = "Sprites/Creatures/";
  // The bee faces right.
  looks[creatures + "bee"] = Overlay({Oval({-0.15f, 0.45f}, {0.3f, 0.22f}, {1.0f, 1.0f, 1.0f, 0.75f}),
                                      Oval({0.0f, 0.0f}, {0.7f, 0.45f}, Rgb(0xF5C21B)),
                                      Line({{-0.25f, -0.4f}, {-0.25f, 0.4f}}, 0.14f, kInk),
                                      Line({{0.1f, -0.44f}, {0.1f, 0.44f}}, 0.14f, kInk),
                                      Poly({{-0.68f, 0.0f}, {-0.95f, 0.08f}, {-0.95f, -0.08f}}, kInk),
                                      Disc({0.45f, 0.12f}, 0.08f, kInk)});
  // The dragon of the Soar levels, facing up the board: wings, body, head with its eyes.
  looks[creatures + "dragon"] = Overlay({Poly({{-0.2f, 0.05f}, {-0.95f, 0.45f}, {-0.7f, -0.25f}}, Rgb(0x2E9E6A)),
                                         Poly({{0.2f, 0.05f}, {0.7f, -0.25f}, {0.95f, 0.45f}}, Rgb(0x2E9E6A)),
                                         Oval({0.0f, -0.2f}, {0.38f, 0.62f}, Rgb(0x46C784)),
                                         Poly({{-0.12f, -0.75f}, {0.12f, -0.75f}, {0.0f, -1.0f}}, Rgb(0x2E9E6A)),
                                         Disc({0.0f, 0.5f}, 0.34f, Rgb(0x46C784)),
                                         Poly({{-0.22f, 0.72f}, {-0.32f, 0.98f}, {-0.08f, 0.8f}}, Rgb(0xF2E2A0)),
                                         Poly({{0.22f, 0.72f}, {0.08f, 0.8f}, {0.32f, 0.98f}}, Rgb(0xF2E2A0)),
                                         Disc({-0.13f, 0.55f}, 0.07f, kInk), Disc({0.13f, 0.55f}, 0.07f, kInk)});
  // A bird, white for its color's tint, facing right.
  looks[creatures + "bird"] = Overlay({Oval({-0.05f, -0.05f}, {0.7f, 0.55f}, kWhite),
                                       Poly({{0.62f, 0.15f}, {1.0f, 0.0f}, {0.62f, -0.1f}}, Rgb(0xFFA020)),
                                       Oval({-0.2f, -0.05f}, {0.35f, 0.22f}, {0.8f, 0.8f, 0.8f, 1.0f}),
                                       Disc({0.35f, 0.22f}, 0.09f, kInk)});

  // The bosses: a horned ball of its own color with eyes and a jagged grin; each index adds
  // its mark (a crown, a third eye, spikes) so the three read apart. Beaten, each greys and
  // shows crossed eyes and a flat mouth.
  {
    const Color horn = Rgb(0xE8D8B0);
    // Makes one boss in either state. The mark is taken by value because it is needed twice for
    // each boss, alive and beaten, and the figures are moved out of the local copy.
    auto face = [&](Color body, std::vector<Figure> mark, bool dead) {
      std::vector<Figure> figures{Poly({{-0.62f, 0.5f}, {-0.85f, 1.0f}, {-0.35f, 0.72f}}, horn),
                                  Poly({{0.62f, 0.5f}, {0.35f, 0.72f}, {0.85f, 1.0f}}, horn)};
      if (dead) {
        // Each crossed eye is two strokes about x, centred at height 0.17, where the open eye
        // would be: for -0.32 they span -0.46 to -0.18.
        for (const float x : {-0.32f, 0.32f}) {
          figures.push_back(Line({{x - 0.14f, 0.3f}, {x + 0.14f, 0.04f}}, 0.08f, kInk));
          figures.push_back(Line({{x - 0.14f, 0.04f}, {x + 0.14f, 0.3f}}, 0.08f, kInk));
        }
        figures.push_back(Line({{-0.4f, -0.4f}, {0.4f, -0.4f}}, 0.09f, kInk));
      } else {
        figures.push_back(Oval({-0.32f, 0.18f}, {0.2f, 0.16f}, kWhite));
        figures.push_back(Oval({0.32f, 0.18f}, {0.2f, 0.16f}, kWhite));
        figures.push_back(Disc({-0.28f, 0.15f}, 0.08f, kInk));
        figures.push_back(Disc({0.28f, 0.15f}, 0.08f, kInk));
        figures.push_back(Line({{-0.45f, -0.35f}, {-0.2f, -0.48f}, {0.0f, -0.36f}, {0.2f, -0.48f}, {0.45f, -0.35f}},
                               0.09f, kInk));
      }
      // The mark goes on last, over horns and face.
      for (Figure& f : mark) figures.push_back(std::move(f));
      const Color grey{0.45f, 0.45f, 0.5f, 1.0f};
      // Grey replaces the body color, and the rim follows because Bubble derives it from that
      // color. Horns and mark keep their own colors, so a beaten boss can still be told from the
      // others.
      return Bubble(dead ? grey : body, std::move(figures));
    };
    std::vector<Figure> spikes;
    for (int i = 0; i < 5; ++i) {
      // The spikes stand at 200, 235, 270, 305 and 340 degrees, evenly about the bottom of the
      // ball.
      const float a = 200.0f + 35.0f * static_cast<float>(i);
      spikes.push_back(Poly({Polar(0.78f, a - 8.0f), Polar(1.0f, a), Polar(0.78f, a + 8.0f)}, horn));
    }
    const std::pair<Color, std::vector<Figure>> bosses[] = {
        {Rgb(0x5B2A86), {Star({0.0f, 0.62f}, 0.26f, 0.12f, 5, Rgb(0xFFC83A))}},
        {Rgb(0x1E6B52), {Oval({0.0f, 0.52f}, {0.16f, 0.13f}, kWhite), Disc({0.0f, 0.5f}, 0.07f, kInk)}},
        {Rgb(0x9C2630), spikes},
    };
    for (std::size_t i = 0; i < std::size(bosses); ++i) {
      // The names count from one: the first entry becomes "boss 1" and "boss 1 dead". Adding a row
      // to the table is enough to get both pictures of a new boss.
      const std::string name = creatures + "boss " + std::to_string(i + 1);
      looks[name] = face(bosses[i].first, bosses[i].second, false);
      looks[name + " dead"] = face(bosses[i].first, bosses[i].second, true);
    }
  }
  // The boss's bullet, a dark orb with a hot core; the hit that flies back to it, a gold spark.
  looks[effects + "boss bullet"] = Overlay({Disc({0.0f, 0.0f}, 0.9f, Rgb(0x3A1450)), Disc({0.0f, 0.0f}, 0.5f, Rgb(0xD9479A)),
                                            Disc({-0.15f, 0.15f}, 0.18f, kWhite)});
  // Six tips are 60 degrees apart and the large star starts at 90, so a turn of 60 puts the white
  // tips halfway between the gold ones.
  looks[effects + "boss hit"] = Overlay({Star({0.0f, 0.0f}, 1.0f, 0.4f, 6, Rgb(0xFFC83A)),
                                         Star({0.0f, 0.0f}, 0.5f, 0.2f, 6, kWhite, 60.0f)});

  // The guides show the board's bubbles by the board's own paths. What the board lays over a
  // bubble is shown as that overlay on a ball, so the picture reads as a bubble too.
  const std::string guides = "Sprites/Guides/";
  // Each row gives the guide's name, the path of the overlay to reuse and the ball's color by its
  // index in kBubbleColors. The overlays must already be in the map.
  const std::pair<const char*, std::pair<std::string, Color>> overlaid[] = {
      {"cobweb", {states + "cobweb", kBubbleColors[4].color}},   {"bat", {states + "bat", kBubbleColors[1].color}},
      {"golem", {states + "golem closed", kBubbleColors[3].color}}, {"freeze", {states + "freeze", kBubbleColors[2].color}},
      {"vine", {states + "vine", kBubbleColors[0].color}},
  };
  // The figures are copied, so the guide shows the overlay as it is at this moment. Adding entries
  // while reading others is fine, because a std::map doesn't move its elements.
  for (const auto& [name, from] : overlaid) looks[guides + name] = Bubble(from.second, looks.at(from.first).figures);
  // A freed bird, and the boss the boss levels bring.
  looks[guides + "bird"] = Bubble(Rgb(0x8FD3F4), looks.at(creatures + "bird").figures);
  // Repeats the living boss's face without any mark, because the lambda that draws it exists only
  // inside its own block. A change to the face there has to be made here as well.
  looks[guides + "boss"] = Bubble(Rgb(0x5B2A86), {Poly({{-0.62f, 0.5f}, {-0.85f, 1.0f}, {-0.35f, 0.72f}}, Rgb(0xE8D8B0)),
                                                  Poly({{0.62f, 0.5f}, {0.35f, 0.72f}, {0.85f, 1.0f}}, Rgb(0xE8D8B0)),
                                                  Oval({-0.32f, 0.18f}, {0.2f, 0.16f}, kWhite),
                                                  Oval({0.32f, 0.18f}, {0.2f, 0.16f}, kWhite),
                                                  Disc({-0.28f, 0.15f}, 0.08f, kInk), Disc({0.28f, 0.15f}, 0.08f, kInk),
                                                  Line({{-0.45f, -0.35f}, {-0.2f, -0.48f}, {0.0f, -0.36f}, {0.2f, -0.48f},
                                                        {0.45f, -0.35f}},
                                                       0.09f, kInk)});
  // The chapters, each pictured by the bubble it is known for; the gallery's cards and the
  // chapter-unlock card show them.
  const std::pair<std::string, std::pair<Color, Color>> chapters[] = {
      {bubbles + "pixie", {Rgb(0x9ED8F5), Rgb(0x6FBF5A)}},  {bubbles + "stone", {Rgb(0xB9C4E8), Rgb(0x8A7F72)}},
      {bubbles + "arrow", {Rgb(0xF5D9A8), Rgb(0xC99A55)}},  {guides + "vine", {Rgb(0xA8D8B0), Rgb(0x4E8A4A)}},
      {guides + "freeze", {Rgb(0xDDEBF7), Rgb(0xF4F8FC)}},
  };
  // The position in the table is the chapter number less one, so the first row, the pixie, becomes
  // "Sprites/chapter1". New chapters go at the end, or the later ones are renumbered.
  for (std::size_t i = 0; i < std::size(chapters); ++i) {
    const auto& [from, colors] = chapters[i];
    looks["Sprites/chapter" + std::to_string(i + 1)] = ChapterPicture(looks.at(from), colors.first, colors.second);
  }

  // The settings' icons: the setting's glyph on a green ball when on, on a grey one struck
  // through when off.
  const std::string settings = "Sprites/Settings/";
  // The glyphs are kept without a ball, so that both states can be made from one drawing.
  const std::pair<const char*, std::vector<Figure>> glyphs[] = {
      {"music",
       {Disc({-0.18f, -0.3f}, 0.2f, kWhite), Line({{0.0f, -0.3f}, {0.0f, 0.5f}}, 0.11f, kWhite),
        Line({{0.0f, 0.5f}, {0.32f, 0.3f}}, 0.11f, kWhite)}},
      {"sound",
       {Poly({{-0.5f, -0.17f}, {-0.25f, -0.17f}, {-0.25f, 0.17f}, {-0.5f, 0.17f}}, kWhite),
        Poly({{-0.25f, 0.17f}, {0.05f, 0.45f}, {0.05f, -0.45f}, {-0.25f, -0.17f}}, kWhite),
        Line(Arc(0.3f, -40.0f, 40.0f, 8, {0.1f, 0.0f}), 0.08f, kWhite)}},
      {"vibration",
       {Line({{-0.2f, -0.42f}, {0.2f, -0.42f}, {0.2f, 0.42f}, {-0.2f, 0.42f}}, 0.1f, kWhite, true),
        Line({{-0.42f, -0.22f}, {-0.33f, -0.11f}, {-0.42f, 0.0f}, {-0.33f, 0.11f}, {-0.42f, 0.22f}}, 0.06f, kWhite),
        Line({{0.42f, -0.22f}, {0.33f, -0.11f}, {0.42f, 0.0f}, {0.33f, 0.11f}, {0.42f, 0.22f}}, 0.06f, kWhite)}},
  };
  for (const auto& [name, glyph] : glyphs) {
    looks[settings + name + " on"] = Bubble(Rgb(0x41B84B), glyph);
    // A copy, as the table is constant; the red stroke goes on after the glyph so that it crosses
    // over it.
    std::vector<Figure> struck = glyph;
    struck.push_back(Line({{-0.62f, -0.62f}, {0.62f, 0.62f}}, 0.13f, Rgb(0xEE4432)));
    looks[settings + name + " off"] = Bubble(Rgb(0x6A6F80), std::move(struck));
  }
  return looks;
}

} // namespace

// Until this has run, none of the paths above has a drawn look registered.
void RegisterSpriteLooks() {
  // The map is a temporary that lives until the loop ends and nobody else holds it, so each look
  // can be moved out rather than copied. The path is the map's key and stays constant.
  for (auto& [path, look] : MakeNamedLooks()) engine::SpriteLook::RegisterNamed(path, std::move(look));
}

// Adds a new renderer on each call, without looking for one already on the object, and returns it
// for further settings. The object is used unchecked, so it must not be null.
engine::SpriteRenderer* AddSlicedSprite(engine::GameObject* object, const std::string& sprite, engine::Vector2 size,
                                        int order) {
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite);
  renderer->SetDrawMode(engine::SpriteDrawMode::Sliced);
  renderer->SetSize(size);
  renderer->SetSortingOrder(order);
  return renderer;
}

} // namespace app
