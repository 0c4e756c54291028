/*
 * Holds a bubble's life between pool and board: Awake finds its parts once, InitalizeBubble
 * prepares it for a use, and recycleBubble cleans it up and returns it to the factory. Both of the
 * latter raise use, which tells delayed callbacks that their use is over. While the bubble is on
 * stage, each colour change also updates the colour counts in _ApplicationModel. The state mask is
 * filtered to known bits and then cut down to the overlays that are really built.
 */
#include "game/board/bubbles/bubble_base_controller.hpp"

#include <sstream>

#include "engine/tween/ease.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/util/log.hpp"
#include "game/board/bubbles/bubble_factory.hpp"
#include "game/board/overlays/state_builders.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/model/application_model.hpp"

namespace Test_Version {
namespace {


// In two's complement this leaves just the lowest set bit: 12 & -12 = 4. Zero stays 0.
int LowestBit(int mask) { return mask & -mask; }

} // namespace

HexagonPoint _BubbleBaseController::OffBoard() { return HexagonPoint(-1, -1, 0, Test_Version::EraseType::Null); }

// Child objects that are not found leave their references empty, and the methods below test for
// that before they use them.
void _BubbleBaseController::Awake() {
  engine::Transform* self = transform();
  scaler = self->Find("scaler");
  typeBirthParent = self->Find("scaler/type parent");
  stateBirthParent = self->Find("scaler/state parent");
  engine::Transform* hint = self->Find("preview hint");
  previewHint = hint != nullptr ? hint->gameObject() : nullptr;

  auto* collider = gameObject()->GetComponent<engine::CircleCollider2D>();
  // A prefab without a collider gets one with the fallback radius, so SetCollisionEnable has
  // something to switch.
  if (collider == nullptr) {
    collider = gameObject()->AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(kFallbackColliderRadius);
  }
  selfCollider = collider;
  if (engine::Transform* parent = typeBirthParent.Get()) {
    selfSortingGroup = parent->gameObject()->GetComponent<engine::SortingGroup>();
  }
  if (engine::Transform* parent = stateBirthParent.Get()) {
    stateSortingGroup = parent->gameObject()->GetComponent<engine::SortingGroup>();
  }
  _rowCol = OffBoard();
}

void _BubbleBaseController::InitalizeBubble(Test_Version::BubbleType type, Test_Version::BubbleColor color,
                                            int stateCode, int otherParam, bool isColliderOn) {
  ++use;
  // Leaving the stage before the new set-up means that the colour given by initalizeBubble is not
  // counted until SetIsOnStage(true).
  if (isOnStage) {
    isOnStage = false;
    onOutStageCallback.Raise();
  }
  if (engine::SortingGroup* group = selfSortingGroup.Get()) group->SetEnabled(true);
  if (engine::SortingGroup* group = stateSortingGroup.Get()) group->SetEnabled(true);
  transform()->SetLocalScale({1.0f, 1.0f, 1.0f});

  // Set before the mask is filtered, because the warning in KnownStates names the bubble type.
  _bubbleType = type;
  stateMask = KnownStates(_ApplicationModel::InverseBinary16(stateCode), "InitalizeBubble");
  clearColor = Test_Version::BubbleColor::Null;

  SortingOrderLayer(1);
  SetCollisionEnable(isColliderOn);
  HidePreviewHint();

  initalizeBubble(type, color, otherParam);
  initalizeBubbleState();
}

// Entering the stage counts the current colour, but leaving does not uncount it. A caller that
// takes a bubble off must therefore call SetBubbleColor with Null first, while isOnStage is still
// true.
void _BubbleBaseController::SetIsOnStage(bool value) {
  if (value == isOnStage) return;
  isOnStage = value;
  if (value) {
    cacheColor(BubbleColor(), Test_Version::BubbleColor::Null);
  } else {
    onOutStageCallback.Raise();
  }
}

// On stage, a change takes one off the old colour's count and adds one to the new; Null is counted
// on neither side. _bubbleColor still holds the old value while coloration runs.
void _BubbleBaseController::SetBubbleColor(Test_Version::BubbleColor value) {
  const Test_Version::BubbleColor old = _bubbleColor;
  if (value != old) {
    coloration(value);
    cacheColor(value, old);
  }
  _bubbleColor = value;
}

// More than a test: it stores the shared bits in clearColor, which playEraseAnim later keeps. A
// mask of 6 against a colour of 2 stores 2; no overlap stores Null. With golem_off set, the answer
// is false and clearColor stays unchanged.
bool _BubbleBaseController::HasColor(Test_Version::BubbleColor mask) {
  if (HasFlag(stateMask, StateType::golem_off)) return false;
  clearColor = mask & BubbleColor();
  return clearColor != Test_Version::BubbleColor::Null;
}

void _BubbleBaseController::cacheColor(Test_Version::BubbleColor target, Test_Version::BubbleColor current) {
  if (!isOnStage) return;
  if (current != Test_Version::BubbleColor::Null) _ApplicationModel::RemoveColor(current, 1);
  if (target != Test_Version::BubbleColor::Null) _ApplicationModel::CacheColor(target, 1);
}

// Passing nullptr switches changeBaseSprite off until a renderer is set again.
void _BubbleBaseController::setSelfRenderer(engine::SpriteRenderer* renderer) {
  selfRenderer = renderer;
  isInitRenderer = renderer != nullptr;
}

void _BubbleBaseController::changeBaseSprite(const std::string& sprite) {
  if (!isInitRenderer) return;
  if (engine::SpriteRenderer* renderer = selfRenderer.Get()) renderer->SetSprite(sprite);
}

void _BubbleBaseController::ShowPreviewHint() {
  if (engine::GameObject* hint = previewHint.Get()) hint->SetActive(true);
}

void _BubbleBaseController::HidePreviewHint() {
  if (engine::GameObject* hint = previewHint.Get()) hint->SetActive(false);
}

void _BubbleBaseController::SetCollisionEnable(bool enable) {
  if (engine::CircleCollider2D* collider = selfCollider.Get()) collider->SetEnabled(enable);
}

void _BubbleBaseController::SortingOrderLayer(int layer) {
  if (engine::SortingGroup* group = selfSortingGroup.Get()) group->SetSortingOrder(layer);
  if (engine::SortingGroup* group = stateSortingGroup.Get()) group->SetSortingOrder(layer + 3);
}

// Pushes the scaler out for 40% of the duration and back for 60%, so 0.5 s splits into 0.2 s and
// 0.3 s. Moving the scaler rather than the bubble's own transform leaves its board position alone.
void _BubbleBaseController::TireForce(engine::Vector2 direction, float duration, float delayTime) {
  engine::Transform* target = scaler.Get();
  if (target == nullptr) return;
  // Filed under the scaler: stopTireForce kills it, and it dies with the object.
  engine::tween::CreateSequence()
      ->Append(engine::tween::DOLocalMove(target, engine::Vector3(direction), duration * 0.4f)
                   ->SetRelative()
                   ->SetEase(engine::Ease::OutSine))
      ->Append(engine::tween::DOLocalMove(target, {0.0f, 0.0f, 0.0f}, duration * 0.6f)->SetEase(engine::Ease::InSine))
      ->SetDelay(delayTime)
      ->SetTarget(target);
}

void _BubbleBaseController::stopTireForce() {
  engine::Transform* target = scaler.Get();
  if (target == nullptr) return;
  engine::tween::Kill(target);
  // A killed push stops partway, so the offset is reset by hand.
  target->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

// Adds to the present states and selects again, so a new bit can be dropped, or can push out an
// old one, if the two may not coexist.
void _BubbleBaseController::AttachState(Test_Version::StateType bits) {
  stateMask = stateMask | KnownStates(static_cast<int>(bits), "AttachState");
  initalizeBubbleState();
}

void _BubbleBaseController::recycleBubble(const std::string& poolKey) {
  // Raised first, so delayed work from this use is already void when the handlers below run.
  ++use;
  // Tweens outlive an inactive object: a flight still under way must not move the parked copy.
  batFlight.Kill();
  batFlight.Reset();
  eraseType = Test_Version::EraseType::Null;
  if (engine::SortingGroup* group = selfSortingGroup.Get()) group->SetEnabled(false);
  if (engine::SortingGroup* group = stateSortingGroup.Get()) group->SetEnabled(false);
  stopTireForce();
  HidePreviewHint();

  // Handlers run before the lists are cleared and while _rowCol still names the old cell. Clearing
  // then keeps this use's handlers from firing in the next one.
  onRecycleCallback.Raise();
  onRecycleCallback.Clear();
  onEraseCallback.Clear();
  onOutStageCallback.Clear();

  if (_BubbleFactory* factory = _BubbleFactory::Instance()) {
    factory->RecyclePoolObject(poolKey, gameObject());
  } else {
    engine::Log::Warning("recycleBubble: no bubble factory to take back '" + gameObject()->name() + "'");
  }
  _rowCol = OffBoard();
}

Test_Version::StateType _BubbleBaseController::KnownStates(int mask, const char* where) const {
  // For example, if the known bits were 7, a mask of 9 would leave 8 as unknown, and 1 would be
  // returned.
  const int unknown = mask & ~kKnownStateBits;
  if (unknown != 0) {
    std::ostringstream line;
    line << where << ": state mask " << mask << " of bubble type " << static_cast<int>(_bubbleType) << " ('"
         << gameObject()->name() << "') has unknown state bits " << unknown << "; they are dropped";
    engine::Log::Warning(line.str());
  }
  return static_cast<Test_Version::StateType>(mask & kKnownStateBits);
}

// At most two overlays: the lowest state, then the lowest of the states it allows.
void _BubbleBaseController::initalizeBubbleState() {
  // With mask 7 and a table that lets state 1 go only with 4, the first pass builds 1 and leaves
  // 4, the second builds 4, and the mask ends as 5.
  int remaining = static_cast<int>(stateMask);
  int kept = 0;
  for (int pass = 0; pass < 2 && remaining != 0; ++pass) {
    const int lowest = LowestBit(remaining);
    const auto state = static_cast<StateType>(lowest);
    StateBuilders::Build(*this, state);
    const auto allowed = _BubbleConstants::StateConexistInfo.find(state);
    // A state without a table entry allows no other, so the loop ends after it.
    remaining &= allowed == _BubbleConstants::StateConexistInfo.end() ? 0 : static_cast<int>(allowed->second);
    kept |= lowest;
  }
  // Bits that got no overlay are removed, so later HasFlag tests see only the states that were
  // built.
  stateMask = static_cast<StateType>(kept);
}

} // namespace Test_Version
