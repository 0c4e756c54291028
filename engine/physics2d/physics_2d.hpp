#pragma once

#include <limits>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "engine/physics2d/collider_2d.hpp"

namespace engine {

// One ray-cast answer. A miss has an empty collider and zeros elsewhere.
struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vector2 point;
  Vector2 normal;  // circle: from the centre through the point; box, edge: the face, facing the ray
  float distance = 0.0f;
  float fraction = 0.0f;  // distance over the cast's length; 0 when the length is unbounded

  // False for a miss, and once the collider hit has been destroyed.
  explicit operator bool() const { return collider.IsAlive(); }
};

// Ray casts and overlap queries against the colliders as they stand at the call: enabled ones
// on objects active in the hierarchy, on layers the mask holds, walked in creation order (the
// first created wins a tie). Main thread only.
class Physics2D final {
 public:
  static constexpr int kAllLayers = -1;
  // Every layer but "Ignore Raycast", for callers that want to leave that layer out.
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  Physics2D() = delete;

  // The nearest hit along the ray within the distance. The direction is normalized; a zero
  // direction, or a negative or NaN distance, hits nothing. A collider that holds the origin is
  // hit at distance 0 (point = origin, normal = -direction) while queriesStartInColliders is on,
  // and skipped while it is off: a ray reflected off a wall starts on that wall.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                              int layerMask = kAllLayers);
  // Every hit along the ray, one per collider, nearest first.
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = kInfinity,
                                              int layerMask = kAllLayers);

  // Colliders holding the point (boundary included).
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = kAllLayers);
  // Colliders touching the circle (boundary included).
  static Collider2D* OverlapCircle(Vector2 centre, float radius, int layerMask = kAllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 centre, float radius, int layerMask = kAllLayers);

  // On by default.
  static bool queriesStartInColliders();
  static void SetQueriesStartInColliders(bool value);

  // Back to the defaults.
  static void Reset();
};

// Switches queriesStartInColliders for the guard's lifetime and restores it afterwards:
// casts made meanwhile skip (false) or hit (true) the collider they start in.
class ScopedQueriesStartInColliders final {
 public:
  explicit ScopedQueriesStartInColliders(bool value) : previous_(Physics2D::queriesStartInColliders()) {
    Physics2D::SetQueriesStartInColliders(value);
  }
  ~ScopedQueriesStartInColliders() { Physics2D::SetQueriesStartInColliders(previous_); }
  ScopedQueriesStartInColliders(const ScopedQueriesStartInColliders&) = delete;
  ScopedQueriesStartInColliders& operator=(const ScopedQueriesStartInColliders&) = delete;

 private:
  bool previous_;
};

} // namespace engine
