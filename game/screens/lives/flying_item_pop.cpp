/*
 * Flies a copy of a prefab from a canvas point to its target in a chain of tweens. beforeShow
 * reads the request and FlyHeart creates the copy, places it and lets it rise; FlyIn then moves it
 * to the target while it fades, and Arrive runs the callback, lights the begin popup's Play and
 * cleans up. The steps pass on references to the popup and the copy, and each looks them up again
 * because either may be gone by then.
 */
#include "game/screens/lives/flying_item_pop.hpp"

#include <utility>

#include "engine/core/find.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/screens/begin/game_begin_pop.hpp"

namespace Test_Version {
namespace {

using engine::Ref;
using engine::RectTransform;
using engine::Vector2;

// Runs the opener's callback before anything is removed. The popup and the copy are then handled
// separately, so the loss of one does not keep the other from being cleaned up.
void Arrive(const Ref<_FlyingItemPop>& pop, const Ref<RectTransform>& item, const std::function<void()>& callback) {
  if (callback) callback();
  engine::Log::Info("delete");
  // The begin popup is looked up on landing, not at the start, as it may open during the flight.
  // Only the first one found is lit.
  for (_GameBeginPop* begin : engine::FindObjectsOfType<_GameBeginPop>()) {
    begin->PlayBtnLight();
    break;
  }
  if (_FlyingItemPop* self = pop.Get()) {
    if (PopupManager* popups = PopupManager::Instance()) popups->DismissPop(self->name());
  }
  if (RectTransform* copy = item.Get()) engine::Object::Destroy(copy->gameObject());
}

// After the rise: a quick fade near the end of the flight into the target.
void FlyIn(const Ref<_FlyingItemPop>& pop, const Ref<RectTransform>& item, std::function<void()> callback) {
  RectTransform* copy = item.Get();
  if (copy == nullptr) return;
  // The fade ends together with the flight: 0.425 s of delay plus 0.075 s of fading make the 0.5 s
  // of kFlySeconds. A copy without a canvas group flies in unfaded.
  if (auto* group = copy->gameObject()->GetComponent<engine::CanvasGroup>()) {
    engine::tween::DOFade(group, 0.0f, _FlyingItemPop::kFadeSeconds)->SetDelay(_FlyingItemPop::kFadeDelay);
  }
  engine::tween::DOAnchorPos(copy, Vector2::zero(), _FlyingItemPop::kFlySeconds)
      ->SetEase(engine::Ease::InQuad)
      ->OnComplete([pop, item, callback = std::move(callback)] { Arrive(pop, item, callback); });
}

} // namespace

Vector2 _FlyingItemPop::CanvasPoint(const engine::Transform* element) {
  return engine::UILayout::LocalToCanvasPoint(element, Vector2::zero());
}

void _FlyingItemPop::beforeShow(const ParamMapPtr& parameter) {
  if (!parameter) return;
  const engine::Vector2* from = parameter->Get<engine::Vector2>(_GameConstants::PARAMS_KEY_FLY_ITEM_POSITION);
  if (from == nullptr) return;
  std::function<void()> callback =
      parameter->GetOr<std::function<void()>>(_GameConstants::PARAMS_KEY_FLY_ITEM_CALLBACK, {});
  const std::string* key = parameter->Get<std::string>(_GameConstants::PARAMS_KEY_FLY_ITEM_KEY);
  // Only the heart's key starts a flight; another key, or none, shows the popup with nothing
  // flying.
  if (key != nullptr && *key == POSITION_KEY_FLY_HEART) FlyHeart(*from, std::move(callback));
}

void _FlyingItemPop::FlyHeart(engine::Vector2 from, std::function<void()> callback) {
  const FlyingGroup* group = nullptr;
  for (const FlyingGroup& entry : flyingGroups) {
    if (entry.eventKey == POSITION_KEY_FLY_HEART) {
      group = &entry;
      break;
    }
  }
  if (group == nullptr || group->target.Get() == nullptr) {
    engine::Log::Error(name() + ": no target for \"" + POSITION_KEY_FLY_HEART + "\"; nothing flies");
    return;
  }
  // Checked before the copy is made, since the placing and the tweens below need its
  // RectTransform.
  if (!group->pref.ui()) {
    engine::Log::Error(name() + ": the \"" + POSITION_KEY_FLY_HEART + "\" item is not a UI element; nothing flies");
    return;
  }
  engine::GameObject* copy = engine::Instantiate(group->pref, group->target.Get());
  if (copy == nullptr) return;  // an empty template; Instantiate said so
  // The show sets the panel's scale to 1 right after this hook (the last close left it at 0);
  // the heart's place on the canvas needs it now.
  if (RectTransform* panel = wrap.Get()) panel->SetLocalScale(engine::Vector3::one());
  RectTransform* item = copy->rectTransform();
  // It flies to the target's centre, anchored position 0.
  item->SetAnchorMin({0.5f, 0.5f});
  item->SetAnchorMax({0.5f, 0.5f});
  item->SetAnchoredPosition(Vector2::zero());
  // Comes after the anchors are set, because an anchored position is measured from them; changed
  // later, they would give the same position another meaning.
  engine::UILayout::MoveToCanvasPoint(item, from);

  Ref<_FlyingItemPop> pop(this);
  Ref<RectTransform> itemRef(item);
  // After the 0.5 s delay the heart grows to 1.3 in 0.4 s, then shrinks to 0.5 during the 0.5 s in
  // which FlyIn moves it, so size and position change in step.
  engine::tween::DOScale(item, kRiseScale, kRiseSeconds)->SetDelay(kStartDelay)->OnComplete([itemRef] {
    if (RectTransform* t = itemRef.Get()) {
      engine::tween::DOScale(t, kEndScale, kShrinkSeconds)->SetEase(engine::Ease::InQuad);
    }
  });
  // Relative, so the heart rises 20 units from where it was placed; an absolute move would take it
  // to a point 20 units above the target's centre.
  engine::tween::DOAnchorPos(item, {0.0f, kRiseHeight}, kRiseSeconds)
      ->SetRelative()
      ->SetDelay(kStartDelay)
      ->OnComplete([pop, itemRef, callback = std::move(callback)] { FlyIn(pop, itemRef, callback); });
}

} // namespace Test_Version
