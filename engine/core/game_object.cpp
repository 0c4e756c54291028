/*
 * Builds game objects around a transform kept as their first component and finds them by name or
 * by path. Creation, activation and added components are handed to the world, after the object's
 * own fields are set where it has any to change.
 */
#include "engine/core/game_object.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

GameObject* FindIn(GameObject* object, std::string_view name) {
  // An inactive object ends the search of its whole branch, since nothing below it can be active.
  if (object->IsDestroyed() || !object->activeInHierarchy()) return nullptr;
  if (object->name() == name) return object;
  Transform* t = object->transform();
  for (std::size_t i = 0; i < t->childCount(); ++i) {
    if (GameObject* found = FindIn(t->GetChild(i)->gameObject(), name)) return found;
  }
  return nullptr;
}

} // namespace

GameObject::GameObject(std::string name, bool rect) : name_(std::move(name)) {
  std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
  // The transform is wired by hand and does not pass through AddComponentImpl, so OnComponentAdded
  // is not called for it here.
  t->owner_ = this;
  t->isTransform_ = true;
  components_.push_back(std::move(t));
}

// Popping from the back leaves the transform for last, so transform() still works while the other
// components are destroyed.
GameObject::~GameObject() {
  // Children go first, then the components in reverse order of adding.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Get().CreateObject(std::move(name), parent, false);
}

GameObject* GameObject::CreateUI(std::string name, Transform* parent) {
  return World::Get().CreateObject(std::move(name), parent, true);
}

GameObject* GameObject::Find(std::string_view name) {
  // A slash makes the name a path: for "Hud/Panel/Ok", "Hud" must be a root's name and "Panel/Ok"
  // is looked up from its transform. A root where that fails does not end the search, as another
  // may share its name.
  if (name.find('/') != std::string_view::npos) {
    std::size_t slash = name.find('/');
    std::string_view head = name.substr(0, slash);
    for (Scene* scene : World::Get().loadedScenes()) {
      for (GameObject* root : scene->GetRootGameObjects()) {
        if (root->name() != head || !root->activeInHierarchy()) continue;
        Transform* found = root->transform()->Find(name.substr(slash + 1));
        // An active root says nothing about the objects below it, so the one found is checked too.
        if (found != nullptr && found->gameObject()->activeInHierarchy()) return found->gameObject();
      }
    }
    return nullptr;
  }
  for (Scene* scene : World::Get().loadedScenes()) {
    for (GameObject* root : scene->GetRootGameObjects()) {
      if (GameObject* found = FindIn(root, name)) return found;
    }
  }
  return nullptr;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  World::Get().RefreshHierarchy(this);
}

Transform* GameObject::transform() const { return static_cast<Transform*>(components_.front().get()); }

RectTransform* GameObject::rectTransform() const { return transform()->asRect(); }

// Only the topmost ancestor's scene_ is read, so the field of a child has no effect on the answer.
Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->parent_ != nullptr) g = g->parent_;
  return g->scene_;
}

Component* GameObject::AddComponentImpl(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Owner and list entry must be in place before the world is told, because hooks run from there
  // may call transform() or GetComponent().
  raw->owner_ = this;
  components_.push_back(std::move(component));
  World::Get().OnComponentAdded(raw);
  return raw;
}

} // namespace engine
