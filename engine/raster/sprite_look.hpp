#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.hpp"

namespace engine {

// How a sprite path is drawn: sprites have no images. A path can have a drawn look of its own,
// registered at start-up; for any other path the words in it pick a shaded shape and a base
// colour ("Bubble/red" is a red ball, "Board/wall" a grey rectangle).
struct SpriteLook {
  // None draws only the figures (overlays and marks laid over a bubble).
  enum class Shape { Circle, Rectangle, Triangle, None };
  // For UI images: "round" paths get rounded corners, "circle" paths become ellipses.
  enum class PanelShape { Rectangle, Rounded, Circle };

  // One piece of a mark drawn over the shape, in the sprite's own box: x and y from -1 to 1,
  // y up, so it turns, flips and scales with the sprite.
  struct Figure {
    enum class Kind { Polygon, Line, Disc };
    Kind kind = Kind::Polygon;
    // Polygon: corners, each seen from the first (convex, or a fan about the first point).
    // Line: the points it runs through. Disc: the centre, then the two radii.
    std::vector<Vector2> points;
    float width = 0.0f;  // Line, in box units
    bool loop = false;   // Line: closed
    Color color;
    bool operator==(const Figure&) const = default;
  };

  Shape shape = Shape::Circle;
  Color color;
  // A two-colour ball: the left half in color, the right half in this.
  std::optional<Color> secondColor;
  // Drawn over the shape in order; the sprite's colour tints them as it tints the shape.
  std::vector<Figure> figures;

  bool operator==(const SpriteLook&) const = default;

  // Gives the path a drawn look of its own, in place of any earlier one. Renderers keep the
  // looks they have used, so the looks are registered before the first frame is drawn;
  // ResetProcessState clears them.
  static void RegisterNamed(std::string path, SpriteLook look);
  // The drawn look registered for the whole path; nullptr for any other path.
  static const SpriteLook* Named(std::string_view path);
  // Every path with a drawn look, sorted.
  static std::vector<std::string> NamedPaths();

  // The drawn look when the path has one. Otherwise bubbles, balls and anything unknown are
  // circles; "wall", "bar", "board", "background" and "rect" rectangles; "arrow" a triangle.
  // A colour word picks the colour (the last one in the path wins), else a neutral grey.
  static SpriteLook FromPath(std::string_view path);
  static PanelShape PanelShapeOf(std::string_view path);

  // The path's words in lower case: split at anything but letters and where a lower-case
  // letter meets an upper-case one ("UI/BubbleRed_2" → ui, bubble, red).
  static std::vector<std::string> Words(std::string_view path);
};

} // namespace engine
