#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/math/vector.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

// A polyline with a width and a colour that both run from the first point to the last (the
// aim guide, links between bubbles).
class LineRenderer final : public Renderer {
 public:
  // World points, or points in the object's local space when useWorldSpace is off.
  const std::vector<Vector3>& positions() const { return positions_; }
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  std::size_t positionCount() const { return positions_.size(); }
  // Growing adds points at the origin; shrinking drops the last ones.
  void SetPositionCount(std::size_t count) { positions_.resize(count); }
  // Out of range: an error line, nothing changes (or the origin is read).
  void SetPosition(std::size_t index, Vector3 position);
  Vector3 GetPosition(std::size_t index) const;
  // The point in world space whichever space the line is kept in.
  Vector3 WorldPosition(std::size_t index) const;

  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  // Joins the last point back to the first.
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  float startWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  // Scales both widths.
  float widthMultiplier() const { return widthMultiplier_; }
  void SetWidthMultiplier(float multiplier) { widthMultiplier_ = multiplier; }
  Color startColor() const { return startColor_; }
  void SetStartColor(Color color) { startColor_ = color; }
  Color endColor() const { return endColor_; }
  void SetEndColor(Color color) { endColor_ = color; }
  // Width and colour at t in [0, 1] along the line (0: the first point).
  float WidthAt(float t) const;
  Color ColorAt(float t) const;

  // Drops points that lie within tolerance of the line through their neighbours that are
  // kept (Ramer-Douglas-Peucker); the first and last points always stay.
  void Simplify(float tolerance);

 private:
  std::vector<Vector3> positions_;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  float widthMultiplier_ = 1.0f;
  Color startColor_;
  Color endColor_;
};

} // namespace engine
