#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {

class Component;
class Routine;
struct RoutineEntry;

// Waits of a routine: `co_await WaitForSeconds{0.2f};` and so on.
struct WaitForSeconds {
  float seconds;  // scaled game time; frozen while the time scale is 0
};
struct WaitForSecondsRealtime {
  float seconds;
};
// One frame: resumes in the next frame's routine phase.
struct NextFrame {};
struct WaitForFrames {
  int frames;  // at least one
};
// Resumes after this frame has rendered.
struct WaitForEndOfFrame {};
struct WaitUntil {
  std::function<bool()> condition;  // checked once per frame
};

// Handle to a started routine. Empty when the start was refused.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineEntry> entry) : entry_(std::move(entry)) {}
  // Started and not yet ended or stopped.
  bool IsRunning() const;
  const std::weak_ptr<RoutineEntry>& entry() const { return entry_; }

 private:
  std::weak_ptr<RoutineEntry> entry_;
};

// A routine: a coroutine owned by a component, resumed once per frame after the Update calls.
// Written as a member function returning Routine, started with Component::StartCoroutine.
class Routine {
 public:
  struct promise_type {
    RoutineEntry* entry = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct Awaiter {
      RoutineEntry* entry;
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Awaiter await_transform(WaitForSeconds wait);
    Awaiter await_transform(WaitForSecondsRealtime wait);
    Awaiter await_transform(NextFrame wait);
    Awaiter await_transform(WaitForFrames wait);
    Awaiter await_transform(WaitForEndOfFrame wait);
    Awaiter await_transform(WaitUntil wait);
    // Starts the sub-routine on the same owner and waits until it ends.
    Awaiter await_transform(Routine sub);
    Awaiter await_transform(RoutineHandle other);
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

 private:
  friend class RoutineScheduler;
  explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
  std::coroutine_handle<promise_type> handle_;
};

// Scheduling state of one started routine; owned by the scheduler.
struct RoutineEntry {
  enum class Wait { None, Frames, Seconds, Realtime, EndOfFrame, Until, Other };

  std::coroutine_handle<Routine::promise_type> handle;
  Component* owner = nullptr;
  ObjectId ownerId;
  int tier = 1;
  Wait wait = Wait::None;
  double until = 0.0;
  std::int64_t resumeFrame = 0;
  std::function<bool()> condition;
  std::shared_ptr<RoutineEntry> awaited;
  std::weak_ptr<RoutineEntry> self;
  std::vector<std::weak_ptr<RoutineEntry>> waiters;
  bool running = false;
  bool stopRequested = false;
  bool done = false;
};

// Runs every routine of the process. Tier 0 (the delayed-call runner) resumes before tier 1.
class RoutineScheduler {
 public:
  static RoutineHandle Start(Component* owner, Routine routine);
  static void Stop(const RoutineHandle& handle);
  static void StopAll(const Component* owner);
  // The routine phase of a frame: every due routine of the tier, in start order.
  static void RunDue(int tier);
  static void RunEndOfFrame();
  static std::size_t Count();
  static void Clear();
};

} // namespace engine
