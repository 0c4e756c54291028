#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {

class Scene;
class Transform;
class RectTransform;

// A node of the scene: name, tag, layer, active flag, a transform, components and children.
// Creating, activating and re-parenting act at once with their lifecycle calls; only
// destruction is deferred to the end of the frame.
class GameObject final : public Object {
 public:
  // A new object under parent, or at the root of the active scene.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // The same with a RectTransform, for UI.
  static GameObject* CreateUI(std::string name, Transform* parent = nullptr);
  // First active object with this name at any depth in the loaded scenes.
  static GameObject* Find(std::string_view name);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Acts at once: every component whose "active and enabled" changes gets OnEnable or
  // OnDisable inside this call, descendants included. The same value again does nothing.
  void SetActive(bool active);

  Transform* transform() const;
  RectTransform* rectTransform() const;
  Scene* scene() const;

  // Adds a component; on an active object it is awake (and enabled) when this returns.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  T* GetOrAddComponent();

  std::size_t componentCount() const { return components_.size(); }
  Component* componentAt(std::size_t i) const { return components_[i].get(); }

 private:
  friend class World;
  friend class Transform;
  friend class Scene;

  GameObject(std::string name, bool rect);
  Component* AddComponentImpl(std::unique_ptr<Component> component);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  std::vector<std::unique_ptr<Component>> components_;  // [0] is the transform
  std::vector<std::unique_ptr<GameObject>> children_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = component.get();
  AddComponentImpl(std::move(component));
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->IsDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (c->IsDestroyed()) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const auto& child : children_) {
    if (child->IsDestroyed()) continue;
    if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g != nullptr; g = g->parent_) {
    if (T* found = g->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetOrAddComponent() {
  if (T* found = GetComponent<T>()) return found;
  return AddComponent<T>();
}

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}

template <class T>
std::vector<T*> Component::GetComponents() const {
  return owner_->GetComponents<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}

template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}

} // namespace engine
