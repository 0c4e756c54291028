#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Generational identity of a scene object: a slot and the generation the slot had when the
// object took it. A handle whose generation no longer matches refers to a destroyed object.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0: no object

  bool empty() const { return generation == 0; }
  bool operator==(const ObjectId&) const = default;
};

// Base of everything that lives in a scene (objects and components): identity, destruction.
class Object {
 public:
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  // Never reused during the run; usable as a map key for owners.
  std::int64_t GetInstanceID() const { return instanceId_; }
  // Marked by Destroy; the memory lives on until the end of the frame.
  bool IsDestroyed() const { return destroyed_; }

  // Marks the object destroyed at once (every handle reports it gone, it gets no more calls)
  // and frees it at the end of the frame. A game object takes its children with it.
  // Destroying twice, or destroying nothing, does nothing.
  static void Destroy(Object* object);

 protected:
  Object();

 private:
  friend class World;
  ObjectId id_;
  std::int64_t instanceId_;
  bool destroyed_ = false;
  bool destroyQueued_ = false;
};

namespace detail {
// The live object behind an id, or nullptr when it was destroyed.
Object* ResolveObject(ObjectId id);
} // namespace detail

} // namespace engine

template <>
struct std::hash<engine::ObjectId> {
  std::size_t operator()(const engine::ObjectId& id) const noexcept {
    return std::hash<std::uint64_t>{}((std::uint64_t{id.generation} << 32) | id.index);
  }
};
