#pragma once

#include "engine/core/component.hpp"
#include "engine/core/find.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/static_reset.hpp"

namespace VelmoUtils {

// Base of the scene managers and pools: the first active T in the loaded scenes, found on
// first use and cached for the run. It never creates a T and never keeps one across loads.
template <class T>
class SingletonMono : public engine::Component {
 public:
  // Searches while nothing is cached; once something is cached it is never searched for
  // again, even after it was destroyed. The cache is a handle, so a destroyed instance
  // answers nullptr rather than a dangling pointer.
  static T* Instance() {
    engine::Ref<T>& cached = Cache();
    if (cached.empty()) cached = engine::FindObjectOfType<T>();
    return cached.Get();
  }

 protected:
  SingletonMono() = default;

 private:
  // The cached instance.
  static engine::Ref<T>& Cache() { return engine::ProcessStatic<SingletonMono, engine::Ref<T>>(); }
};

} // namespace VelmoUtils
