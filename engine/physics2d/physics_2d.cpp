/*
 * Answers ray casts and overlap queries by walking Collider2D::all() from front to back, so a
 * query costs at least one check per collider in that list. Both ray casts run through ForEachHit,
 * which filters the colliders, tests them and builds each hit; they differ in what their callback
 * keeps. The overlap queries use the same filter, Takes, and then ask the collider itself. The
 * only state is the queriesStartInColliders switch, which a cast reads once before its walk.
 */
#include "engine/physics2d/physics_2d.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/physics2d/layer_mask.hpp"

namespace engine {
namespace {

struct Settings {
  bool queriesStartInColliders = true;
};

struct SettingsTag {};

Settings& GetSettings() { return ProcessStatic<SettingsTag, Settings>(); }

// The destroyed check comes first, so a destroyed collider is not asked for its state or layer.
bool Takes(const Collider2D* c, int layerMask) {
  return !c->IsDestroyed() && c->isActiveAndEnabled() && LayerMask::Contains(layerMask, c->layer());
}

// A point computed on a boundary is off by rounding; how far off grows with its coordinates.
float StartTolerance(Vector2 origin) {
  // Absolute near the origin, relative beyond 1: a start at (2000, 5) gets 1e-5 * 2000 = 0.02, one
  // at (0.3, 0) gets 0.00001.
  return 1e-5f * std::max({1.0f, std::abs(origin.x), std::abs(origin.y)});
}

template <class Fn>
void ForEachHit(Vector2 origin, Vector2 direction, float distance, int layerMask, Fn&& onHit) {
  const Vector2 dir = direction.normalized();
  // The negated comparison also turns away a NaN distance, which `distance < 0` would let through.
  if (dir == Vector2::zero() || !(distance >= 0.0f) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return;
  const bool startInside = GetSettings().queriesStartInColliders;
  const float tolerance = StartTolerance(origin);
  for (Collider2D* c : Collider2D::all()) {
    if (!Takes(c, layerMask)) continue;
    RaycastHit2D hit;
    // The tolerance makes a start that rounding put just outside a wall count as on it. Without
    // it, such a ray would hit its own wall at a distance near 0 even with the switch off.
    if (c->Contains(origin, tolerance)) {
      if (!startInside) continue;
      hit.point = origin;
      hit.normal = -dir;
      hit.distance = 0.0f;
    } else {
      std::optional<RayContact> contact = c->CastRay(origin, dir, distance);
      if (!contact) continue;
      hit.point = origin + dir * contact->distance;
      hit.normal = contact->normal;
      hit.distance = contact->distance;
    }
    hit.collider = c;
    // An infinite length divides to 0 by itself; a length of 0 needs the test, as 0 / 0 would give
    // NaN.
    hit.fraction = distance > 0.0f ? hit.distance / distance : 0.0f;
    onHit(std::move(hit));
  }
}

} // namespace

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  RaycastHit2D best;
  bool found = false;
  ForEachHit(origin, direction, distance, layerMask, [&](RaycastHit2D hit) {
    // Strictly less, so at equal distances the collider walked first stays.
    if (!found || hit.distance < best.distance) {
      best = std::move(hit);
      found = true;
    }
  });
  return best;
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  std::vector<RaycastHit2D> hits;
  ForEachHit(origin, direction, distance, layerMask, [&](RaycastHit2D hit) { hits.push_back(std::move(hit)); });
  // A stable sort keeps walk order among equal distances, so the first element is the hit Raycast
  // would return.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
  return hits;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  for (Collider2D* c : Collider2D::all()) {
    // The first match in walk order wins, not the one whose centre is nearest.
    if (Takes(c, layerMask) && c->OverlapPoint(point)) return c;
  }
  return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : Collider2D::all()) {
    if (Takes(c, layerMask) && c->OverlapPoint(point)) out.push_back(c);
  }
  return out;
}

Collider2D* Physics2D::OverlapCircle(Vector2 centre, float radius, int layerMask) {
  for (Collider2D* c : Collider2D::all()) {
    if (Takes(c, layerMask) && c->OverlapCircle(centre, radius)) return c;
  }
  return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 centre, float radius, int layerMask) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : Collider2D::all()) {
    if (Takes(c, layerMask) && c->OverlapCircle(centre, radius)) out.push_back(c);
  }
  return out;
}

bool Physics2D::queriesStartInColliders() { return GetSettings().queriesStartInColliders; }

void Physics2D::SetQueriesStartInColliders(bool value) { GetSettings().queriesStartInColliders = value; }

void Physics2D::Reset() { GetSettings() = Settings{}; }

} // namespace engine
