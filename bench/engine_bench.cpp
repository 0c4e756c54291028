// One frame of the loop at the scale of a busy level: many active objects, each with a small
// per-frame behaviour, and a queue of pending delayed calls.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/loop/frame_loop.hpp"
#include "framework/invoke/delay_to_invoke.hpp"

namespace {

class Spinner final : public engine::Component {
 public:
  float angle = 0.0f;

 protected:
  void Update() override { angle += 1.0f; }
};

void BM_Frame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const int pendingCalls = static_cast<int>(state.range(1));
  engine::ResetProcessState();
  engine::FrameLoop::SetBackend(std::make_unique<engine::HeadlessBackend>());
  for (int i = 0; i < objects; ++i) engine::GameObject::Create("bubble")->AddComponent<Spinner>();
  // Far enough away that none of them comes due while measuring: they stay pending.
  for (int i = 0; i < pendingCalls; ++i) DelayToInvoke::DelayToInvokeBySecond([] {}, 1e6f);
  engine::FrameLoop::Step();  // every Start done

  for (auto _ : state) engine::FrameLoop::Step();

  state.counters["objects"] = objects;
  state.counters["pending_calls"] = pendingCalls;
  engine::ResetProcessState();
}
BENCHMARK(BM_Frame)->Args({1000, 200})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
