#include "engine/render/screen.hpp"

#include <algorithm>

#include "engine/core/static_reset.hpp"

namespace engine {
namespace {

struct ScreenState {
  int width = 1080;
  int height = 1920;
  Rect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};
  float dpi = 400.0f;  // about what a phone of this size has
};

ScreenState& State() { return ProcessStatic<Screen, ScreenState>(); }

} // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
Rect Screen::safeArea() { return State().safeArea; }
float Screen::dpi() { return State().dpi; }

void Screen::SetSize(int width, int height) {
  ScreenState& s = State();
  // A minimised window reports 0; keep one pixel so aspect ratios stay finite.
  s.width = std::max(1, width);
  s.height = std::max(1, height);
  s.safeArea = Rect(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height));
}

void Screen::SetSafeArea(Rect area) { State().safeArea = area; }

void Screen::SetDpi(float dpi) { State().dpi = dpi; }

} // namespace engine
