#include "engine/physics2d/collider_2d.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/util/process_static.hpp"

namespace engine {
namespace {

// Kept from construction to destruction rather than from enable to disable, so an entry can
// never outlive its collider whatever path frees it; the queries filter by state. Never freed:
// colliders may outlive other statics at exit. Nothing to reset: the objects' reset frees
// every collider, and each takes itself out.
std::vector<Collider2D*>& Registry() {
  return LeakedProcessStatic<Collider2D, std::vector<Collider2D*>>(ResetStep::Objects, nullptr);
}

} // namespace

Collider2D::Collider2D() { Registry().push_back(this); }

Collider2D::~Collider2D() { std::erase(Registry(), this); }

const std::vector<Collider2D*>& Collider2D::all() { return Registry(); }

const std::string& Collider2D::tag() const { return gameObject()->tag(); }

bool Collider2D::CompareTag(std::string_view tag) const { return gameObject()->CompareTag(tag); }

int Collider2D::layer() const { return gameObject()->layer(); }

Vector2 Collider2D::WorldCentre() const {
  // Most colliders sit on their object's origin, whose world position the transform caches;
  // every ray cast asks every collider, so the walk up the parents is saved where it can be.
  if (offset_.x == 0.0f && offset_.y == 0.0f) return transform()->position().xy();
  return transform()->TransformPoint(Vector3(offset_)).xy();
}

} // namespace engine
