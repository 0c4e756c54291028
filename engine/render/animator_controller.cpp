/*
 * Builds and searches the plain data that an animator plays. AddState makes a clip only when none
 * has that name, then lets LayerAt find or create the layer and appends the state to it.
 * AddTransition stores its names unchecked, so it may run before the states it mentions exist.
 * FindClip walks the clips in order, and the first with the name wins.
 */
#include "engine/render/animator_controller.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr float kSameTime = 1e-5f;

// Negative layers count as 0 and gaps are filled: layer 2 of an empty list makes "Base Layer",
// "Layer 1" and "Layer 2".
AnimatorControllerLayer& LayerAt(std::vector<AnimatorControllerLayer>& layers, int layer) {
  auto index = static_cast<std::size_t>(std::max(layer, 0));
  while (layers.size() <= index) {
    layers.emplace_back();
    if (layers.size() > 1) layers.back().name = "Layer " + std::to_string(layers.size() - 1);
  }
  return layers[index];
}

} // namespace

bool AnimationClip::AddEvent(AnimationEvent event) {
  for (const AnimationEvent& e : events) {
    if (e.functionName == event.functionName && std::fabs(e.time - event.time) <= kSameTime) return false;
  }
  // Lands after events of equal time, which keeps their order of arrival; the list must already be
  // sorted.
  auto at = std::upper_bound(events.begin(), events.end(), event.time,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events.insert(at, std::move(event));
  return true;
}

const AnimationClip* AnimatorController::FindClip(std::string_view clipName) const {
  for (const AnimationClip& clip : animationClips) {
    if (clip.name == clipName) return &clip;
  }
  return nullptr;
}

AnimationClip* AnimatorController::FindClip(std::string_view clipName) {
  return const_cast<AnimationClip*>(std::as_const(*this).FindClip(clipName));
}

AnimatorState& AnimatorController::AddState(std::string stateName, float length, bool loop, int layer) {
  std::string clipName = stateName;
  return AddState(std::move(stateName), std::move(clipName), length, loop, layer);
}

AnimatorState& AnimatorController::AddState(std::string stateName, std::string clipName, float length, bool loop,
                                             int layer) {
  // May move the clips in memory, so pointers from FindClip don't outlive this.
  if (FindClip(clipName) == nullptr) animationClips.push_back(AnimationClip{clipName, length, loop, {}, {}});
  AnimatorControllerLayer& target = LayerAt(layers, layer);
  target.states.push_back(AnimatorState{std::move(stateName), std::move(clipName), 1.0f, {}});
  // Valid until the layer gets another state.
  return target.states.back();
}

void AnimatorController::AddTransition(std::string from, std::string trigger, std::string to, int layer) {
  LayerAt(layers, layer).transitions.push_back({std::move(from), std::move(trigger), std::move(to)});
}

} // namespace engine
