/*
 * Tracks the enabled cameras and converts points between screen pixels, viewport shares and world
 * units. Viewport space is the middle step: the direct screen and world conversions chain two
 * others, so a change to one conversion needs the matching change in its inverse. The pixel
 * rectangle is worked out from the screen size on each call and not stored.
 */
#include "engine/render/camera.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/enabled_list.hpp"
#include "engine/render/screen.hpp"

namespace engine {
namespace {

// Camera::main() is asked for often, so it keeps its own list rather than walking the scene.
EnabledList<Camera>& Enabled() { return ProcessStatic<Camera, EnabledList<Camera>>(); }

} // namespace

Camera* Camera::main() {
  if (Camera* tagged = Enabled().FindFirst([](const Camera& c) { return c.gameObject()->CompareTag("MainCamera"); })) {
    return tagged;
  }
  return Enabled().FindFirst([](const Camera&) { return true; });
}

std::vector<Camera*> Camera::allCameras() { return Enabled().Live(); }

void Camera::OnEnable() { Enabled().Add(this); }

void Camera::OnDisable() { Enabled().Remove(this); }

Rect Camera::pixelRect() const {
  auto w = static_cast<float>(Screen::width());
  auto h = static_cast<float>(Screen::height());
  return {rect_.x * w, rect_.y * h, rect_.width * w, rect_.height * h};
}

// Each side is rounded alone: two half-width cameras on a screen 1921 pixels wide both answer 961.
int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  Rect r = pixelRect();
  // An empty rectangle answers 1, which keeps the half width in the conversions finite.
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

// Maps 0..1 to -1..1, scales by half the view, then rotates before adding the position. With size
// 5 and aspect 2, viewport (0.75, 0.5) becomes local (5, 0).
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  float halfHeight = orthographicSize_;
  float halfWidth = orthographicSize_ * aspect();
  Vector3 local{(viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z};
  return transform()->position() + transform()->rotation() * local;
}

// Undoes ViewportToWorldPoint in reverse order, so the position comes off before the inverse
// rotation. A half size of 0 puts the point at the centre, 0.5.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 local = transform()->rotation().inverse() * (world - transform()->position());
  float halfHeight = orthographicSize_;
  float halfWidth = orthographicSize_ * aspect();
  auto ratio = [](float value, float half) { return half != 0.0f ? value / half : 0.0f; };
  return {(ratio(local.x, halfWidth) + 1.0f) / 2.0f, (ratio(local.y, halfHeight) + 1.0f) / 2.0f, local.z};
}

// Nothing is clamped, so points outside the rectangle fall below 0 or above 1. For a camera on the
// right half of an 800 pixel wide screen, x = 600 gives (600 - 400) / 400 = 0.5.
Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  Rect r = pixelRect();
  auto ratio = [](float value, float size) { return size != 0.0f ? value / size : 0.0f; };
  return {ratio(screen.x - r.x, r.width), ratio(screen.y - r.y, r.height), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

} // namespace engine
