#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// Brings work from other threads (analytics readiness, the screen cut-out report) onto the
// main thread: posted from anywhere, run by the frame loop's Drain.
class MainThreadDispatcher final {
 public:
  MainThreadDispatcher() = delete;

  // Safe from any thread.
  static void Post(std::function<void()> action);
  // Main thread. Runs, in order, what was queued when the drain began; what is posted meanwhile
  // waits for the next drain. An action that throws is logged as an error and the rest still run.
  static void Drain();
  // Drops everything queued.
  static void Clear();
  static std::size_t Pending();
};

} // namespace engine
