#include "engine/core/static_reset.hpp"

#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/loop/main_thread_dispatcher.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/resources/resources.hpp"
#include "engine/time/clock.hpp"
#include "engine/time/time.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"

namespace engine {
namespace {

std::vector<std::function<void()>>& Resetters() {
  static auto* resetters = new std::vector<std::function<void()>>();
  return *resetters;
}

} // namespace

void RegisterStaticReset(std::function<void()> reset) { Resetters().push_back(std::move(reset)); }

void ResetProcessState() {
  // Objects go first, with their hooks, while the statics they may touch still hold.
  World::Get().Reset();
  RoutineScheduler::Clear();
  TweenManager::Reset();
  for (const auto& reset : Resetters()) reset();
  Time::Reset();
  SceneManager::Reset();
  Prefabs::Reset();
  FrameLoop::Reset();
  MainThreadDispatcher::Clear();
  Application::Reset();
  Random::Reset();
  Log::Reset();
  PlayerPrefs::OpenInMemory();
  Resources::Reset();
  WallClock::Set(nullptr);
}

} // namespace engine
