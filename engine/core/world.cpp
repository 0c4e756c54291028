/*
 * Owns the game objects through two scenes and drives their components from Awake to OnDestroy.
 * Creation and state changes lead to SyncComponent, which compares a component's flags with its
 * object's state and calls the hooks that are due; a first enable also feeds pendingStarts_, which
 * RunStarts empties. Destruction has two stages: MarkDestroyed kills handles at once and queues
 * the object, and FlushDestroys later runs the last hooks and releases the memory. Hooks can call
 * back into this class, so lifecycle flags change before the matching hook runs, and loops around
 * hooks go by index or over copies.
 */
#include "engine/core/world.hpp"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_set>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_name.hpp"
#include "engine/util/log.hpp"
#include "engine/util/process_static.hpp"

namespace engine {
namespace {

constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

// Hooks run game code; an exception ends that one call, never the frame.
template <class Fn>
void Guarded(Component* c, const char* hook, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    // typeid(*c) looks at the object behind the pointer, so the line names the derived component
    // class.
    Log::Error(std::string("exception in ") + ShortTypeName(typeid(*c)) + "." + hook + " on '" +
               c->gameObject()->name() + "': " + e.what());
  } catch (...) {
    Log::Error(std::string("unknown exception in ") + hook + " on '" + c->gameObject()->name() + "'");
  }
}

} // namespace

// The hooks are protected; the world is the engine's only caller.
struct LifecycleAccess {
  static void Awake(Component* c) { c->Awake(); }
  static void OnEnable(Component* c) { c->OnEnable(); }
  static void Start(Component* c) { c->Start(); }
  static void Update(Component* c) { c->Update(); }
  static void LateUpdate(Component* c) { c->LateUpdate(); }
  static void OnDisable(Component* c) { c->OnDisable(); }
  static void OnDestroy(Component* c) { c->OnDestroy(); }
  static void OnApplicationPause(Component* c, bool paused) { c->OnApplicationPause(paused); }
  static void OnApplicationQuit(Component* c) { c->OnApplicationQuit(); }
};

World& World::Get() {
  // Never freed: objects may still be alive while other statics go away at exit.
  return LeakedProcessStatic<World>(ResetStep::Objects, [] { World::Get().Reset(); }, [] { return new World(); });
}

World::World()
    : active_(std::make_unique<Scene>("")), persistent_(std::make_unique<Scene>(kPersistentSceneName)) {}

// Freed indices are reused before the table grows. The generation in the returned handle tells the
// new occupant from earlier ones at the same index.
ObjectId World::Register(Object* object) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].object = object;
  return {index, slots_[index].generation};
}

// After MarkDestroyed the slot is already null with a new generation, so this just releases the
// index; an object that was not marked gets its generation bumped here. The index is not reusable
// before this point, so an object waiting for its flush keeps its slot to itself.
void World::Unregister(Object* object) {
  Slot& slot = slots_[object->id_.index];
  if (slot.object == object) {
    slot.object = nullptr;
    // Generation 0 is skipped on wraparound: 4294967295 is followed by 1.
    if (++slot.generation == 0) slot.generation = 1;
  }
  freeSlots_.push_back(object->id_.index);
}

// A handle taken at generation 1 resolves to null once the slot moves to 2, even if the index
// holds a new object by then.
Object* World::Resolve(ObjectId id) const {
  if (id.empty() || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

// The parent's children_ or the active scene's roots_ owns the object; the returned pointer does
// not. A child copies its parent's activeInHierarchy_, so components added under an inactive
// parent do not wake.
GameObject* World::CreateObject(std::string name, Transform* parent, bool rect) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), rect));
  GameObject* object = owned.get();
  if (parent != nullptr) {
    GameObject* p = parent->gameObject();
    object->parent_ = p;
    p->children_.push_back(std::move(owned));
    object->activeInHierarchy_ = p->activeInHierarchy_;
  } else {
    object->scene_ = active_.get();
    active_->roots_.push_back(std::move(owned));
  }
  OnObjectCreated(object);
  return object;
}

// Hands ownership to the caller but leaves parent_ and scene_ as they were; Reparent rewrites
// them. Null means the object was not in the list its parent or scene holds.
std::unique_ptr<GameObject> World::Detach(GameObject* object) {
  auto& from = object->parent_ != nullptr ? object->parent_->children_ : object->scene()->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == object; });
  if (it == from.end()) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(*it);
  from.erase(it);
  return owned;
}

// A root has scene_ set and a child has it null. The active state is not recomputed here; that is
// left to RefreshHierarchy.
void World::Reparent(GameObject* object, GameObject* parent, Scene* scene) {
  std::unique_ptr<GameObject> owned = Detach(object);
  if (owned == nullptr) return;
  if (parent != nullptr) {
    object->parent_ = parent;
    object->scene_ = nullptr;
    parent->children_.push_back(std::move(owned));
  } else {
    if (scene == nullptr) scene = active_.get();
    object->parent_ = nullptr;
    object->scene_ = scene;
    scene->roots_.push_back(std::move(owned));
  }
}

void World::OnObjectCreated(GameObject* object) {
  if (building()) builtObjects_.push_back(object->id());
}

void World::OnComponentAdded(Component* component) {
  // The stored position lets ForgetComponent clear the entry without a search.
  component->listIndex_ = components_.size();
  components_.push_back(component);
  if (building()) {
    // The same owner may be recorded several times; repeated syncs in EndBuild find nothing left
    // to do.
    builtObjects_.push_back(component->owner_->id());
    return;
  }
  SyncComponent(component);
}

// An enabled component on an inactive object gets no Awake or OnEnable; a disabled one on an
// active object gets Awake without OnEnable. awake_ and enabledState_ are set before their hooks,
// so a nested sync from inside a hook does not call it again.
void World::SyncComponent(Component* c) {
  if (c->isTransform_ || c->IsDestroyed() || building()) return;
  GameObject* g = c->owner_;
  if (g->activeInHierarchy_ && !c->awake_) {
    c->awake_ = true;
    Guarded(c, "Awake", [c] { LifecycleAccess::Awake(c); });
    if (c->IsDestroyed()) return;
  }
  // Read after Awake, which may have changed either flag.
  bool want = g->activeInHierarchy_ && c->enabled_;
  if (want && !c->enabledState_) {
    c->enabledState_ = true;
    // Start runs once per component, so enabling it again afterwards queues nothing.
    if (!c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      pendingStarts_.push_back(c);
    }
    Guarded(c, "OnEnable", [c] { LifecycleAccess::OnEnable(c); });
  } else if (!want && c->enabledState_) {
    c->enabledState_ = false;
    RoutineScheduler::StopAll(c);
    Guarded(c, "OnDisable", [c] { LifecycleAccess::OnDisable(c); });
  }
}

void World::RefreshHierarchy(GameObject* object) {
  bool parentActive = object->parent_ == nullptr || object->parent_->activeInHierarchy_;
  bool now = object->activeSelf_ && parentActive;
  // The children depend on this value alone from above, so if it has not changed the subtree needs
  // no visit.
  if (now == object->activeInHierarchy_) return;
  object->activeInHierarchy_ = now;
  if (building()) {
    builtObjects_.push_back(object->id());
  } else {
    for (std::size_t i = 0; i < object->components_.size(); ++i) SyncComponent(object->components_[i].get());
  }
  // Copied because hooks may change children_ during the walk. A child that a hook passes to
  // MarkDestroyed stays allocated until a flush, so its fields can still be read below.
  std::vector<GameObject*> children;
  children.reserve(object->children_.size());
  for (const auto& child : object->children_) children.push_back(child.get());
  for (GameObject* child : children) {
    // A hook above may have moved or destroyed the child.
    if (child->parent_ == object && !child->IsDestroyed()) RefreshHierarchy(child);
  }
}

void World::BeginBuild() { ++buildDepth_; }

void World::EndBuild() {
  // With two nested scopes, the first close takes the depth from 2 to 1 and returns; the second
  // reaches 0 and wakes the objects. A close at depth 0 is ignored.
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  // Hooks may open build scopes of their own, which need an empty list. Storing ids instead of
  // pointers lets objects destroyed by an earlier hook drop out in Resolve.
  std::vector<ObjectId> built = std::move(builtObjects_);
  builtObjects_.clear();
  for (ObjectId id : built) {
    auto* object = dynamic_cast<GameObject*>(Resolve(id));
    if (object == nullptr) continue;
    for (std::size_t i = 0; i < object->components_.size(); ++i) SyncComponent(object->components_[i].get());
  }
}

// Marks a game object's whole subtree but queues just the top, since freeing that releases the
// rest. enabledState_ and awake_ stay untouched because the flush reads them to decide whether
// OnDisable and OnDestroy are due.
void World::MarkDestroyed(Object* object) {
  if (object->destroyed_) return;
  if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->isTransform_) {
      Log::Error("Can't destroy the Transform of '" + c->owner_->name() + "'; destroy the game object instead");
      return;
    }
  }
  auto markOne = [this](Object* o) {
    o->destroyed_ = true;
    Slot& slot = slots_[o->id_.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    if (auto* c = dynamic_cast<Component*>(o)) RoutineScheduler::StopAll(c);
  };
  if (auto* g = dynamic_cast<GameObject*>(object)) {
    std::vector<GameObject*> stack{g};
    while (!stack.empty()) {
      GameObject* cur = stack.back();
      stack.pop_back();
      if (cur->destroyed_) continue;
      markOne(cur);
      for (const auto& c : cur->components_) {
        if (!c->destroyed_) markOne(c.get());
      }
      for (const auto& child : cur->children_) stack.push_back(child.get());
    }
  } else {
    markOne(object);
  }
  object->destroyQueued_ = true;
  destroyQueue_.push_back(object);
}

void World::RunStarts() {
  // Taking the list first leaves components that a Start enables for the next call.
  std::vector<Component*> due = std::move(pendingStarts_);
  pendingStarts_.clear();
  for (Component* c : due) {
    c->startQueued_ = false;
    if (c->IsDestroyed() || c->started_) continue;
    if (!c->enabledState_) continue;  // queued again when it is next enabled
    c->started_ = true;
    Guarded(c, "Start", [c] { LifecycleAccess::Start(c); });
  }
}

// Every started, active and enabled component in creation order; those added during the
// pass wait for the next frame.
template <class Fn>
void World::ForEachRunning(const char* hook, Fn&& fn) {
  // The count is fixed before the first hook, and entries are fetched by index because adding a
  // component may reallocate the vector.
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c == nullptr || c->destroyed_ || !c->started_ || !c->enabledState_) continue;
    Guarded(c, hook, [&] { fn(c); });
  }
}

void World::RunUpdates() { ForEachRunning("Update", LifecycleAccess::Update); }

void World::RunLateUpdates() { ForEachRunning("LateUpdate", LifecycleAccess::LateUpdate); }

// Unlike the update passes, this does not ask for started_, so an enabled component can hear of a
// pause before its Start.
void World::BroadcastApplicationPause(bool paused) {
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c == nullptr || c->destroyed_ || !c->enabledState_) continue;
    Guarded(c, "OnApplicationPause", [c, paused] { LifecycleAccess::OnApplicationPause(c, paused); });
  }
}

void World::BroadcastApplicationQuit() {
  const std::size_t n = components_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c == nullptr || c->destroyed_ || !c->enabledState_) continue;
    Guarded(c, "OnApplicationQuit", [c] { LifecycleAccess::OnApplicationQuit(c); });
  }
}

// An object's OnDisable calls come before its OnDestroy calls, and a parent is finished before its
// children. Clearing activeInHierarchy_ first keeps SyncComponent from waking a component that a
// hook adds to the dying object.
void World::CallDisableAndDestroy(GameObject* object) {
  object->activeInHierarchy_ = false;
  for (std::size_t i = 0; i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    if (c->isTransform_) continue;
    if (c->enabledState_) {
      c->enabledState_ = false;
      Guarded(c, "OnDisable", [c] { LifecycleAccess::OnDisable(c); });
    }
  }
  for (std::size_t i = 0; i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    // A component that was not woken gets no OnDestroy.
    if (c->isTransform_ || !c->awake_) continue;
    c->awake_ = false;  // OnDestroy once
    Guarded(c, "OnDestroy", [c] { LifecycleAccess::OnDestroy(c); });
  }
  for (std::size_t i = 0; i < object->children_.size(); ++i) CallDisableAndDestroy(object->children_[i].get());
}

// Must run after the final hooks, which may queue more of the subtree, and before Free, which
// would leave those entries dangling. Entries are nulled, not erased, so the index in
// FlushDestroys stays valid.
void World::RemoveQueuedWithin(GameObject* object) {
  std::unordered_set<const Object*> inside;
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* cur = stack.back();
    stack.pop_back();
    inside.insert(cur);
    for (const auto& c : cur->components_) inside.insert(c.get());
    for (const auto& child : cur->children_) stack.push_back(child.get());
  }
  for (Object*& queued : destroyQueue_) {
    if (queued != nullptr && inside.count(queued) != 0) queued = nullptr;
  }
}

// Drops the raw pointers the world keeps, and so has to precede deletion. The entry is nulled in
// place because erasing it would shift the positions stored in other components.
void World::ForgetComponent(Component* c) {
  if (!c->isTransform_ && c->listIndex_ < components_.size() && components_[c->listIndex_] == c) {
    components_[c->listIndex_] = nullptr;
    needsCompact_ = true;
  }
  if (c->startQueued_) {
    std::erase(pendingStarts_, c);
    c->startQueued_ = false;
  }
}

void World::Free(GameObject* object) {
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* cur = stack.back();
    stack.pop_back();
    for (const auto& c : cur->components_) ForgetComponent(c.get());
    for (const auto& child : cur->children_) stack.push_back(child.get());
  }
  // Dropping the owning pointer deletes the object together with the children and components it
  // owns.
  Detach(object).reset();
}

void World::FreeComponent(Component* component) {
  if (component->enabledState_) {
    component->enabledState_ = false;
    Guarded(component, "OnDisable", [component] { LifecycleAccess::OnDisable(component); });
  }
  if (component->awake_) {
    component->awake_ = false;
    Guarded(component, "OnDestroy", [component] { LifecycleAccess::OnDestroy(component); });
  }
  // This has to come before the erase below, which deletes the component.
  ForgetComponent(component);
  auto& list = component->owner_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == component; });
  if (it != list.end()) list.erase(it);
}

void World::FlushDestroys() {
  // Hooks may destroy more; the queue is walked until nothing is left.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* object = destroyQueue_[i];
    if (object == nullptr) continue;
    // Cleared before the hooks run, so the queue no longer refers to an object about to be
    // deleted.
    destroyQueue_[i] = nullptr;
    if (auto* g = dynamic_cast<GameObject*>(object)) {
      CallDisableAndDestroy(g);
      RemoveQueuedWithin(g);
      Free(g);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
      FreeComponent(c);
    }
  }
  destroyQueue_.clear();
  Compact();
}

// Closes the gaps and renumbers: from [A, null, B] comes [A, B], and B's listIndex_ goes from 2 to
// 1.
void World::Compact() {
  if (!needsCompact_) return;
  std::erase(components_, nullptr);
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->listIndex_ = i;
  needsCompact_ = false;
}

Scene& World::activeScene() { return *active_; }

Scene& World::persistentScene() { return *persistent_; }

std::vector<Scene*> World::loadedScenes() { return {active_.get(), persistent_.get()}; }

// Marking leaves roots_ unchanged, so the loop can walk it directly; the flush then empties the
// whole queue, including objects of other scenes.
void World::DestroyScene(Scene& scene) {
  for (const auto& root : scene.roots_) MarkDestroyed(root.get());
  FlushDestroys();
}

// The old scene is still the active one while its OnDisable and OnDestroy hooks run. Objects in
// the persistent scene are not marked.
void World::ReplaceActiveScene(std::string name) {
  DestroyScene(*active_);
  active_ = std::make_unique<Scene>(std::move(name));
}

void World::Reset() {
  // An open build scope would make SyncComponent return early, so the depth is cleared before
  // hooks run. slots_ is kept, so generations go on counting and old handles do not match new
  // objects.
  buildDepth_ = 0;
  builtObjects_.clear();
  DestroyScene(*active_);
  DestroyScene(*persistent_);
  active_ = std::make_unique<Scene>("");
  persistent_ = std::make_unique<Scene>(kPersistentSceneName);
  pendingStarts_.clear();
  Compact();
}

} // namespace engine
