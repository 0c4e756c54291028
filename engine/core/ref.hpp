#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/object.hpp"

namespace engine {

// Thrown when a stale or empty handle is dereferenced. The frame loop, routines, delayed
// calls and event raisers catch it, so the call that met it ends there and the game goes on.
class StaleRefError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
// Logs the error line and throws StaleRefError.
[[noreturn]] void FailStaleRef(const std::type_info& type, bool wasSet);
} // namespace detail

// Weak handle to a scene object. It never dangles: once the target is destroyed it reports
// null, and dereferencing it logs an error line and throws StaleRefError instead of touching
// freed memory.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: implicit, like a pointer
  Ref(T* target) : id_(IdOf(target)) {}  // NOLINT: implicit, like a pointer
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) : id_(other.id()) {}  // NOLINT: implicit upcast

  // The live target, or nullptr.
  T* Get() const {
    Object* object = detail::ResolveObject(id_);
    if (object == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<T*>(object);
    } else {
      return dynamic_cast<T*>(object);
    }
  }

  T* operator->() const { return Checked(); }
  T& operator*() const { return *Checked(); }

  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  // Never pointed at anything (a plain empty-reference test, unlike IsAlive).
  bool empty() const { return id_.empty(); }
  // Pointed at something that has been destroyed since.
  bool IsDestroyed() const { return !id_.empty() && !IsAlive(); }
  ObjectId id() const { return id_; }
  void Reset() { id_ = {}; }

  template <class U>
  bool operator==(const Ref<U>& other) const { return id_ == other.id(); }
  bool operator==(const T* other) const { return id_ == IdOf(other); }
  bool operator==(std::nullptr_t) const { return !IsAlive(); }

 private:
  static ObjectId IdOf(const T* target) {
    if (target == nullptr) return {};
    if constexpr (std::is_base_of_v<Object, T>) {
      return target->id();
    } else {
      const auto* object = dynamic_cast<const Object*>(target);
      return object ? object->id() : ObjectId{};
    }
  }

  T* Checked() const {
    T* target = Get();
    if (target == nullptr) detail::FailStaleRef(typeid(T), !id_.empty());
    return target;
  }

  ObjectId id_;
};

} // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  std::size_t operator()(const engine::Ref<T>& ref) const noexcept { return std::hash<engine::ObjectId>{}(ref.id()); }
};
