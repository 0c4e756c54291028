#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"

namespace engine {

// The root of a UI tree, drawn over the screen. A root canvas covers the screen: its
// rectangle is the screen size divided by its scale factor, in canvas units (reference
// pixels under a scaler). Canvases draw and take points in sortingOrder, higher on top;
// a canvas nested in another belongs to it unless it overrides the sorting.
class Canvas final : public Component {
 public:
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // Only for a nested canvas: sort by its own order instead of its parent canvas's.
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }

  // Screen pixels per canvas unit: the scaler's figure when an enabled CanvasScaler sits on
  // a root canvas, else the value set here (1 by default). A nested canvas uses its root's.
  float scaleFactor() const;
  void SetScaleFactor(float factor);

  // No canvas above this one.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Sorting order this canvas draws at: its own if root or overriding, else its parent's.
  int renderOrder() const;
  // The screen, in pixels, for every canvas.
  Rect pixelRect() const;
  // Size of a root canvas in canvas units.
  Vector2 canvasSize() const;

  // Keeps the root canvas's RectTransform covering the screen, so rect() of stretched
  // children reads right. Runs on enable, at LateUpdate and when drawing collects; the
  // layout helpers read the screen directly and never wait for it.
  void SyncRect();

  // The active and enabled canvases, in creation order, found without walking the scene.
  static std::vector<Canvas*> AllEnabled();

 protected:
  void Awake() override { SyncRect(); }
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { SyncRect(); }

 private:
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.0f;
};

} // namespace engine
