/*
 * Prints a rectangle with two decimals per number, formatted in a local buffer so the stream's own
 * precision does not matter.
 */
#include "engine/math/rect.hpp"

#include <cstdio>

namespace engine {

std::ostream& operator<<(std::ostream& os, const Rect& r) {
  char text[128];
  std::snprintf(text, sizeof text, "(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", static_cast<double>(r.x),
                static_cast<double>(r.y), static_cast<double>(r.width), static_cast<double>(r.height));
  return os << text;
}

} // namespace engine
