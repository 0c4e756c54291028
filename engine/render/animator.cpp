/*
 * Plays the states of an animator controller, layer by layer, and fires the events on their clips.
 * AdvanceAll walks the enabled animators; for each layer Advance applies at most one triggered
 * transition, then AdvanceLayer moves the clock, fires what is due through Fire and follows
 * nextState when a clip has ended. Handlers run in the middle of this and may play another state,
 * replace the controller or destroy the animator. Enter and ResetLayers therefore count what they
 * do, and AdvanceLayer compares the counts after each event before it goes on.
 */
#include "engine/render/animator.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/render/animation_event_receiver.hpp"
#include "engine/render/enabled_list.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/time/time.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

// One-shots chained through nextState in one frame; zero-length ones could chain forever.
constexpr int kMaxStatesPerFrame = 8;
// Passes of a loop one frame fires events for; a tiny clip after a long frame fires no more.
constexpr std::int64_t kMaxPassesPerFrame = 64;

EnabledList<Animator>& Enabled() { return ProcessStatic<Animator, EnabledList<Animator>>(); }

// The start is left out and the end included, so an event on the border of two frames fires once:
// at 0.2 it belongs to 0.1 to 0.2, not to 0.2 to 0.3. includeFrom is for a state just entered,
// whose event at its very start would otherwise be missed.
bool Due(const AnimationEvent& event, double from, double to, bool includeFrom) {
  double t = event.time;
  return (includeFrom ? t >= from : t > from) && t <= to;
}

// Copies, not pointers: a handler may add events to the clip while they are fired.
std::vector<AnimationEvent> DueEvents(const AnimationClip& clip, double from, double to, bool includeFrom) {
  std::vector<AnimationEvent> due;
  const double length = clip.length;
  if (!clip.loop || length <= 0.0) {
    // Both ends stop at the clip's length: 0.9 to 1.3 in a clip of length 1 checks 0.9 to 1. Once
    // the clip is over the range is empty, so the last event does not fire again each frame.
    double a = std::min(from, std::max(length, 0.0));
    double b = std::min(to, std::max(length, 0.0));
    for (const AnimationEvent& e : clip.events) {
      if (Due(e, a, b, includeFrom)) due.push_back(e);
    }
    return due;
  }
  // Time in a loop keeps growing, so a frame can touch several passes. With length 0.5, going from
  // 0.4 to 1.1 covers the end of pass 0, all of pass 1 and the first 0.1 of pass 2.
  auto firstPass = static_cast<std::int64_t>(std::floor(from / length));
  auto lastPass = static_cast<std::int64_t>(std::floor(to / length));
  if (lastPass - firstPass > kMaxPassesPerFrame) {
    // Gives up the oldest passes and starts at the beginning of a kept one, with its time 0
    // included.
    firstPass = lastPass - kMaxPassesPerFrame;
    includeFrom = true;
    from = static_cast<double>(firstPass) * length;
  }
  for (std::int64_t pass = firstPass; pass <= lastPass; ++pass) {
    double passStart = static_cast<double>(pass) * length;
    double a = pass == firstPass ? from - passStart : 0.0;
    double b = pass == lastPass ? to - passStart : length;
    // A new pass starts at 0 inclusive: an event at 0 fires on every pass.
    bool includeA = pass != firstPass || includeFrom;
    for (const AnimationEvent& e : clip.events) {
      if (Due(e, a, b, includeA)) due.push_back(e);
    }
  }
  return due;
}

} // namespace

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
  // An empty name means the layer has no state, and that matches nothing, not even an empty
  // stateName.
  return !name.empty() && (stateName == name || stateName == fullPath);
}

void Animator::AdvanceAll() {
  // Events fired here can enable, disable or destroy animators, so the loop runs over a snapshot
  // and checks each reference again when its turn comes.
  for (const Ref<Animator>& ref : Enabled().Snapshot()) {
    Animator* animator = ref.Get();
    if (animator == nullptr || !animator->isActiveAndEnabled()) continue;
    bool unscaled = animator->updateMode_ == AnimatorUpdateMode::UnscaledTime;
    animator->Advance(unscaled ? Time::unscaledDeltaTime() : Time::deltaTime());
  }
}

int Animator::StringToHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : name) {
    // Through unsigned char, so letters beyond ASCII hash the same whether or not plain char is
    // signed.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

void Animator::SetController(AnimatorController controller) {
  SetController(std::make_shared<AnimatorController>(std::move(controller)));
}

// Starts over with the new controller: waiting triggers are dropped and each layer goes to its
// default state. The controller must be set first, because ResetLayers reads it.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  triggers_.clear();
  ResetLayers();
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  if (ControllerLayer(layer) == nullptr) {
    Log::Warning("Animator.Play(" + std::string(stateName) + "): '" + gameObject()->name() + "' has no layer " +
                 std::to_string(layer));
    return;
  }
  int state = FindState(layer, stateName);
  if (state < 0) {
    Log::Warning("Animator.Play: no state '" + std::string(stateName) + "' on '" + gameObject()->name() + "'");
    return;
  }
  const AnimationClip* clip = ClipOf(ControllerLayer(layer)->states[static_cast<std::size_t>(state)]);
  double length = clip != nullptr ? clip->length : 0.0;
  Enter(layer, state, static_cast<double>(normalizedTime) * length);
}

// The trigger waits until a transition takes it, ResetTrigger removes it, or a new controller or a
// disable that does not keep the state clears it.
void Animator::SetTrigger(std::string_view name) { triggers_.emplace(name); }

void Animator::ResetTrigger(std::string_view name) {
  auto it = triggers_.find(name);
  if (it != triggers_.end()) triggers_.erase(it);
}

// Without a current state the info stays at its defaults, with an empty name. The clock is not
// wrapped, so normalizedTime counts passes: 5 seconds into a 2 second loop is 2.5.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  const AnimatorState* state = CurrentState(layer);
  if (state == nullptr) return info;
  const AnimationClip* clip = ClipOf(*state);
  info.name = state->name;
  info.fullPath = ControllerLayer(layer)->name + "." + state->name;
  info.shortNameHash = StringToHash(info.name);
  info.fullPathHash = StringToHash(info.fullPath);
  info.length = clip != nullptr ? clip->length : 0.0f;
  info.loop = clip != nullptr && clip->loop;
  info.speed = state->speed;
  double time = layers_[static_cast<std::size_t>(layer)].time;
  if (info.length > 0.0f) {
    info.normalizedTime = static_cast<float>(time / info.length);
  } else {
    info.normalizedTime = info.loop ? 0.0f : 1.0f;  // a clip of no length ends as it starts
  }
  return info;
}

bool Animator::IsInState(std::string_view stateName, int layer) const {
  return GetCurrentAnimatorStateInfo(layer).IsName(stateName);
}

bool Animator::IsPlaying(int layer) const {
  AnimatorStateInfo info = GetCurrentAnimatorStateInfo(layer);
  // A loop plays on without end. A state without a clip reports normalizedTime 1 and so does not
  // count as playing.
  return !info.name.empty() && (info.loop || info.normalizedTime < 1.0f);
}

float Animator::GetClipLength(std::string_view clipName) const {
  const AnimationClip* clip = controller_ ? std::as_const(*controller_).FindClip(clipName) : nullptr;
  if (clip == nullptr) {
    Log::Warning("Animator: no clip '" + std::string(clipName) + "' on '" + gameObject()->name() + "'");
    return 0.0f;
  }
  return clip->length;
}

// The event goes onto the controller's clip, so other animators that share the controller fire it
// too.
bool Animator::AddEvent(std::string_view clipName, float time, std::string functionName, std::string stringParameter) {
  AnimationClip* clip = controller_ ? controller_->FindClip(clipName) : nullptr;
  if (clip == nullptr) {
    Log::Warning("Animator.AddEvent(" + functionName + "): no clip '" + std::string(clipName) + "' on '" +
                 gameObject()->name() + "'");
    return false;
  }
  return clip->AddEvent(AnimationEvent{time, std::move(functionName), std::move(stringParameter)});
}

void Animator::Advance(float seconds) {
  if (!controller_ || !isActiveAndEnabled()) return;
  double scaled = static_cast<double>(seconds) * speed_;
  for (int layer = 0; layer < layerCount(); ++layer) {
    // Comes before the clock moves, so a state entered by a trigger already receives this frame's
    // time.
    ApplyTriggeredTransition(layer);
    // False means a handler destroyed or disabled this animator; no member may be touched after
    // that.
    if (!AdvanceLayer(layer, scaled)) return;
  }
}

void Animator::OnEnable() { Enabled().Add(this); }

void Animator::OnDisable() {
  Enabled().Remove(this);
  // By default the layers go back to their starting states now, so the next enable begins afresh;
  // with keepStateOnDisable_ the clocks and triggers stay as they are.
  if (keepStateOnDisable_) return;
  triggers_.clear();
  ResetLayers();
}

const AnimatorControllerLayer* Animator::ControllerLayer(int layer) const {
  if (!controller_ || layer < 0 || static_cast<std::size_t>(layer) >= controller_->layers.size()) return nullptr;
  return &controller_->layers[static_cast<std::size_t>(layer)];
}

const AnimatorState* Animator::CurrentState(int layer) const {
  const AnimatorControllerLayer* controllerLayer = ControllerLayer(layer);
  // layers_ can be shorter than a shared controller's list that has grown since, and the state
  // index is checked against the states as they are now.
  if (controllerLayer == nullptr || static_cast<std::size_t>(layer) >= layers_.size()) return nullptr;
  int state = layers_[static_cast<std::size_t>(layer)].state;
  if (state < 0 || static_cast<std::size_t>(state) >= controllerLayer->states.size()) return nullptr;
  return &controllerLayer->states[static_cast<std::size_t>(state)];
}

const AnimationClip* Animator::ClipOf(const AnimatorState& state) const {
  return controller_ ? std::as_const(*controller_).FindClip(state.clip) : nullptr;
}

// Compares the state's own name only, not the path with the layer that IsName also accepts. -1
// when there is none.
int Animator::FindState(int layer, std::string_view stateName) const {
  const AnimatorControllerLayer* controllerLayer = ControllerLayer(layer);
  if (controllerLayer == nullptr) return -1;
  for (std::size_t i = 0; i < controllerLayer->states.size(); ++i) {
    if (controllerLayer->states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

void Animator::Enter(int layer, int state, double time) {
  // A layer added to a shared controller after this animator took it.
  if (layers_.size() <= static_cast<std::size_t>(layer)) layers_.resize(static_cast<std::size_t>(layer) + 1);
  LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  ls.state = state;
  ls.time = std::max(time, 0.0);
  // Lets the next advance include events exactly at the starting time.
  ls.fresh = true;
  ++ls.entries;
  ShowClipSprite(layer, state);
}

void Animator::ShowClipSprite(int layer, int state) {
  const AnimatorControllerLayer* controllerLayer = ControllerLayer(layer);
  if (controllerLayer == nullptr || state < 0) return;
  const AnimationClip* clip = ClipOf(controllerLayer->states[static_cast<std::size_t>(state)]);
  // A clip that names no sprite leaves the renderer showing what it had.
  if (clip == nullptr || clip->sprite.empty()) return;
  if (auto* renderer = gameObject()->GetComponent<SpriteRenderer>()) renderer->SetSprite(clip->sprite);
}

void Animator::ResetLayers() {
  layers_.clear();
  // Counted apart from entries, which start again at 0 below and could by chance equal the number
  // AdvanceLayer remembered.
  ++resets_;
  if (!controller_) return;
  for (const AnimatorControllerLayer& layer : controller_->layers) {
    // Falls back to the first state, or -1 for a layer without states; a defaultState that is
    // found takes its place.
    int state = layer.states.empty() ? -1 : 0;
    if (!layer.defaultState.empty()) {
      for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == layer.defaultState) state = static_cast<int>(i);
      }
    }
    layers_.push_back(LayerState{state, 0.0, true, 0});
    ShowClipSprite(static_cast<int>(layers_.size()) - 1, state);
  }
}

// The first transition in list order that fits wins. Layers share the triggers, so a lower layer
// that uses one takes it from those above.
void Animator::ApplyTriggeredTransition(int layer) {
  const AnimatorControllerLayer* controllerLayer = ControllerLayer(layer);
  if (controllerLayer == nullptr || triggers_.empty()) return;
  const AnimatorState* current = CurrentState(layer);
  for (const AnimatorTransition& transition : controllerLayer->transitions) {
    bool fromHere = transition.from.empty() || (current != nullptr && current->name == transition.from);
    auto trigger = triggers_.find(transition.trigger);
    if (!fromHere || trigger == triggers_.end()) continue;
    // Used up before the target is looked up, so a transition to an unknown state warns once, not
    // every frame.
    triggers_.erase(trigger);
    int target = FindState(layer, transition.to);
    if (target < 0) {
      Log::Warning("Animator: trigger '" + transition.trigger + "' leads to no state '" + transition.to + "' on '" +
                   gameObject()->name() + "'");
      return;
    }
    Enter(layer, target, 0.0);
    return;
  }
}

// Returns false only when the animator is gone or disabled; true lets Advance go on to the next
// layer.
bool Animator::AdvanceLayer(int layer, double seconds) {
  Ref<Animator> self(this);
  // Each turn plays one state; time left over when the limit is reached is dropped.
  for (int hop = 0; hop < kMaxStatesPerFrame; ++hop) {
    const AnimatorState* state = CurrentState(layer);
    if (state == nullptr) return true;
    const AnimationClip* clip = ClipOf(*state);
    const double length = clip != nullptr ? std::max(clip->length, 0.0f) : 0.0;
    const bool loop = clip != nullptr && clip->loop && length > 0.0;
    const double stateSpeed = std::max(state->speed, 0.0f);
    // Copied because a handler may change or replace the controller, after which state could point
    // at nothing.
    const std::string name = state->name;
    const std::string next = state->nextState;

    LayerState& ls = layers_[static_cast<std::size_t>(layer)];
    const double from = ls.time;
    // Negative time and negative speed count as 0, so the clock does not run backwards.
    const double to = from + std::max(seconds, 0.0) * stateSpeed;
    const bool fresh = ls.fresh;
    // Stored before the events fire, so handlers see the new time and a state they play is not
    // overwritten afterwards.
    ls.time = to;
    ls.fresh = false;

    if (clip != nullptr) {
      const std::uint64_t resets = resets_;
      const std::uint64_t entries = ls.entries;
      for (const AnimationEvent& event : DueEvents(*clip, from, to, fresh)) {
        Fire(event);
        // The reference is asked first, since isActiveAndEnabled may not be called on a destroyed
        // animator.
        if (!self.IsAlive() || !isActiveAndEnabled()) return false;
        // A handler that played a state (or replaced the controller) ends this one's pass.
        if (resets_ != resets || layers_[static_cast<std::size_t>(layer)].entries != entries) return true;
      }
    }

    // A loop does not end by itself, and a one-shot without a nextState stays where it is while
    // its clock runs on.
    if (loop || next.empty() || to < length) return true;
    int target = FindState(layer, next);
    if (target < 0) {
      Log::Warning("Animator: state '" + name + "' ends in no state '" + next + "' on '" +
                   gameObject()->name() + "'");
      return true;
    }
    // The next state gets the time the last one ran past its end.
    seconds = stateSpeed > 0.0 ? (to - std::max(from, length)) / stateSpeed : 0.0;
    // Going from 0.9 to 1.3 in a clip of length 1 at speed 2 hands on 0.3 / 2 = 0.15 seconds,
    // which the next state scales by its own speed. If the clip was over before this frame, only
    // this frame's time is handed on.
    Enter(layer, target, 0.0);
  }
  return true;
}

void Animator::Fire(const AnimationEvent& event) {
  bool handled = false;
  for (AnimationEventReceiver* receiver : gameObject()->GetComponents<AnimationEventReceiver>()) {
    // A receiver that an earlier one destroyed gets nothing more.
    if (auto* component = dynamic_cast<Component*>(receiver); component != nullptr && component->IsDestroyed()) {
      continue;
    }
    try {
      // The call stands left of the ||, so each receiver gets the event even when an earlier one
      // has handled it.
      handled = receiver->OnAnimationEvent(event.functionName, event.stringParameter) || handled;
    } catch (const std::exception& e) {
      // A throw counts as handled, which avoids a second message about a missing receiver, and the
      // remaining receivers still get their turn.
      handled = true;
      Log::Error("animation event " + event.functionName + " on '" + gameObject()->name() + "' threw: " + e.what());
    } catch (...) {
      handled = true;
      Log::Error("animation event " + event.functionName + " on '" + gameObject()->name() + "' threw");
    }
  }
  if (!handled) {
    Log::Warning("animation event " + event.functionName + " on '" + gameObject()->name() + "' has no receiver");
  }
}

} // namespace engine
