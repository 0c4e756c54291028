/*
 * Ties every object to the world: construction takes a handle id and an instance number, and the
 * destructor ends the registration.
 */
#include "engine/core/object.hpp"

#include <string>

#include "engine/core/ref.hpp"
#include "engine/core/type_name.hpp"
#include "engine/core/world.hpp"
#include "engine/util/log.hpp"

namespace engine {

Object::Object() {
  World& world = World::Get();
  // Only the base part exists at this point, so the world may store the pointer but not rely on
  // the derived type.
  id_ = world.Register(this);
  instanceId_ = world.NextInstanceId();
}

Object::~Object() { World::Get().Unregister(this); }

void Object::Destroy(Object* object) {
  if (object == nullptr) return;
  World::Get().MarkDestroyed(object);
}

namespace detail {

Object* ResolveObject(ObjectId id) { return World::Get().Resolve(id); }

// Both cases throw the same error type; only the text differs. Logging first keeps a trace even if
// the exception is caught.
void FailStaleRef(const std::type_info& type, bool wasSet) {
  std::string what = wasSet ? "stale reference: the " + FullTypeName(type) + " it pointed at was destroyed"
                            : "null reference: no " + FullTypeName(type) + " was assigned";
  Log::Error(what);
  throw StaleRefError(what);
}

} // namespace detail
} // namespace engine
