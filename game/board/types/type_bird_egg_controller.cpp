/*
 * Shows one of five coloured egg children, frees a bird when the egg is erased and flies an egg
 * that was cut off back onto the board. Awake maps the loaded children by colour and coloration
 * picks the visible one, whose animator the later steps share. An erase takes a bird from BirdPool
 * and sends it off before the egg's delayed recycling. A cut-off egg is queued by droppingAnim
 * instead, and then either lands through FlyToPlaceable or ends through StopDropping.
 */
#include "game/board/types/type_bird_egg_controller.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/transform.hpp"
#include "engine/services/haptics.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "game/board/board_play.hpp"
#include "game/board/creatures/bird_controller.hpp"
#include "game/board/pools/effect_pools.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/resources/resources_manager.hpp"
#include "game/data/sound/music_manager.hpp"

namespace Test_Version {
namespace {

// The layer an egg takes again on landing, after droppingAnim raised it to kWaitingLayer (8).
constexpr int kBoardLayer = 1;

struct NamedColor {
  std::string_view child;
  BubbleColor color;
};
constexpr std::array<NamedColor, 5> kEggs{{
    {"red bird_egg", BubbleColor::Red},
    {"yellow bird_egg", BubbleColor::Yellow},
    {"blue bird_egg", BubbleColor::Blue},
    {"green bird_egg", BubbleColor::Green},
    {"purple bird_egg", BubbleColor::Purple},
}};

} // namespace

void _TypeBirdEggController::Awake() {
  _BubbleBaseController::Awake();
  engine::GameObject* visual = _ResourcesManager::LoadBubble(Test_Version::BubbleType::BirdEgg, TypeBirthParent());
  // Without a visual birdInfo stays empty, so coloration finds nothing to show and currBirdStates
  // stays null, which the animation steps check for.
  if (visual == nullptr) return;
  engine::Transform* root = visual->transform();
  for (std::size_t i = 0; i < root->childCount(); ++i) {
    engine::GameObject* child = root->GetChild(i)->gameObject();
    for (const NamedColor& egg : kEggs) {
      if (child->name() == egg.child) birdInfo[egg.color] = child;
    }
  }
}

void _TypeBirdEggController::initalizeBubble(Test_Version::BubbleType, Test_Version::BubbleColor color, int) {
  SetBubbleColor(color);
}

void _TypeBirdEggController::coloration(Test_Version::BubbleColor color) {
  if (color == Test_Version::BubbleColor::Null) return;
  // Cleared before the search, so a colour with no child of its own, such as a mix of two, hides
  // every egg and leaves no animator of a hidden child behind.
  currBirdStates = nullptr;
  for (auto& [shown, child] : birdInfo) {
    engine::GameObject* object = child.Get();
    if (object == nullptr) continue;
    object->SetActive(shown == color);
    if (shown != color) continue;
    currBirdStates = object->GetComponent<engine::Animator>();
    // Each egg starts its idle cycle at its own point, so a row of eggs does not move as one.
    if (engine::Animator* animator = currBirdStates.Get()) animator->Play(kIdleState, 0, engine::Random::value());
  }
}

bool _TypeBirdEggController::checkCanErased(Test_Version::EraseType cause) {
  return CauseWithin(cause, eraseMask);
}

void _TypeBirdEggController::playEraseAnim(Test_Version::EraseType) {
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_RESCUE_BIRD);
  SetCollisionEnable(false);
  if (engine::Animator* animator = currBirdStates.Get()) animator->Play(kExploState);

  BirdPool* pool = BirdPool::Instance();
  // Each link may be null: no pool, no object or no bird component all end in the logged error,
  // and the egg is still recycled below.
  engine::GameObject* object = pool != nullptr ? pool->GetPoolObject(nullptr) : nullptr;
  _BirdController* bird = object != nullptr ? object->GetComponent<_BirdController>() : nullptr;
  if (bird == nullptr) {
    engine::Log::Error("bird egg '" + gameObject()->name() + "': no bird to free (BirdPool missing, empty or without _BirdController)");
  } else {
    bird->InitiailizeBird(ClearColor(), transform()->position());
    BoardPlay* play = BoardPlay::Current();
    // The bird is initialised at the egg's place first. Without a current level play or a target
    // it leaves through OutGround instead of flying to the counter.
    const std::optional<engine::Vector3> target = play != nullptr ? play->BirdTarget() : std::nullopt;
    if (target) {
      bird->FlyToTarget(*target);
    } else {
      bird->OutGround();
    }
  }
  // The explosion state plays on the egg itself, so the egg is kept for 0.75 s; its collision is
  // already off by then.
  RecycleBubbleAfter(kRecycleDelay);
}

void _TypeBirdEggController::droppingAnim(int, float) {
  SortingOrderLayer(kWaitingLayer);
  eraseOrderStates(StateMask(), 0, 0.0f);
  if (engine::Animator* animator = currBirdStates.Get()) animator->Play(kMoveState);
  // Running tweens are stopped before the parent changes, so none goes on driving the egg with
  // values meant for its old parent.
  engine::tween::Kill(transform());
  transform()->SetParent(nullptr, true);
  if (BoardPlay* play = BoardPlay::Current()) play->AddLandingQueue(_BubbleConstants::TYPE_BIRD_EGG, gameObject());
}

float _TypeBirdEggController::FlyToPlaceable(engine::Vector3 target, float speed, std::function<void()> completeCallback) {
  engine::Ref<_TypeBirdEggController> self(this);
  // The use number ties the arrival to this flight. If the egg has been destroyed or its use
  // number has changed by then, arrive returns early and completeCallback is not called.
  const std::uint32_t flightUse = CurrentUse();
  auto arrive = [self, flightUse, done = std::move(completeCallback)] {
    _TypeBirdEggController* egg = self.Get();
    if (egg == nullptr || egg->CurrentUse() != flightUse) return;
    // The handle is emptied before done runs, so a callback that recycles the egg has no finished
    // flight left to kill.
    egg->landing.Reset();
    engine::Haptics::Light();
    _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_SETTLE_BIRD);
    egg->SortingOrderLayer(kBoardLayer);
    if (engine::Animator* animator = egg->currBirdStates.Get()) animator->Play(kIdleState);
    if (done) done();
  };
  return flyLanding(target, speed, landing, std::move(arrive), "FlyToPlaceable");
}

// Effect is among the causes in eraseMask, so checkCanErased does not turn this request down.
void _TypeBirdEggController::StopDropping() { CheckCanErased(Test_Version::EraseType::Effect, 0, 0.0f); }

void _TypeBirdEggController::afterDrop() { RecycleBubble(); }

void _TypeBirdEggController::RecycleBubble() {
  // The flight is stopped before the egg is parked, so its arrival cannot run on an egg waiting in
  // the pool. Setting Null afterwards leaves the shown child as it is, because coloration returns
  // early on it.
  landing.Kill();
  landing.Reset();
  SetBubbleColor(Test_Version::BubbleColor::Null);
  recycleBubble(_BubbleConstants::TYPE_BIRD_EGG);
}

} // namespace Test_Version
