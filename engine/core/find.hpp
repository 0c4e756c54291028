#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/world.hpp"

namespace engine {

class GameObject;

// Visits every object active in the hierarchy of the loaded scenes, parents before children,
// with its path of names from its root object joined by '/'.
void VisitActiveHierarchy(const std::function<void(GameObject*, const std::string& path)>& visit);

// Components of type T on objects active in the hierarchy, in creation order. With
// includeInactive, components on inactive objects too. Destroyed ones never.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (Component* c : World::Get().components()) {
    if (c == nullptr || c->IsDestroyed()) continue;
    if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (Component* c : World::Get().components()) {
    if (c == nullptr || c->IsDestroyed()) continue;
    if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

} // namespace engine
