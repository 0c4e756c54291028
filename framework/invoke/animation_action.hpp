#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/render/animation_event_receiver.hpp"

// Takes the animator's events for AnimationAction under another name, since AnimationAction
// keeps its listener in a field called OnAnimationEvent.
class AnimationActionReceiver : public engine::Component, public engine::AnimationEventReceiver {
 public:
  bool OnAnimationEvent(std::string_view functionName, const std::string& stringParameter) final {
    return ReceiveAnimationEvent(functionName, stringParameter);
  }

 protected:
  virtual bool ReceiveAnimationEvent(std::string_view functionName, const std::string& stringParameter) = 0;
};

// Passes the string of an animation event on to its one listener; window and popup
// animators finish their animations through it.
class AnimationAction final : public AnimationActionReceiver {
 public:
  // The single listener; assigning replaces the previous one.
  std::function<void(const std::string&)> OnAnimationEvent;

  // Called by the events on the object's animation clips ("SendAnimationEvent"). No
  // listener: nothing happens.
  void SendAnimationEvent(const std::string& evt);

 protected:
  bool ReceiveAnimationEvent(std::string_view functionName, const std::string& stringParameter) override;
};
