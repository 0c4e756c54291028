#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class GameObject;
class Transform;
struct LifecycleAccess;

// Behaviour attached to a game object. The engine calls the protected hooks, in one order:
// Awake once when the object is first active; OnEnable/OnDisable at once on every change of
// "active and enabled"; Start once before the first Update, in the frame after it became
// active; Update and LateUpdate every frame; OnDestroy once, after OnDisable.
class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const { return enabledState_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Starts a routine owned by this component; its first step runs inside this call. Refused
  // with an error line when the component is not active and enabled.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();
  // Runs the action after the delay (scaled seconds), unless this component is disabled or
  // destroyed first: the call belongs to the component and ends with it.
  void Invoke(std::function<void()> action, float delaySeconds);

 protected:
  Component();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  // The run is ending (window closed, quit asked, time or frame limit, a stop signal): the
  // last chance to save; nothing runs after it.
  virtual void OnApplicationQuit() {}
  // Routines of tier 0 resume before those of tier 1 each frame (the delayed-call runner).
  virtual int RoutineTier() const { return 1; }

 private:
  friend class World;
  friend class GameObject;
  friend class RoutineScheduler;
  friend struct LifecycleAccess;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledState_ = false;  // OnEnable ran without a matching OnDisable
  bool isTransform_ = false;
  std::size_t listIndex_ = 0;  // place in the world's creation-order list
};

} // namespace engine

#include "engine/core/game_object.hpp"
