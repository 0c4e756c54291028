#include "engine/loop/main_thread_dispatcher.hpp"

#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <utility>

#include "engine/util/log.hpp"
#include "engine/util/process_static.hpp"

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::deque<std::function<void()>> actions;
};

Queue& GetQueue() {
  // Never destroyed: a worker thread may still post while the process exits.
  return LeakedProcessStatic<Queue>(ResetStep::Dispatch, &MainThreadDispatcher::Clear);
}

} // namespace

void MainThreadDispatcher::Post(std::function<void()> action) {
  if (!action) {
    return;
  }
  Queue& queue = GetQueue();
  std::lock_guard lock(queue.mutex);
  queue.actions.push_back(std::move(action));
}

void MainThreadDispatcher::Drain() {
  std::deque<std::function<void()>> batch;
  {
    Queue& queue = GetQueue();
    std::lock_guard lock(queue.mutex);
    batch.swap(queue.actions);
  }
  // Run outside the lock: actions may post again, and workers must never wait on them.
  for (auto& action : batch) {
    try {
      action();
    } catch (const std::exception& e) {
      Log::Error(std::string("main-thread action failed: ") + e.what());
    } catch (...) {
      Log::Error("main-thread action failed: unknown exception");
    }
  }
}

void MainThreadDispatcher::Clear() {
  Queue& queue = GetQueue();
  std::lock_guard lock(queue.mutex);
  queue.actions.clear();
}

std::size_t MainThreadDispatcher::Pending() {
  Queue& queue = GetQueue();
  std::lock_guard lock(queue.mutex);
  return queue.actions.size();
}

} // namespace engine
