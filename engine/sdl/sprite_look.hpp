#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.hpp"

namespace engine {

// How a sprite path is drawn: sprites have no images, so the words in the path pick a shaded
// shape and a base colour ("Bubble/red" is a red ball, "Board/wall" a grey rectangle).
struct SpriteLook {
  enum class Shape { Circle, Rectangle, Triangle };
  // For UI images: "round" paths get rounded corners, "circle" paths become ellipses.
  enum class PanelShape { Rectangle, Rounded, Circle };

  Shape shape = Shape::Circle;
  Color color;

  // Bubbles, balls and anything unknown are circles; "wall", "bar", "board", "background"
  // and "rect" rectangles; "arrow" a triangle. A colour word picks the colour (the last one
  // in the path wins), else a neutral grey.
  static SpriteLook FromPath(std::string_view path);
  static PanelShape PanelShapeOf(std::string_view path);

  // The path's words in lower case: split at anything but letters and where a lower-case
  // letter meets an upper-case one ("UI/BubbleRed_2" → ui, bubble, red).
  static std::vector<std::string> Words(std::string_view path);
};

} // namespace engine
