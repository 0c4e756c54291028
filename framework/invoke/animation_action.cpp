#include "framework/invoke/animation_action.hpp"

#include <functional>

void AnimationAction::SendAnimationEvent(const std::string& evt) {
  // A copy: the listener may replace itself while it runs.
  std::function<void(const std::string&)> listener = OnAnimationEvent;
  if (listener) listener(evt);
}

bool AnimationAction::ReceiveAnimationEvent(std::string_view functionName, const std::string& stringParameter) {
  if (functionName != "SendAnimationEvent") return false;
  SendAnimationEvent(stringParameter);
  return true;
}
