#pragma once

#include <functional>
#include <string>

#include "engine/core/component.hpp"

// Passes the string of an animation event on to its one listener; window and popup
// animators finish their animations through it.
class AnimationAction final : public engine::Component {
 public:
  // The single listener; assigning replaces the previous one.
  std::function<void(const std::string&)> OnAnimationEvent;

  // Called by the events on the object's animation clips. No listener: nothing happens.
  void SendAnimationEvent(const std::string& evt);
};
