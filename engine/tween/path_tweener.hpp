#pragma once

#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_path.hpp"

namespace engine {

// Moves a transform along a path that starts where the transform is when the tween starts;
// eased progress is a share of the path's length, so the speed along it is even. local
// moves the local position through points in the parent's space.
class PathTweener final : public Tween {
 public:
  PathTweener(Transform* transform, std::vector<Vector3> points, PathType type, bool local, float duration);

  // Known once the tween has started.
  const TweenPath& path() const { return path_; }

 protected:
  void Begin() override;
  void Evaluate(double time, bool forward) override;
  double SpeedDistance() const override { return path_.length(); }

 private:
  Ref<Transform> transform_;
  std::vector<Vector3> points_;
  PathType type_;
  bool local_;
  TweenPath path_;
};

} // namespace engine
