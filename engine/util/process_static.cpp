#include "engine/util/process_static.hpp"

#include <array>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kStepCount = static_cast<std::size_t>(ResetStep::WallClock) + 1;

struct Registry {
  std::mutex mutex;
  std::array<std::vector<std::function<void()>>, kStepCount> steps;
};

Registry& GetRegistry() {
  // Never freed: statics that go away at exit may still register.
  static auto* registry = new Registry();
  return *registry;
}

} // namespace

void RegisterStaticReset(ResetStep step, std::function<void()> reset) {
  Registry& registry = GetRegistry();
  std::lock_guard lock(registry.mutex);
  registry.steps[static_cast<std::size_t>(step)].push_back(std::move(reset));
}

void RunStaticResets() {
  Registry& registry = GetRegistry();
  for (std::size_t step = 0; step < kStepCount; ++step) {
    // Unlocked while a reset runs: it may reach a state for the first time, which registers.
    for (std::size_t i = 0;; ++i) {
      std::function<void()> reset;
      {
        std::lock_guard lock(registry.mutex);
        if (i >= registry.steps[step].size()) break;
        reset = registry.steps[step][i];
      }
      reset();
    }
  }
}

} // namespace engine
