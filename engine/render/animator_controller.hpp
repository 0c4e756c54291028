#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A call a clip makes when its time passes `time` (seconds into the clip).
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  std::string stringParameter;
};

struct AnimationClip {
  std::string name;
  float length = 1.0f;  // seconds
  bool loop = false;
  std::vector<AnimationEvent> events;  // by time; equal times keep the order they came in
  // Shown by the SpriteRenderer of the animator's object from the moment the clip's state is
  // entered (an open or closed shell, say); empty leaves the sprite as it is.
  std::string sprite;

  // Adds in time order. The same function at the same time again does nothing and answers
  // false: the game adds its events from code once per class, and a clip may be shared.
  bool AddEvent(AnimationEvent event);
};

struct AnimatorState {
  std::string name;
  std::string clip;       // by name in the controller's animationClips
  float speed = 1.0f;
  std::string nextState;  // entered when a clip that does not loop ends; empty: stay
};

// Leaves `from` for `to` when `trigger` is set; an empty `from` is any state.
struct AnimatorTransition {
  std::string from;
  std::string trigger;
  std::string to;
};

struct AnimatorControllerLayer {
  std::string name = "Base Layer";
  std::vector<AnimatorState> states;
  std::string defaultState;  // empty: the first state
  std::vector<AnimatorTransition> transitions;  // the first that matches wins
};

// What an Animator plays: clips and, per layer, states and transitions. A plain value; the
// builders of the objects that animate write one in code.
struct AnimatorController {
  std::string name;
  std::vector<AnimationClip> animationClips;
  std::vector<AnimatorControllerLayer> layers;

  const AnimationClip* FindClip(std::string_view clipName) const;
  AnimationClip* FindClip(std::string_view clipName);

  // Shorthand for builders: a state on the layer (made when missing) that plays the clip of
  // that name, made with this length and loop flag when there is none yet.
  AnimatorState& AddState(std::string stateName, float length, bool loop, int layer = 0);
  AnimatorState& AddState(std::string stateName, std::string clipName, float length, bool loop, int layer = 0);
  void AddTransition(std::string from, std::string trigger, std::string to, int layer = 0);
};

} // namespace engine
