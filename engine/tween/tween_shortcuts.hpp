#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/tween/tween_path.hpp"
#include "engine/tween/value_tweener.hpp"

// The ways game code makes tweens. Each returns the new tween for chaining settings:
//   tween::DOMove(transform, {1, 2, 0}, 0.5f)->SetEase(Ease::InQuad)->SetDelay(0.1f)->OnComplete(done);
// The pointer is for that call chain (see Tween); keep a TweenHandle for later. A tween on an
// object is filed under the object given, reads its start value when it starts (after its
// delay), and dies without completing when that object is destroyed.
namespace engine::tween {

// Scene objects with a colour: sprite renderers, images, texts.
template <class T>
concept ColorGraphic = std::derived_from<T, Object> && requires(T& graphic, const T& view, Color color) {
  { view.color() } -> std::convertible_to<Color>;
  graphic.SetColor(color);
};

// Scene objects with an alpha of their own: canvas groups.
template <class T>
concept AlphaGraphic = std::derived_from<T, Object> && requires(T& graphic, const T& view, float alpha) {
  { view.alpha() } -> std::convertible_to<float>;
  graphic.SetAlpha(alpha);
};

// Position, world or local. With SetRelative() the end is an offset ("move by").
Tween* DOMove(Transform* transform, Vector3 end, float duration);
Tween* DOLocalMove(Transform* transform, Vector3 end, float duration);
// Anchored position of a rect transform, both axes or one.
Tween* DOAnchorPos(RectTransform* rect, Vector2 end, float duration);
Tween* DOAnchorPosX(RectTransform* rect, float end, float duration);
Tween* DOAnchorPosY(RectTransform* rect, float end, float duration);
Tween* DOSizeDelta(RectTransform* rect, Vector2 end, float duration);
// Local scale, uniform or per axis.
Tween* DOScale(Transform* transform, float end, float duration);
Tween* DOScale(Transform* transform, Vector3 end, float duration);
// Z rotation in degrees, turned through every degree between start and end, so 0 to 720
// turns twice; with SetRelative() the end is an angle to turn by.
Tween* DORotateZ(Transform* transform, float endDegrees, float duration);
Tween* DOLocalRotateZ(Transform* transform, float endDegrees, float duration);

// Kicks the local position or local scale towards +punch and lets it settle back.
Tween* DOPunchPosition(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween* DOPunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

// Moves through points, starting where the transform is when the tween starts. Bezier
// points come three per segment: end, first control, second control.
Tween* DOPath(Transform* transform, std::vector<Vector3> points, float duration, PathType type = PathType::Linear);
Tween* DOLocalPath(Transform* transform, std::vector<Vector3> points, float duration,
                   PathType type = PathType::Linear);

// Any value through a getter and setter; a target given with SetTarget() files it.
template <Tweenable V>
Tween* To(std::function<V()> getter, std::function<void(V)> setter, V end, float duration) {
  return TweenManager::Add(std::make_unique<ValueTweener<V>>(std::move(getter), std::move(setter), end, duration));
}

// A value from `from` to `to`, handed to onStep at every step.
template <Tweenable V>
Tween* Value(V from, V to, float duration, std::function<void(V)> onStep) {
  return To<V>([from] { return from; }, std::move(onStep), to, duration);
}

template <ColorGraphic T>
Tween* DOColor(T* graphic, Color end, float duration) {
  Ref<T> ref(graphic);
  return TweenManager::Add(std::make_unique<ValueTweener<Color>>([ref] { return Color(ref->color()); },
                                                                 [ref](Color c) { ref->SetColor(c); }, end, duration),
                           graphic);
}

// The graphic's own alpha when it has one (canvas groups), else its colour's alpha.
template <class T>
  requires AlphaGraphic<T> || ColorGraphic<T>
Tween* DOFade(T* graphic, float endAlpha, float duration) {
  Ref<T> ref(graphic);
  std::function<float()> getter;
  std::function<void(float)> setter;
  if constexpr (AlphaGraphic<T>) {
    getter = [ref] { return static_cast<float>(ref->alpha()); };
    setter = [ref](float a) { ref->SetAlpha(a); };
  } else {
    getter = [ref] { return Color(ref->color()).a; };
    setter = [ref](float a) {
      Color c = ref->color();
      c.a = a;
      ref->SetColor(c);
    };
  }
  return TweenManager::Add(std::make_unique<ValueTweener<float>>(std::move(getter), std::move(setter), endAlpha, duration),
                           graphic);
}

namespace detail {
// Ends the cross-fade running on the object and remembers this one as its cross-fade.
void ReplaceCrossFade(const Object* graphic, Tween* crossFade);
} // namespace detail

// The UI's cross-fade of a graphic's alpha: linear, on unscaled time unless told otherwise,
// and a new cross-fade on the same graphic replaces the running one.
template <class T>
  requires AlphaGraphic<T> || ColorGraphic<T>
Tween* DOCrossFadeAlpha(T* graphic, float alpha, float duration, bool ignoreTimeScale = true) {
  Tween* fade = DOFade(graphic, alpha, duration)->SetEase(Ease::Linear)->SetUpdate(ignoreTimeScale);
  detail::ReplaceCrossFade(graphic, fade);
  return fade;
}

// An empty sequence to fill with Append, Join, Insert and the rest.
Sequence* CreateSequence();

// Ends every tween filed under the target; for a game object also those filed under its
// components. With complete each first snaps to its end and completes (once). Returns how
// many ended.
int Kill(const Object* target, bool complete = false);
int KillAll(bool complete = false);
bool IsTweening(const Object* target);

} // namespace engine::tween
