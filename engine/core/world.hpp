#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;

// The engine's process-wide object state: the handle registry, every component in creation
// order, pending starts, the deferred-destroy queue and the loaded scenes. Internal to the
// engine; game code goes through GameObject, Component, Object::Destroy and SceneManager.
class World {
 public:
  static World& Get();

  // Handle registry.
  ObjectId Register(Object* object);
  void Unregister(Object* object);
  Object* Resolve(ObjectId id) const;
  std::int64_t NextInstanceId() { return ++lastInstanceId_; }

  // Objects.
  GameObject* CreateObject(std::string name, Transform* parent, bool rect);
  // Moves an object under a new parent (nullptr: the root of scene) at once.
  void Reparent(GameObject* object, GameObject* parent, Scene* scene);

  // Lifecycle.
  void OnComponentAdded(Component* component);
  // Brings a component's hooks in line with its object's state (idempotent).
  void SyncComponent(Component* component);
  // Recomputes active-in-hierarchy of the object and its subtree and syncs their components.
  void RefreshHierarchy(GameObject* object);
  void MarkDestroyed(Object* object);

  // While a build scope is open, objects are built without lifecycle calls; closing the
  // outermost scope wakes everything built inside it, in creation order.
  void BeginBuild();
  void EndBuild();
  bool building() const { return buildDepth_ > 0; }
  void OnObjectCreated(GameObject* object);

  // Frame phases.
  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void FlushDestroys();
  void BroadcastApplicationPause(bool paused);
  void BroadcastApplicationQuit();

  const std::vector<Component*>& components() const { return components_; }

  // Scenes.
  Scene& activeScene();
  Scene& persistentScene();
  void ReplaceActiveScene(std::string name);
  void DestroyScene(Scene& scene);
  std::vector<Scene*> loadedScenes();

  // Destroys every object of every scene and starts over with one empty scene.
  void Reset();

 private:
  World();
  // Takes the object out of its parent's children or its scene's roots.
  std::unique_ptr<GameObject> Detach(GameObject* object);
  void Free(GameObject* object);
  void ForgetComponent(Component* component);
  void FreeComponent(Component* component);
  void CallDisableAndDestroy(GameObject* object);
  void RemoveQueuedWithin(GameObject* object);
  void Compact();
  template <class Fn>
  void ForEachRunning(const char* hook, Fn&& fn);

  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::int64_t lastInstanceId_ = 0;

  std::vector<Component*> components_;  // creation order; nullptr once freed until compacted
  bool needsCompact_ = false;
  std::vector<Component*> pendingStarts_;
  std::vector<Object*> destroyQueue_;
  int buildDepth_ = 0;
  std::vector<ObjectId> builtObjects_;

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
};

// RAII build scope (see World::BeginBuild).
class BuildScope {
 public:
  BuildScope() { World::Get().BeginBuild(); }
  ~BuildScope() { World::Get().EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

} // namespace engine
