#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/object.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_handle.hpp"

namespace engine {

class Sequence;
class TweenManager;

enum class LoopType {
  Restart,  // every loop starts again from the start values
  Yoyo,     // every other loop plays backward
};

// One animation over time, owned by the TweenManager and stepped once per frame in its tween
// phase. The Tween* that a shortcut returns is for configuring the tween in the same call
// chain: it is always valid until the end of the frame it was made in, and after that only
// while the tween is active (an ended tween is freed in the next frame's tween phase). Keep a
// TweenHandle to refer to it later.
//
// Time runs as: delay, then OnStart (start values are read here), then loops of duration()
// seconds, with OnUpdate after every step. A natural end runs OnComplete and then OnKill; a
// kill runs only OnKill. Each runs at most once. A tween dies without completing when the
// object it writes, or the target it is filed under, is destroyed. An exception thrown by a
// callback or a setter is logged and kills that tween only (a sequence with all it holds).
class Tween {
 public:
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // Settings, each returning this for chaining; meant for the call that created the tween,
  // before its first step.
  Tween* SetEase(Ease ease);
  Tween* SetDelay(float seconds);
  // loops: a count (0 counts as 1) or -1 for endless.
  Tween* SetLoops(int loops, LoopType type = LoopType::Restart);
  // The duration given becomes a speed in units per second; the real duration is fixed when
  // the tween starts (after its delay) from the distance or path length it then has to cover.
  Tween* SetSpeedBased(bool speedBased = true);
  // true: runs on unscaled time, so a time scale of 0 does not stop it.
  Tween* SetUpdate(bool ignoreTimeScale);
  // The end value given is an offset from the start value.
  Tween* SetRelative(bool relative = true);
  // Files the tween under this object for Kill(target); the tween also dies with it.
  Tween* SetTarget(const Object* target);
  Tween* OnStart(std::function<void()> callback);
  Tween* OnUpdate(std::function<void()> callback);
  Tween* OnComplete(std::function<void()> callback);
  Tween* OnKill(std::function<void()> callback);

  // Ends the tween. With complete it first snaps to its end and completes, except with
  // endless loops, which have no end. Does nothing on a tween that ended already.
  void Kill(bool complete = false);
  // Snaps to the end, runs OnComplete then OnKill. No effect with endless loops.
  void Complete();
  void Pause();
  void Play();

  bool IsActive() const { return !retired_; }
  // Active and not paused (also while waiting for its delay).
  bool IsPlaying() const;
  // Ended naturally or by Complete().
  bool IsComplete() const { return completed_; }
  TweenHandle handle() const;

  Ease ease() const { return ease_; }
  float delay() const { return delay_; }
  int loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  // Seconds of one loop; for a speed-based tween the speed until it starts.
  float duration() const { return static_cast<float>(duration_); }
  bool speedBased() const { return speedBased_; }
  bool ignoreTimeScale() const { return ignoreTimeScale_; }
  // What Kill(target) finds it by; empty when it is filed under nothing.
  ObjectId target() const { return target_; }
  // Inside a sequence, which drives it; it is not stepped or killed on its own.
  bool nested() const { return parent_ != nullptr; }

 protected:
  explicit Tween(float duration);

  // Reads the start values when the tween begins to play.
  virtual void Begin() {}
  // Puts the tween `time` seconds into one loop; forward is false on the backward loops of a
  // yoyo (time then runs from duration() down to 0).
  virtual void Evaluate(double time, bool forward) = 0;
  // A new loop begins: restart goes back to the start, a yoyo turns round.
  virtual void OnLoopBegin(bool restart) { (void)restart; }
  // Units one loop covers, for speed-based tweens; asked right after Begin().
  virtual double SpeedDistance() const { return 0.0; }
  // Runs first when the tween ends, either way (a sequence ends what it holds).
  virtual void OnFinish() {}

  // Eased progress in [0, 1] at `time` seconds into a loop.
  float Progress(double time) const;
  bool relative() const { return relative_; }
  // Calls a callback of this or a nested tween; an exception passes to the top-level guard.
  static void Invoke(const std::function<void()>& callback);

 private:
  friend class Sequence;
  friend class TweenManager;

  // The top-level step of the tween phase.
  void Step(double dt);
  // Ends the delay: reads start values, fixes a speed-based duration, runs OnStart. False
  // when that ended the tween.
  bool BeginPlay();
  // Puts the tween `elapsed` seconds after its delay, loops included.
  void Advance(double elapsed);
  bool Forward(std::int64_t loop) const;
  double TotalDuration() const;
  bool TargetAlive() const;
  // The only way a tween ends.
  void Finish(bool completed);
  Tween* Root();
  const Tween* Root() const;
  template <class Fn>
  void Guarded(Fn&& fn);
  void CallWhileEnding(const std::function<void()>& callback, const char* which);

  double duration_;
  float delay_ = 0.0f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = kDefaultEase;
  bool speedBased_ = false;
  bool ignoreTimeScale_ = false;
  bool relative_ = false;

  ObjectId target_;          // filed under, for Kill(target)
  ObjectId owner_;           // the game object of the target, so killing the object finds it
  ObjectId written_;         // the object the tween writes
  bool writes_ = false;      // written_ must stay alive

  std::function<void()> onStart_;
  std::function<void()> onUpdate_;
  std::function<void()> onComplete_;
  std::function<void()> onKill_;

  Tween* parent_ = nullptr;  // the sequence that drives it; the manager owns both
  bool stepped_ = false;
  bool begun_ = false;
  bool paused_ = false;
  bool completed_ = false;
  bool retired_ = false;
  double delayElapsed_ = 0.0;
  double elapsed_ = 0.0;
  std::int64_t loopIndex_ = 0;
  std::int64_t retiredFrame_ = 0;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

} // namespace engine
