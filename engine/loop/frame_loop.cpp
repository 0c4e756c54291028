/*
 * Runs one frame as a fixed sequence of phases over the engine's subsystems. Step announces each
 * phase through Enter, which calls the observer and then that phase's hook, before doing the
 * phase's own work. The backend, observer and hooks live in one shared LoopState. Guarded logs
 * exceptions so the rest of the frame still runs; the world's passes are not wrapped here because
 * World guards component hooks itself.
 */
#include "engine/loop/frame_loop.hpp"

#include <array>
#include <exception>
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/loop/backend.hpp"
#include "engine/loop/main_thread_dispatcher.hpp"
#include "engine/render/animator.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/util/log.hpp"
#include "engine/util/process_static.hpp"

namespace engine {
namespace {

// Correct as long as Render has the highest value in the enum; the phase value is used directly as
// the index into hooks.
constexpr std::size_t kPhaseCount = static_cast<std::size_t>(FramePhase::Render) + 1;

struct LoopState {
  std::unique_ptr<Backend> backend;
  std::function<void(FramePhase)> observer;
  std::array<std::function<void()>, kPhaseCount> hooks;
};

LoopState& State() { return LeakedProcessStatic<LoopState>(ResetStep::Loop, &FrameLoop::Reset); }

template <class Fn>
void Guarded(const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(std::string("exception in the frame's ") + what + ": " + e.what());
  } catch (...) {
    Log::Error(std::string("unknown exception in the frame's ") + what);
  }
}

void Enter(FramePhase phase) {
  LoopState& s = State();
  if (s.observer) s.observer(phase);
  if (auto& hook = s.hooks[static_cast<std::size_t>(phase)]) Guarded(ToString(phase), hook);
}

} // namespace

const char* ToString(FramePhase phase) {
  switch (phase) {
    case FramePhase::Input: return "input";
    case FramePhase::Dispatch: return "dispatch";
    case FramePhase::Start: return "start";
    case FramePhase::Update: return "update";
    case FramePhase::DelayedCalls: return "delayed calls";
    case FramePhase::Routines: return "routines";
    case FramePhase::Tweens: return "tweens";
    case FramePhase::LateUpdate: return "late update";
    case FramePhase::AnimationEvents: return "animation events";
    case FramePhase::Destroy: return "destroy";
    case FramePhase::Render: return "render";
  }
  return "?";
}

void FrameLoop::Step(double unscaledDelta) {
  LoopState& s = State();
  World& world = World::Get();
  // Comes first so that the phases below see the new frame's time.
  Time::BeginFrame(unscaledDelta);
  Time::SetInFrame(true);

  Enter(FramePhase::Input);
  if (s.backend) Guarded("input", [&] { s.backend->PollInput(); });
  // Follows PollInput, so touches the backend queues there can count in this frame. Both calls
  // share one guard: if BeginFrame throws, EventSystem::Process is skipped.
  Guarded("input", [] { Input::BeginFrame(); EventSystem::Process(); });

  Enter(FramePhase::Dispatch);
  MainThreadDispatcher::Drain();

  Enter(FramePhase::Start);
  // Precedes the updates, which skip components that have not started, so a component starting now
  // also gets its first Update in this frame.
  world.RunStarts();

  Enter(FramePhase::Update);
  world.RunUpdates();

  // Delayed calls first, so creatures released by an erase wave are seen by the routine
  // that waits for them in the same frame.
  Enter(FramePhase::DelayedCalls);
  RoutineScheduler::RunDue(0);

  Enter(FramePhase::Routines);
  RoutineScheduler::RunDue(1);

  Enter(FramePhase::Tweens);
  Guarded("tweens", [] {
    TweenManager::Update();
    Audio::Tick();  // playlist fades run on the same clock as tweens
  });

  Enter(FramePhase::LateUpdate);
  world.RunLateUpdates();

  Enter(FramePhase::AnimationEvents);
  Guarded("animation events", [] { Animator::AdvanceAll(); });

  Enter(FramePhase::Destroy);
  // Objects destroyed in earlier phases are gone before SceneManager::Tick and rendering.
  world.FlushDestroys();
  SceneManager::Tick();

  Enter(FramePhase::Render);
  if (s.backend) Guarded("render", [&] { s.backend->Render(); });
  RoutineScheduler::RunEndOfFrame();
  // Releases what was destroyed since the first flush, for example by end-of-frame routines, so it
  // does not linger until the next frame.
  world.FlushDestroys();

  Time::SetInFrame(false);
}

void FrameLoop::Step() {
  LoopState& s = State();
  // Without a backend a frame lasts a sixtieth of a second.
  Step(s.backend ? s.backend->NextFrameDelta() : 1.0 / 60.0);
}

void FrameLoop::SetBackend(std::unique_ptr<Backend> backend) { State().backend = std::move(backend); }

Backend* FrameLoop::backend() { return State().backend.get(); }

void FrameLoop::SetPhaseObserver(std::function<void(FramePhase)> observer) { State().observer = std::move(observer); }

void FrameLoop::SetPhaseHook(FramePhase phase, std::function<void()> hook) {
  State().hooks[static_cast<std::size_t>(phase)] = std::move(hook);
}

// The backend is kept; the observer and hooks are dropped. The in-frame flag is cleared in case a
// frame was left before its last line.
void FrameLoop::Reset() {
  LoopState& s = State();
  s.observer = nullptr;
  for (auto& hook : s.hooks) hook = nullptr;
  Time::SetInFrame(false);
}

} // namespace engine
