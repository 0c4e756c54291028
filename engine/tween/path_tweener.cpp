/*
 * Builds the path from the transform's position when play begins, then places the transform by
 * distance along it, reading and writing the same space. SpeedDistance depends on Begin having
 * built the path.
 */
#include "engine/tween/path_tweener.hpp"

#include <utility>

namespace engine {

PathTweener::PathTweener(Transform* transform, std::vector<Vector3> points, PathType type, bool local, float duration)
    : Tween(duration), transform_(transform), points_(std::move(points)), type_(type), local_(local) {}

void PathTweener::Begin() {
  Vector3 start = local_ ? transform_->localPosition() : transform_->position();
  path_ = TweenPath(start, points_, type_);
}

void PathTweener::Evaluate(double time, bool) {
  Vector3 point = path_.PointAt(Progress(time) * path_.length());
  if (local_) {
    transform_->SetLocalPosition(point);
  } else {
    transform_->SetPosition(point);
  }
}

} // namespace engine
