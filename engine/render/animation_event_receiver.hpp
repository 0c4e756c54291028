#pragma once

#include <string>
#include <string_view>

namespace engine {

// Implemented by components that take animation events. The Animator offers each event to
// every receiver on its own object; one receiver may take several function names.
class AnimationEventReceiver {
 public:
  virtual ~AnimationEventReceiver() = default;

  // True when this receiver handles functionName (and has run it).
  virtual bool OnAnimationEvent(std::string_view functionName, const std::string& stringParameter) = 0;
};

} // namespace engine
