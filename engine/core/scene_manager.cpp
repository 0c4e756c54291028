/*
 * Switches scenes by name, at once or through Tick. LoadScene inside a frame only notes the name,
 * and LoadSceneAsync queues an operation; Tick serves the noted name first, then advances the
 * queue. Both paths end in Switch, which replaces the active scene in the World and then runs the
 * registered builder.
 */
#include "engine/core/scene_manager.hpp"

#include <map>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"
#include "engine/time/time.hpp"
#include "engine/util/log.hpp"
#include "engine/util/process_static.hpp"

namespace engine {
namespace {

// A simulated background load: by default this much progress per frame up to the 0.9 hold.
constexpr float kDefaultProgressPerFrame = 0.3f;
constexpr float kActivationHold = 0.9f;

struct SceneState {
  std::map<std::string, SceneManager::Builder, std::less<>> builders;
  std::string pendingLoad;
  std::vector<std::shared_ptr<AsyncOperation>> loads;
  float progressPerFrame = kDefaultProgressPerFrame;
};

SceneState& State() { return LeakedProcessStatic<SceneState>(ResetStep::Scenes, &SceneManager::Reset); }

void Switch(const std::string& name) {
  auto it = State().builders.find(name);
  if (it == State().builders.end()) return;
  SceneManager::Builder builder = it->second;  // a builder may register scenes
  World& world = World::Get();
  world.ReplaceActiveScene(name);
  Time::MarkLevelLoaded();
  // The scope must enclose the builder call, so that the new objects wake together when it ends.
  BuildScope scope;
  builder();
}

} // namespace

void SceneManager::RegisterScene(std::string name, Builder builder) {
  // Registering a name again replaces its builder.
  State().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) { return State().builders.count(name) != 0; }

void SceneManager::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    return;
  }
  if (Time::inFrame()) {
    // A single slot: of several loads asked for in one frame, the last wins.
    State().pendingLoad = name;
  } else {
    Switch(name);
  }
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>(name);
  if (!HasScene(name)) {
    Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
    // A refused load reports itself finished, so a caller polling isDone() does not wait forever.
    op->progress_ = 1.0f;
    op->done_ = true;
    return op;
  }
  State().loads.push_back(op);
  return op;
}

Scene& SceneManager::GetActiveScene() { return World::Get().activeScene(); }

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr || object->IsDestroyed()) return;
  if (object->transform()->parent() != nullptr) {
    Log::Warning("DontDestroyOnLoad only works for root objects: '" + object->name() + "' stays");
    return;
  }
  World& world = World::Get();
  if (object->scene() == &world.persistentScene()) return;
  world.Reparent(object, nullptr, &world.persistentScene());
}

void SceneManager::Tick() {
  SceneState& s = State();
  if (!s.pendingLoad.empty()) {
    // Taken out before the switch, so a load that the builder asks for is not wiped.
    std::string name = std::move(s.pendingLoad);
    s.pendingLoad.clear();
    Switch(name);
  }
  // A copy, because the erase below and loads started by a builder change the list during the
  // loop.
  std::vector<std::shared_ptr<AsyncOperation>> loads = s.loads;
  for (const auto& op : loads) {
    if (op->progress_ < kActivationHold) {
      // With the default step, progress reads 0.3, 0.6 and 0.9 after three ticks, and the fourth
      // can switch.
      op->progress_ = std::min(kActivationHold, op->progress_ + s.progressPerFrame);
      continue;
    }
    if (!op->allowActivation_) continue;
    std::erase(s.loads, op);
    Switch(op->scene_);
    // Set after the switch, so isDone() turns true only when the builder has run.
    op->progress_ = 1.0f;
    op->done_ = true;
  }
}

void SceneManager::SetLoadProgressPerFrame(float progress) { State().progressPerFrame = progress; }

void SceneManager::Reset() {
  SceneState& s = State();
  s.progressPerFrame = kDefaultProgressPerFrame;
  s.builders.clear();
  s.pendingLoad.clear();
  s.loads.clear();
}

} // namespace engine
