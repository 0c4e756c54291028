#pragma once

#include <cstddef>
#include <deque>

#include "engine/math/vector.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

// A fading ribbon behind a moving object (a flying bubble). After each frame's LateUpdate it
// notes the object's world position while emitting; points older than time() drop off.
class TrailRenderer final : public Renderer {
 public:
  struct Point {
    Vector3 position;
    double time = 0.0;  // Time::time() when it was noted
  };

  // Oldest first; the object's current position is the head and is not in the list.
  const std::deque<Point>& points() const { return points_; }
  std::size_t positionCount() const { return points_.size(); }
  // Drops every point, so a recycled bubble does not draw a streak from where it was.
  void Clear() { points_.clear(); }

  // Seconds a point stays.
  float time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  bool emitting() const { return emitting_; }
  void SetEmitting(bool emitting) { emitting_ = emitting; }
  // A new point is noted once the object is this far from the last one.
  float minVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float distance) { minVertexDistance_ = distance; }

  float startWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float endWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  Color startColor() const { return startColor_; }
  void SetStartColor(Color color) { startColor_ = color; }
  Color endColor() const { return endColor_; }
  void SetEndColor(Color color) { endColor_ = color; }

 protected:
  void LateUpdate() override;

 private:
  std::deque<Point> points_;
  float time_ = 5.0f;
  bool emitting_ = true;
  float minVertexDistance_ = 0.1f;
  float startWidth_ = 1.0f;
  float endWidth_ = 1.0f;
  Color startColor_;
  Color endColor_;
};

} // namespace engine
