#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/animator_controller.hpp"

namespace engine {

enum class AnimatorUpdateMode {
  Normal = 0,
  AnimatePhysics = 1,  // the same as Normal here
  UnscaledTime = 2,    // runs while the time scale is 0 (popups over a paused game)
};

// Where a layer of an Animator is.
struct AnimatorStateInfo {
  std::string name;      // empty when the layer plays nothing
  std::string fullPath;  // "Base Layer.show"
  int shortNameHash = 0;
  int fullPathHash = 0;
  // Seconds into the state over the clip's length: a looping state counts whole passes; a
  // one-shot passes 1 when it has ended and keeps counting.
  float normalizedTime = 0.0f;
  float length = 0.0f;
  bool loop = false;
  float speed = 1.0f;

  // The short name or the full path.
  bool IsName(std::string_view stateName) const;
};

// Plays the states of a controller: one current state per layer, advanced once a frame in
// the frame's animation-event phase by scaled time (times its speeds), firing the clip
// events whose time it passed, in time order, on every pass of a loop. An event goes to
// every AnimationEventReceiver on this object; one that nobody handles logs a warning.
//
// Only active, enabled animators advance. Going inactive sets every layer back to its
// default state at time 0 (unless keepAnimatorStateOnDisable), so a recycled object plays
// from the start again; a state played while inactive starts when the object is active.
class Animator final : public Component {
 public:
  // The frame loop's call in the animation-event phase.
  static void AdvanceAll();
  static int StringToHash(std::string_view name);

  // A controller of this animator's own.
  void SetController(AnimatorController controller);
  // A controller shared with other animators: they share its clips, so an event added at run
  // time through one of them fires on all, as code that adds events once per class expects.
  void SetController(std::shared_ptr<AnimatorController> controller);
  // nullptr when none was set.
  const AnimatorController* runtimeAnimatorController() const { return controller_.get(); }
  int layerCount() const { return static_cast<int>(layers_.size()); }

  // Enters the state at once at normalizedTime of its clip; it advances from the next
  // animation-event phase. An unknown state or layer logs a warning and changes nothing.
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
  // Stays set until a transition uses it, ResetTrigger, or the animator goes inactive.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  bool IsInState(std::string_view stateName, int layer = 0) const;
  // The layer's state loops, or is a one-shot that has not reached its end.
  bool IsPlaying(int layer = 0) const;

  // Seconds; 0 with a warning for a clip the controller does not have.
  float GetClipLength(std::string_view clipName) const;
  // Adds an event to a clip of the controller (see AnimationClip::AddEvent): the same
  // function at the same time twice fires once. False when it was there or the clip is not.
  bool AddEvent(std::string_view clipName, float time, std::string functionName, std::string stringParameter = {});

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  AnimatorUpdateMode updateMode() const { return updateMode_; }
  void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
  bool keepAnimatorStateOnDisable() const { return keepStateOnDisable_; }
  void SetKeepAnimatorStateOnDisable(bool keep) { keepStateOnDisable_ = keep; }

  // Advances by this many seconds (before the speeds), as each frame does; nothing happens
  // while the animator is not active and enabled.
  void Advance(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct LayerState {
    int state = -1;      // index into the controller layer's states
    double time = 0.0;   // seconds into the state, never wrapped
    bool fresh = true;   // the start time itself is still to be passed (events there fire)
    std::uint64_t entries = 0;  // states entered on this layer
  };

  const AnimatorControllerLayer* ControllerLayer(int layer) const;
  const AnimatorState* CurrentState(int layer) const;
  const AnimationClip* ClipOf(const AnimatorState& state) const;
  int FindState(int layer, std::string_view stateName) const;
  void Enter(int layer, int state, double time);
  void ShowClipSprite(int layer, int state);
  void ResetLayers();
  void ApplyTriggeredTransition(int layer);
  // False when this animator went away or was switched off by an event it fired.
  bool AdvanceLayer(int layer, double seconds);
  void Fire(const AnimationEvent& event);

  std::shared_ptr<AnimatorController> controller_;
  std::vector<LayerState> layers_;
  std::set<std::string, std::less<>> triggers_;
  float speed_ = 1.0f;
  AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
  bool keepStateOnDisable_ = false;
  std::uint64_t resets_ = 0;  // an event handler that resets the layers ends their pass
};

} // namespace engine
