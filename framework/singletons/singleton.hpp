#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/find.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/core/type_name.hpp"
#include "engine/util/log.hpp"

// Component base with a static instance that is always there: an existing single T is
// adopted; none, or several (all destroyed), give a fresh persistent object named after T.
template <class T>
class Singleton : public engine::Component {
 public:
  // Never nullptr. Re-resolved whenever the bound component has been destroyed.
  static T* Instance() {
    engine::Ref<T>& instance = Bound();
    if (instance.IsAlive()) return instance.Get();

    const std::string typeName = engine::TypeName<T>();
    std::vector<T*> found = engine::FindObjectsOfType<T>();
    if (found.size() == 1) {
      // An adopted instance stays in its scene.
      instance = found.front();
      found.front()->gameObject()->SetName(typeName);
      return found.front();
    }
    if (found.size() > 1) {
      engine::Log::Error("Class " + typeName +
                         " exists multiple times in violation of singleton pattern. Destroying all copies");
      for (T* copy : found) engine::Object::Destroy(copy->gameObject());
    }
    engine::GameObject* object = engine::GameObject::Create(typeName);
    T* created = object->AddComponent<T>();
    instance = created;
    engine::SceneManager::DontDestroyOnLoad(object);
    return created;
  }

  static void SetInstance(T* value) { Bound() = value; }

 protected:
  Singleton() = default;

 private:
  // The bound instance.
  static engine::Ref<T>& Bound() { return engine::ProcessStatic<Singleton, engine::Ref<T>>(); }
};
