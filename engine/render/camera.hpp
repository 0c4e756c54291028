#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"

namespace engine {

// An orthographic view of the world. It looks along its transform's forward axis (+z when
// unrotated), so a camera at z = -10 sees the board at z = 0 at depth 10; world y is up.
// Screen points are pixels with the origin at the bottom-left; their z is that depth.
class Camera final : public Component {
 public:
  // The first active, enabled camera tagged "MainCamera"; else the first active, enabled
  // camera; else nullptr. "First" is creation order.
  static Camera* main();
  // Every active, enabled camera in creation order (the backend draws them by depth()).
  static std::vector<Camera*> allCameras();

  // Only orthographic projection is drawn; the flag is kept for code that reads it.
  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Half the view's height in world units.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }

  // The part of the screen the camera draws to, in viewport units (0..1); default all of it.
  Rect rect() const { return rect_; }
  void SetRect(Rect viewport) { rect_ = viewport; }
  // rect() in screen pixels.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  // Width over height of pixelRect().
  float aspect() const;

  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }
  // Cameras draw in rising depth, a later one over an earlier one.
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  // Bit n set: objects on layer n are drawn.
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // Viewport points: (0, 0) bottom-left and (1, 1) top-right of the camera's rect.
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool orthographic_ = true;
  float orthographicSize_ = 5.0f;
  Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
  Color backgroundColor_{0.19f, 0.3f, 0.47f, 1.0f};
  float depth_ = 0.0f;
  int cullingMask_ = -1;
};

} // namespace engine
