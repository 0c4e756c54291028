#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "engine/math/vector.hpp"

namespace Test_Version {

// Moves its own object to a world point; kept for the effects that fly a used item.
class _UseItemMotionController final : public engine::Component {
 public:
  static constexpr float kMotionTime = 10.0f;

  // Over kMotionTime with the default ease; completeCallback on arrival when given.
  void MotionTarget(engine::Vector3 target, std::function<void()> completeCallback);
};

} // namespace Test_Version
