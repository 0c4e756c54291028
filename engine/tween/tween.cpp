/*
 * Runs the life of one tween. Step waits out the delay, has BeginPlay read the start values, then
 * adds frame time to elapsed_; Advance splits that into a loop number and a time within the loop
 * for the subclass's Evaluate. For a nested tween the sequence calls BeginPlay and Advance itself,
 * and exceptions pass up to the guard around the top-level tween. Callbacks and setters can end
 * the tween in mid-step, so retired_ is checked after them before anything else is touched.
 */
#include "engine/tween/tween.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/component.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

// Frame steps add up in float; a tween due within this much of its end ends on that step.
constexpr double kTimeEpsilon = 1e-5;

} // namespace

template <class Fn>
void Tween::Guarded(Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(std::string("exception in a tween, which is killed: ") + e.what());
    Root()->Finish(false);
  } catch (...) {
    Log::Error("unknown exception in a tween, which is killed");
    Root()->Finish(false);
  }
}

// Used once the tween is retired, when there is nothing left to kill: catching here lets OnKill
// run even if OnComplete threw.
void Tween::CallWhileEnding(const std::function<void()>& callback, const char* which) {
  try {
    Invoke(callback);
  } catch (const std::exception& e) {
    Log::Error(std::string("exception in a tween's ") + which + ": " + e.what());
  } catch (...) {
    Log::Error(std::string("unknown exception in a tween's ") + which);
  }
}

Tween::Tween(float duration) : duration_(std::max(0.0f, duration)) {}

Tween::~Tween() = default;

Tween* Tween::SetEase(Ease ease) {
  ease_ = ease;
  return this;
}

Tween* Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  return this;
}

Tween* Tween::SetLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return this;
}

Tween* Tween::SetSpeedBased(bool speedBased) {
  speedBased_ = speedBased;
  return this;
}

Tween* Tween::SetUpdate(bool ignoreTimeScale) {
  ignoreTimeScale_ = ignoreTimeScale;
  return this;
}

Tween* Tween::SetRelative(bool relative) {
  relative_ = relative;
  return this;
}

Tween* Tween::SetTarget(const Object* target) {
  target_ = target != nullptr ? target->id() : ObjectId{};
  // Cleared first, so filing again under an object that isn't a component leaves no earlier owner
  // behind.
  owner_ = {};
  if (const auto* component = dynamic_cast<const Component*>(target)) owner_ = component->gameObject()->id();
  return this;
}

Tween* Tween::OnStart(std::function<void()> callback) {
  onStart_ = std::move(callback);
  return this;
}

Tween* Tween::OnUpdate(std::function<void()> callback) {
  onUpdate_ = std::move(callback);
  return this;
}

Tween* Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return this;
}

Tween* Tween::OnKill(std::function<void()> callback) {
  onKill_ = std::move(callback);
  return this;
}

void Tween::Kill(bool complete) {
  if (retired_) return;
  if (parent_ != nullptr) {
    Log::Error("a tween inside a sequence ends with its sequence; kill the sequence instead");
    return;
  }
  if (complete) Complete();
  Finish(false);  // nothing left to do when Complete() ended it
}

void Tween::Complete() {
  if (retired_ || loops_ < 0) return;
  if (parent_ != nullptr) {
    Log::Error("a tween inside a sequence ends with its sequence; complete the sequence instead");
    return;
  }
  Guarded([this] {
    if (!TargetAlive()) {
      Finish(false);
      return;
    }
    // Completing during the delay skips the rest of it, but start values are still read and
    // OnStart still runs.
    if (!begun_ && !BeginPlay()) return;
    // Asked only after BeginPlay, which may have replaced a speed with the real duration.
    elapsed_ = TotalDuration();
    Advance(elapsed_);
    if (!retired_) Finish(true);
  });
}

void Tween::Pause() {
  if (parent_ != nullptr) {
    Log::Error("a tween inside a sequence is paused with its sequence");
    return;
  }
  paused_ = true;
}

void Tween::Play() {
  if (parent_ != nullptr) {
    Log::Error("a tween inside a sequence plays with its sequence");
    return;
  }
  paused_ = false;
}

bool Tween::IsPlaying() const { return !retired_ && !Root()->paused_; }

float Tween::Progress(double time) const {
  // Avoids dividing by zero: a tween without duration is at its end from the first evaluation.
  if (duration_ <= 0.0) return 1.0f;
  return EaseValue(ease_, static_cast<float>(time / duration_));
}

void Tween::Invoke(const std::function<void()>& callback) {
  if (!callback) return;
  // A copy, so a callback that replaces itself on its tween finishes on live code.
  std::function<void()> call = callback;
  call();
}

void Tween::Step(double dt) {
  if (retired_ || paused_) return;
  // Set even while the delay runs, so a waiting tween can no longer be placed in a sequence.
  stepped_ = true;
  Guarded([&] {
    if (!TargetAlive()) {
      Finish(false);
      return;
    }
    if (!begun_) {
      delayElapsed_ += dt;
      if (delayElapsed_ < delay_ - kTimeEpsilon) return;
      // The part of the frame beyond the delay goes to the first loop: with a delay of 0.5 and
      // 0.53 elapsed, 0.03 is played. The floor at 0 covers a delay ended slightly early by the
      // epsilon.
      dt = std::max(0.0, delayElapsed_ - delay_);
      if (!BeginPlay()) return;
    }
    elapsed_ += dt;
    double total = TotalDuration();
    bool ends = loops_ > 0 && elapsed_ >= total - kTimeEpsilon;
    // Snap to the exact total, so the last evaluation lands on the end value and not just beside
    // it.
    if (ends) elapsed_ = total;
    Advance(elapsed_);
    if (retired_) return;
    Invoke(onUpdate_);
    if (retired_) return;
    if (ends) Finish(true);
  });
}

bool Tween::BeginPlay() {
  // Set before any outside code runs, so Complete() called from OnStart doesn't begin the tween a
  // second time.
  begun_ = true;
  stepped_ = true;
  Begin();
  if (retired_) return false;
  // A sequence's duration comes from its entries, and a nested tween's span was fixed when it was
  // placed, so neither is converted. Otherwise 10 units at speed 5 become 2 seconds, and speed 0
  // becomes a duration of 0.
  if (speedBased_ && parent_ == nullptr && dynamic_cast<Sequence*>(this) == nullptr) {
    double speed = duration_;
    duration_ = speed > 0.0 ? SpeedDistance() / speed : 0.0;
  }
  Invoke(onStart_);
  return !retired_;
}

void Tween::Advance(double elapsed) {
  std::int64_t loop = 0;
  double local = 0.0;
  if (duration_ <= 0.0) {
    loop = loops_ > 0 ? loops_ - 1 : 0;
  } else {
    double index = std::floor(elapsed / duration_);
    // The exact end belongs to the last loop: 3 loops of 2 seconds at elapsed 6 give index 3,
    // which becomes loop 2 at local 2 instead of a fourth loop at 0.
    if (loops_ > 0 && index >= loops_) {
      loop = loops_ - 1;
      local = duration_;
    } else {
      loop = static_cast<std::int64_t>(index);
      local = elapsed - index * duration_;
    }
  }
  // Play out every loop this step crosses, so a sequence's callbacks in them still run.
  while (loopIndex_ < loop) {
    bool forward = Forward(loopIndex_);
    Evaluate(forward ? duration_ : 0.0, forward);
    if (retired_) return;
    ++loopIndex_;
    OnLoopBegin(loopType_ == LoopType::Restart);
    if (retired_) return;
  }
  loopIndex_ = loop;  // lower only when a yoyo sequence plays a nested tween backward
  bool forward = Forward(loop);
  // In a yoyo with loops of 2 seconds, elapsed 2.5 is loop 1 at local 0.5, evaluated backward at
  // 1.5.
  Evaluate(forward ? local : duration_ - local, forward);
}

bool Tween::Forward(std::int64_t loop) const { return loopType_ != LoopType::Yoyo || loop % 2 == 0; }

double Tween::TotalDuration() const {
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return duration_ * loops_;
}

bool Tween::TargetAlive() const {
  // Without writes_ the written object isn't checked, and an empty target counts as alive, so a
  // tween tied to neither runs on.
  if (writes_ && detail::ResolveObject(written_) == nullptr) return false;
  return target_.empty() || detail::ResolveObject(target_) != nullptr;
}

void Tween::Finish(bool completed) {
  if (retired_) return;
  // Set before the callbacks, so a Kill or Complete made inside them returns at once and neither
  // callback runs twice.
  retired_ = true;
  completed_ = completed;
  retiredFrame_ = Time::frameCount();
  // A sequence ends its tweens here, so their OnKill runs before the sequence's own OnComplete.
  OnFinish();
  if (completed) CallWhileEnding(onComplete_, "OnComplete");
  CallWhileEnding(onKill_, "OnKill");
}

Tween* Tween::Root() {
  Tween* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return root;
}

const Tween* Tween::Root() const {
  const Tween* root = this;
  while (root->parent_ != nullptr) root = root->parent_;
  return root;
}

TweenHandle Tween::handle() const { return TweenHandle(slot_, generation_); }

} // namespace engine
