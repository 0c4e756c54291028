/*
 * Makes tweens for transforms and rects by pairing a getter with a setter and handing the result
 * to TweenManager, which owns it from then on. The lambdas run later, when the tween starts and
 * steps, so they capture a Ref by value and nothing from the caller's stack. The kill and query
 * functions pass straight to the manager. Cross-fades also have a table of handles, one per
 * object, through which a new fade finds the one it replaces.
 */
#include "engine/tween/tween_shortcuts.hpp"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/static_reset.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/tween/path_tweener.hpp"
#include "engine/tween/punch_tweener.hpp"

namespace engine::tween {
namespace {

// Callers name V themselves, because it cannot be deduced from a lambda passed as a std::function.
// The target goes to Add as the written object, so a null one is logged there and still yields a
// tween to chain on.
template <Tweenable V, class Target>
Tween* On(Target* target, std::function<V()> getter, std::function<void(V)> setter, V end, float duration) {
  return TweenManager::Add(std::make_unique<ValueTweener<V>>(std::move(getter), std::move(setter), end, duration),
                           target);
}

// Serves only as the template argument that picks out the table in ReplaceCrossFade.
struct CrossFadesTag {};

} // namespace

Tween* DOMove(Transform* transform, Vector3 end, float duration) {
  Ref<Transform> ref(transform);
  return On<Vector3>(
      transform, [ref] { return ref->position(); }, [ref](Vector3 v) { ref->SetPosition(v); }, end, duration);
}

Tween* DOLocalMove(Transform* transform, Vector3 end, float duration) {
  Ref<Transform> ref(transform);
  return On<Vector3>(
      transform, [ref] { return ref->localPosition(); }, [ref](Vector3 v) { ref->SetLocalPosition(v); }, end,
      duration);
}

Tween* DOAnchorPos(RectTransform* rect, Vector2 end, float duration) {
  Ref<RectTransform> ref(rect);
  return On<Vector2>(
      rect, [ref] { return ref->anchoredPosition(); }, [ref](Vector2 v) { ref->SetAnchoredPosition(v); }, end,
      duration);
}

// The setter reads y afresh at each step and writes it back. DOAnchorPosX and DOAnchorPosY can
// therefore run on one rect together without undoing each other's axis.
Tween* DOAnchorPosX(RectTransform* rect, float end, float duration) {
  Ref<RectTransform> ref(rect);
  return On<float>(
      rect, [ref] { return ref->anchoredPosition().x; },
      [ref](float x) { ref->SetAnchoredPosition({x, ref->anchoredPosition().y}); }, end, duration);
}

Tween* DOAnchorPosY(RectTransform* rect, float end, float duration) {
  Ref<RectTransform> ref(rect);
  return On<float>(
      rect, [ref] { return ref->anchoredPosition().y; },
      [ref](float y) { ref->SetAnchoredPosition({ref->anchoredPosition().x, y}); }, end, duration);
}

Tween* DOSizeDelta(RectTransform* rect, Vector2 end, float duration) {
  Ref<RectTransform> ref(rect);
  return On<Vector2>(
      rect, [ref] { return ref->sizeDelta(); }, [ref](Vector2 v) { ref->SetSizeDelta(v); }, end, duration);
}

Tween* DOScale(Transform* transform, float end, float duration) {
  return DOScale(transform, Vector3{end, end, end}, duration);
}

Tween* DOScale(Transform* transform, Vector3 end, float duration) {
  Ref<Transform> ref(transform);
  return On<Vector3>(
      transform, [ref] { return ref->localScale(); }, [ref](Vector3 v) { ref->SetLocalScale(v); }, end, duration);
}

Tween* DORotateZ(Transform* transform, float endDegrees, float duration) {
  // The world rotation has no angle past 360 to read back, so the tween turns the start
  // rotation about the world z axis by how far the angle has come.
  struct Start {
    Quaternion rotation;
    float z = 0.0f;
  };
  // Shared because the getter and the setter are separate function objects: the first fills it in,
  // the second reads it. The getter has to run before the first write, which ValueTweener's Begin
  // sees to.
  auto start = std::make_shared<Start>();
  Ref<Transform> ref(transform);
  return On<float>(
      transform,
      [ref, start] {
        // Rotation and angle are read at the same moment, so the setter's difference starts at 0.
        // With a start angle of 30, a step value of 120 turns the start rotation by 90 degrees.
        start->rotation = ref->rotation();
        start->z = ref->eulerAngles().z;
        return start->z;
      },
      [ref, start](float z) { ref->SetRotation(Quaternion::AngleAxis(z - start->z, Vector3::forward()) * start->rotation); },
      endDegrees, duration);
}

Tween* DOLocalRotateZ(Transform* transform, float endDegrees, float duration) {
  Ref<Transform> ref(transform);
  return On<float>(
      transform, [ref] { return ref->localEulerAngles().z; },
      [ref](float z) {
        // Unlike DORotateZ this writes the angle itself, keeping the x and y read at this step.
        // The tween reads z back only at its start, so an end past 360 is still counted through in
        // full.
        Vector3 euler = ref->localEulerAngles();
        euler.z = z;
        ref->SetLocalEulerAngles(euler);
      },
      endDegrees, duration);
}

Tween* DOPunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  Ref<Transform> ref(transform);
  return TweenManager::Add(
      std::make_unique<PunchTweener>([ref] { return ref->localPosition(); },
                                     [ref](Vector3 v) { ref->SetLocalPosition(v); }, punch, duration, vibrato,
                                     elasticity),
      transform);
}

Tween* DOPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  Ref<Transform> ref(transform);
  return TweenManager::Add(
      std::make_unique<PunchTweener>([ref] { return ref->localScale(); }, [ref](Vector3 v) { ref->SetLocalScale(v); },
                                     punch, duration, vibrato, elasticity),
      transform);
}

// The points are passed on as given, since the path's first point is not known until the tween
// starts. The flag before the duration is the one difference from DOLocalPath.
Tween* DOPath(Transform* transform, std::vector<Vector3> points, float duration, PathType type) {
  return TweenManager::Add(std::make_unique<PathTweener>(transform, std::move(points), type, false, duration),
                           transform);
}

Tween* DOLocalPath(Transform* transform, std::vector<Vector3> points, float duration, PathType type) {
  return TweenManager::Add(std::make_unique<PathTweener>(transform, std::move(points), type, true, duration),
                           transform);
}

// Added without an object, so creating it files it under no target.
Sequence* CreateSequence() { return TweenManager::Add(std::make_unique<Sequence>()); }

int Kill(const Object* target, bool complete) { return TweenManager::Kill(target, complete); }

int KillAll(bool complete) { return TweenManager::KillAll(complete); }

bool IsTweening(const Object* target) { return TweenManager::IsTweening(target); }

namespace detail {

void ReplaceCrossFade(const Object* graphic, Tween* crossFade) {
  if (graphic == nullptr) return;
  auto& running = ProcessStatic<CrossFadesTag, std::unordered_map<ObjectId, TweenHandle>>();
  // Clearing out ended fades on each call keeps the table from growing with every graphic that
  // ever faded.
  std::erase_if(running, [](const auto& entry) { return !entry.second.IsActive(); });
  // Leaves an existing entry untouched, so the old handle is still there to be killed before the
  // new one overwrites it.
  auto [it, added] = running.try_emplace(graphic->id(), crossFade);
  if (!added) {
    // Kills without completing, so the old fade does not snap to its end alpha first.
    it->second.Kill();
    it->second = crossFade;
  }
}

} // namespace detail
} // namespace engine::tween
