/*
 * Scatters icons over the target's canvas, lets them fade in, spin and bob, then flies them to the
 * target and hands out the amount as they land. FlyDiamond first gives each icon the target's
 * parent and anchors, because FlyToTarget later moves it by anchored position. Of the parallel
 * tweens only the bob leads on: its end starts the flight, whose end runs Land.
 */
#include "framework/fly/ui_utils.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "framework/fly/reward_shares.hpp"

namespace QORV {
namespace {

using engine::Ref;
using engine::RectTransform;
using engine::Vector2;

// One call's counters, shared by its icons' callbacks.
struct Flight {
  Ref<RectTransform> target;
  RewardShares shares;
};

// Runs change and then moves the element back to where it was on the canvas. An element's
// place on a canvas hangs on its parent's rectangle and its anchors, which change moves.
template <class Change>
void KeepCanvasPlace(RectTransform* rect, Change&& change) {
  // Has to be read first, as change alters where the rect's local zero falls on the canvas.
  const Vector2 before = engine::UILayout::LocalToCanvasPoint(rect, Vector2::zero());
  change();
  engine::UILayout::MoveToCanvasPoint(rect, before);
}

// The order of landing, not the order of spawning, decides which icon brings the remainder. For 10
// over 4 icons the landings report 2, 2, 2 and 4.
void Land(const std::shared_ptr<Flight>& flight, const Ref<RectTransform>& icon) {
  if (RectTransform* alive = icon.Get()) engine::Object::Destroy(alive->gameObject());
  flight->shares.Land();
}

void FlyToTarget(const std::shared_ptr<Flight>& flight, const Ref<RectTransform>& icon) {
  RectTransform* diamond = icon.Get();
  RectTransform* target = flight->target.Get();
  if (diamond == nullptr || target == nullptr) return;
  // The target's anchored position is a valid goal only because the icon shares its parent and
  // anchors.
  engine::tween::DOAnchorPos(diamond, target->anchoredPosition(), UIUtils::kFlyDuration)
      ->SetEase(engine::Ease::InSine)
      ->OnComplete([flight, icon] { Land(flight, icon); });
}

} // namespace

void UIUtils::FlyDiamond(const engine::Prefab& diamondPrefab, engine::RectTransform* target, int instanceCnt,
                         int propertyAddCnt, std::function<void(int)> stepCallback,
                         std::function<void()> completeCallback) {
  auto flight = std::make_shared<Flight>();
  flight->target = target;
  flight->shares = RewardShares(instanceCnt, propertyAddCnt, std::move(stepCallback), std::move(completeCallback));

  if (!diamondPrefab.valid() || !diamondPrefab.ui()) {
    engine::Log::Error("instance of diamond should be a canvas object typeof(RectTransform)");
    // Completes without a step callback, so a caller waiting for the end goes on although no share
    // was reported.
    flight->shares.Complete();
    return;
  }
  if (target == nullptr) {
    engine::Log::Error("FlyDiamond needs a target");
    return;
  }

  engine::Canvas* canvas = target->gameObject()->GetComponentInParent<engine::Canvas>();
  engine::Transform* spawnParent = canvas != nullptr ? canvas->transform() : nullptr;
  for (int k = 0; k < instanceCnt; ++k) {
    engine::GameObject* copy = engine::Instantiate(diamondPrefab, spawnParent);
    RectTransform* diamond = copy->rectTransform();
    float x = engine::Random::Range(-200.0f, 200.0f);
    float y = engine::Random::Range(-50.0f, 50.0f);
    // Set before the icon leaves its spawn parent, so the spread is relative to the canvas when
    // there is one.
    diamond->SetAnchoredPosition({x, y});
    KeepCanvasPlace(diamond, [&] { diamond->SetParent(target->parent(), false); });
    // Anchors are fractions of the parent's rectangle, so they are copied only once the icon has
    // the target's parent.
    KeepCanvasPlace(diamond, [&] {
      diamond->SetAnchorMax(target->anchorMax());
      diamond->SetAnchorMin(target->anchorMin());
    });
    diamond->SetLocalEulerAngles({0.0f, 0.0f, engine::Random::Range(0.0f, 360.0f)});

    if (engine::Image* image = copy->GetComponentInChildren<engine::Image>()) {
      engine::Color color = image->color();
      // Transparent at once, since the fade is delayed and the icon would otherwise show until it
      // begins.
      color.a = 0.0f;
      image->SetColor(color);
      engine::tween::DOFade(image, 1.0f, kFadeDuration)->SetDelay(kFadeDelay + static_cast<float>(k) * kStagger);
    }

    engine::tween::DOLocalRotateZ(diamond, kSpinDegrees, kSpinDuration)->SetRelative()->SetEase(engine::Ease::Linear);

    // An element's place in its parent is its anchored position, so the bob moves that.
    Ref<RectTransform> icon(diamond);
    // Icons 0 and 1 bob without delay and icon 2 waits one kStagger; the max keeps icon 0 from a
    // delay of -kStagger.
    engine::tween::DOAnchorPosY(diamond, -kBobDistance, kBobDuration)
        ->SetRelative()
        ->SetLoops(kBobLoops, engine::LoopType::Yoyo)
        ->SetEase(engine::Ease::InOutSine)
        ->SetDelay(std::max(0.0f, static_cast<float>(k - 1) * kStagger))
        ->OnComplete([flight, icon] { FlyToTarget(flight, icon); });
  }
}

} // namespace QORV
