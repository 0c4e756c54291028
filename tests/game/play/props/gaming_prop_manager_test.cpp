/*
 * Drives the booster manager through selection, spending, flight, effect and the return to the
 * shooter, with real prop controllers on small hand-built animators. The fixture hangs four
 * booster objects under a holder on the shoot point. A use runs in a fixed order: a selection
 * event shows a booster, ConsumePropItem spends it and locks selection, ShootPropItem may carry
 * the holder along a path, and PropItemPerform starts the effect, whose clip end brings the
 * manager back to Idle. Outcomes are read from the manager's state, object activity, window call
 * counters, recorded sounds and the play event log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/core/game_object.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/animator_controller.hpp"
#include "engine/services/haptics.hpp"
#include "engine/services/recording_haptics.hpp"
#include "engine/util/log.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/controller/play_event_log.hpp"
#include "game/play/props/bang_prop_controller.hpp"
#include "game/play/props/gaming_prop_manager.hpp"
#include "game/play/props/missile_prop_controller.hpp"
#include "game/play/props/rainbow_prop_controller.hpp"
#include "game/play/props/rocket_prop_controller.hpp"
#include "game/play/props/use_item_motion_controller.hpp"
#include "tests/game/play/controller/level_scene.hpp"

namespace Test_Version::testing {
namespace {

using engine::Vector3;

constexpr Vector3 kOrigin{0.0f, 0.0f, 0.0f};

// Builds a new two-state controller on each call and puts no events on its clips. The booster clip
// hands over to idle through nextState, and the "match" transition leads into it. Whatever the
// tests later find in a clip's event list was therefore added by a prop controller.
std::shared_ptr<engine::AnimatorController> PropStates(const std::string& clip, float length) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddState("idle", 1.0f, true);
  controller->AddState(clip, length, false).nextState = "idle";
  controller->AddTransition("", "match", clip);
  return controller;
}

// The level scene with the boosters as the stage places them: the holder on the shoot point,
// the four booster objects under it, and the shooter's visible part as `others`.
class GamingPropManagerTest : public LevelSceneTest {
 protected:
  // The base SetUp has to run first, because shooter, manager and gameWindow are used straight
  // after it. The references and the booster table are filled here, before Start runs the first
  // frame.
  void SetUp() override {
    LevelSceneTest::SetUp();
    // Off for the tests that drive the boosters directly; the test that ends a level in mid-flight
    // turns it on again before StartLevel.
    gameWindow->beginOnShow = false;
    others = engine::GameObject::Create("others", shooter->transform())->transform();
    holder = engine::GameObject::Create("prop warp", manager->shootPoint.Get())->transform();
    engine::GameObject* managerObject = engine::GameObject::Create("gaming prop manager");
    props = managerObject->AddComponent<_GamingPropManager>();
    props->propWarp = holder;
    props->others = others;
    rocket = Prop<_RocketPropController>("rocket", &_RocketPropController::rocketStates);
    rocketBody = engine::GameObject::Create("rocket body", rocket->transform())->transform();
    rocket->rocketBody = rocketBody;
    missile = Prop<_MissilePropController>("missile", &_MissilePropController::missileStates);
    bang = Prop<_BangPropController>("bang", &_BangPropController::bangStates);
    rainbow = Prop<_RainbowPropController>("rainbow", &_RainbowPropController::rainbowStates);
    // Rainbow must stay last in this list: the test for a missing booster object drops it with
    // pop_back.
    for (_GamingBaseController* prop : std::vector<_GamingBaseController*>{rocket, missile, bang, rainbow}) {
      props->gamingPropTable.getList().emplace_back(prop->propType(), prop);
    }
    // Records the values raised by Select as well as those the manager raises itself, such as the
    // 0 at the end of a use.
    selections = manager->onUseGamingProp.Add([this](int prop) { raised.push_back(prop); });
  }

  // The member pointer lets one helper fill the animator field, which has a different name in each
  // controller class. The clip name and length come from the class's own constants, so a changed
  // constant carries over to the test animator.
  template <class P>
  P* Prop(const std::string& name, engine::Ref<engine::Animator> P::*states) {
    engine::GameObject* object = engine::GameObject::Create(name, holder);
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController(PropStates(P::kAnimClip, P::kClipLength));
    P* prop = object->AddComponent<P>();
    prop->*states = animator;
    return prop;
  }

  // The controller's first frame opens the main window; the game window is current after it.
  void Start(bool gameWindowCurrent = true) {
    StartController();
    if (gameWindowCurrent) {
      windows->ShowWindow("game window");
      RunFrames(1);
    }
  }

  // Goes through the same event the manager listens to. A PropType value selects that booster and
  // 0 deselects.
  void Select(int prop) { manager->onUseGamingProp.Raise(prop); }

  // Hidden means moved 40000 units up in local space, not deactivated, so the check is on position
  // and not on activeSelf.
  void ExpectShooterShown(bool shown) const {
    EXPECT_EQ(others->localPosition(), shown ? kOrigin : Vector3(0.0f, 40000.0f, 0.0f));
  }
  // With nullptr no booster matches, so all four must be inactive.
  void ExpectOnlyShown(const _GamingBaseController* shown) const {
    for (const _GamingBaseController* prop : std::vector<const _GamingBaseController*>{rocket, missile, bang, rainbow}) {
      EXPECT_EQ(prop->gameObject()->activeSelf(), prop == shown) << prop->gameObject()->name();
    }
  }
  static std::size_t SoundCount(const std::string& name) {
    std::size_t count = 0;
    for (const engine::SoundRequest& sound : engine::Audio::RecentSounds()) count += sound.name == name ? 1 : 0;
    return count;
  }

  _GamingPropManager* props = nullptr;
  engine::Transform* others = nullptr;
  engine::Transform* holder = nullptr;
  engine::Transform* rocketBody = nullptr;
  _RocketPropController* rocket = nullptr;
  _MissilePropController* missile = nullptr;
  _BangPropController* bang = nullptr;
  _RainbowPropController* rainbow = nullptr;
  std::vector<int> raised;
  // Declared after raised and so destroyed before it, since the handler writes to raised through
  // this.
  engine::ScopedConnection selections;
};

TEST_F(GamingPropManagerTest, SelectingSwapsTheShooterForTheBoosterAndCancelBringsItBack) {
  Start();
  EXPECT_EQ(props->state(), _GamingPropManager::State::Idle);
  ExpectOnlyShown(nullptr);
  ExpectShooterShown(true);

  Select(static_cast<int>(PropType::Rocket));
  EXPECT_EQ(props->state(), _GamingPropManager::State::Shown);
  EXPECT_EQ(props->usingProp(), PropType::Rocket);
  ExpectOnlyShown(rocket);
  ExpectShooterShown(false);
  EXPECT_EQ(gameWindow->propLayouts, 1);

  // Another booster while one shows: the old one goes, the new one stands on the holder.
  props->SetPropRotate(engine::Quaternion::AngleAxis(30.0f, {0.0f, 0.0f, 1.0f}));
  // Moved off the holder on purpose, so that the zero position below proves that selecting puts
  // the booster back in place.
  bang->transform()->SetLocalPosition({1.0f, 2.0f, 0.0f});
  Select(static_cast<int>(PropType::Bang));
  EXPECT_EQ(props->usingProp(), PropType::Bang);
  ExpectOnlyShown(bang);
  EXPECT_EQ(bang->transform()->localPosition(), kOrigin);
  ExpectShooterShown(false);
  EXPECT_EQ(gameWindow->propLayouts, 2);

  // The cancel button: back to the shooter, the normal layout and an untouched holder.
  holder->SetLocalPosition({0.5f, 3.0f, 0.0f});
  Select(0);
  EXPECT_EQ(props->state(), _GamingPropManager::State::Idle);
  ExpectOnlyShown(nullptr);
  ExpectShooterShown(true);
  EXPECT_EQ(gameWindow->normalLayouts, 1);
  EXPECT_EQ(holder->localPosition(), kOrigin);
  EXPECT_EQ(holder->localRotation(), engine::Quaternion::identity());
  // The cancel button is hidden by spending a booster, not by showing or cancelling one, so the
  // count is still 0 here.
  EXPECT_EQ(gameWindow->cancelHides, 0);
}

// Follows one Missile through a whole use. Spending takes the count from 3 to 2 and moves the
// state from Shown to InUse; performing keeps InUse until the clip's end returns it to Idle.
TEST_F(GamingPropManagerTest, AUseIgnoresSelectionsUntilItsClipEndsAndThenDeselects) {
  Start();
  _ApplicationModel::SetPropCnt(PropType::Missile, 3);
  Select(static_cast<int>(PropType::Missile));
  props->ConsumePropItem();
  EXPECT_EQ(props->state(), _GamingPropManager::State::InUse);
  EXPECT_EQ(_ApplicationModel::GetPropCnt(PropType::Missile), 2);
  EXPECT_EQ(gameWindow->cancelHides, 1);

  // Neither another booster nor the level's deselection reaches a booster in use.
  Select(static_cast<int>(PropType::Bang));
  Select(0);
  EXPECT_EQ(props->usingProp(), PropType::Missile);
  ExpectOnlyShown(missile);
  ExpectShooterShown(false);
  EXPECT_EQ(gameWindow->normalLayouts, 0);

  int calls = 0;
  const Vector3 hit{-1.5f, 4.0f, 0.0f};
  // The callback runs inside this call, not at the end of the clip. usingProp is cleared at the
  // same moment while the state stays InUse, so the two must not be read as one condition.
  props->PropItemPerform(PropType::Missile, hit, [&calls] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(props->usingProp(), PropType::Null);
  EXPECT_EQ(props->state(), _GamingPropManager::State::InUse);
  EXPECT_EQ(SoundCount("prop missile"), 1u);
  EXPECT_LT(Vector3::Distance(missile->transform()->position(), hit), 1e-4f);
  // The animator needs a frame to take the transition into the booster clip.
  RunFrames(1);
  EXPECT_TRUE(missile->missileStates->IsInState(_MissilePropController::kAnimClip));

  // Drops the three values raised by the Select calls above, so the single 0 expected below can
  // come only from the manager's own deselection.
  raised.clear();
  RunSeconds(_MissilePropController::kClipLength + 0.05);
  EXPECT_EQ(props->state(), _GamingPropManager::State::Idle);
  ExpectOnlyShown(nullptr);
  ExpectShooterShown(true);
  EXPECT_EQ(raised, std::vector<int>{0});
  EXPECT_GE(gameWindow->normalLayouts, 1);
  EXPECT_EQ(LevelSceneTest::Events("booster done").size(), 1u);
  EXPECT_EQ(calls, 1);
}

// PropItemPerform takes effect only between ConsumePropItem and the end of that use. Of the four
// calls here just the third qualifies, so the callback, the sound and the "booster done" event
// each occur once.
TEST_F(GamingPropManagerTest, PerformWithoutAUseInProgressDoesNothing) {
  Start();
  int calls = 0;
  auto count = [&calls] { ++calls; };
  // Nothing selected, then a booster selected but not spent, then one that has finished.
  props->PropItemPerform(PropType::Bang, kOrigin, count);
  Select(static_cast<int>(PropType::Bang));
  props->PropItemPerform(PropType::Bang, kOrigin, count);
  EXPECT_EQ(props->usingProp(), PropType::Bang);
  props->ConsumePropItem();
  props->PropItemPerform(PropType::Bang, kOrigin, count);
  RunSeconds(_BangPropController::kClipLength + 0.05);
  // Fatal checks, because the last call below shows nothing unless the use has really ended.
  ASSERT_EQ(props->state(), _GamingPropManager::State::Idle);
  ASSERT_EQ(calls, 1);
  props->PropItemPerform(PropType::Bang, kOrigin, count);
  RunFrames(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(SoundCount("prop tnt"), 1u);
  ExpectOnlyShown(nullptr);
  EXPECT_EQ(LevelSceneTest::Events("booster done").size(), 1u);
}

// Leaves the main window current. The use still runs through to Idle and the shooter returns, so
// the end of a use must not depend on the game window; only the three layout counters stay at 0.
// The null callback is accepted too.
TEST_F(GamingPropManagerTest, WithAnotherWindowCurrentTheLayoutCallsDoNothing) {
  Start(false);
  Select(static_cast<int>(PropType::Rainbow));
  props->ConsumePropItem();
  props->PropItemPerform(PropType::Rainbow, kOrigin, nullptr);
  RunSeconds(_RainbowPropController::kClipLength + 0.05);
  EXPECT_EQ(props->state(), _GamingPropManager::State::Idle);
  ExpectShooterShown(true);
  EXPECT_EQ(gameWindow->propLayouts, 0);
  EXPECT_EQ(gameWindow->normalLayouts, 0);
  EXPECT_EQ(gameWindow->cancelHides, 0);
}

// The controllers add one event per clip, placed at the clip's full length and naming resetProp.
// That event is what ends a use, so a clip without it would leave the manager InUse.
TEST_F(GamingPropManagerTest, EveryBoosterClipEndsInResetProp) {
  Start();
  struct Case {
    const engine::Animator* animator;
    const char* clip;
    float length;
  };
  for (const Case& c : {Case{rocket->rocketStates.Get(), _RocketPropController::kAnimClip, _RocketPropController::kClipLength},
                        Case{missile->missileStates.Get(), _MissilePropController::kAnimClip,
                             _MissilePropController::kClipLength},
                        Case{bang->bangStates.Get(), _BangPropController::kAnimClip, _BangPropController::kClipLength},
                        Case{rainbow->rainbowStates.Get(), _RainbowPropController::kAnimClip,
                             _RainbowPropController::kClipLength}}) {
    // Looked up through the animator, so the events are read from the clip that this booster
    // really plays.
    const engine::AnimationClip* clip = c.animator->runtimeAnimatorController()->FindClip(c.clip);
    ASSERT_NE(clip, nullptr) << c.clip;
    ASSERT_EQ(clip->events.size(), 1u) << c.clip;
    EXPECT_EQ(clip->events[0].functionName, "resetProp");
    EXPECT_FLOAT_EQ(clip->events[0].time, c.length);
  }
}

TEST_F(GamingPropManagerTest, TheEndEventIsAddedOncePerClass) {
  // Two Bang objects on one shared clip, and a third with a clip of its own: the class has
  // added its event by then, so that clip gets none.
  auto bangObject = [this](const std::shared_ptr<engine::AnimatorController>& states) {
    engine::GameObject* object = engine::GameObject::Create("bang", holder);
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController(states);
    auto* prop = object->AddComponent<_BangPropController>();
    prop->bangStates = animator;
    return prop;
  };
  const auto shared = PropStates(_BangPropController::kAnimClip, _BangPropController::kClipLength);
  const auto own = PropStates(_BangPropController::kAnimClip, _BangPropController::kClipLength);
  // The flag belongs to the class and not to an object. The test needs it clear at this point, so
  // it does not call Start and initialises its own objects instead.
  EXPECT_FALSE(_BangPropController::isSetAnimEvent());
  // The first object adds the event to the shared clip and sets the flag. The second finds the
  // flag set, which keeps the shared clip at one event, and the third is turned away for the same
  // reason although its own clip has none.
  for (_BangPropController* prop : {bangObject(shared), bangObject(shared), bangObject(own)}) prop->Initialize();
  EXPECT_TRUE(_BangPropController::isSetAnimEvent());
  EXPECT_EQ(shared->FindClip(_BangPropController::kAnimClip)->events.size(), 1u);
  EXPECT_TRUE(own->FindClip(_BangPropController::kAnimClip)->events.empty());
  // Another class keeps its own flag.
  EXPECT_FALSE(_MissilePropController::isSetAnimEvent());
}

TEST_F(GamingPropManagerTest, TheFlightTakesThePathLengthAtFiftyUnitsPerSecond) {
  Start();
  // The recorder is reached through a static call and outlives a single use, so it is cleared
  // before the light pulses are counted.
  engine::Haptics::Reset();
  Select(static_cast<int>(PropType::Missile));
  props->ConsumePropItem();
  // 5 units to a wall, then 10 up: 0.3 s.
  const Vector3 start = holder->position();
  // A 3-4-5 triangle, so this leg is exactly 5 units long and the whole path 15; 15 / 50 gives 0.3
  // s.
  const Vector3 wall = start + Vector3(3.0f, 4.0f, 0.0f);
  const Vector3 end = wall + Vector3(0.0f, 10.0f, 0.0f);
  int arrivals = 0;
  props->ShootPropItem({start, wall, end}, [&arrivals] { ++arrivals; });
  // At 0.25 s the holder has covered 12.5 of the 15 units, so neither the callback nor the pulse
  // may have come. The next wait brings the total to 0.32 s, just past arrival.
  RunSeconds(0.25);
  EXPECT_EQ(arrivals, 0);
  EXPECT_EQ(engine::Haptics::recorder().lightCount(), 0);
  RunSeconds(0.07);
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(engine::Haptics::recorder().lightCount(), 1);
  EXPECT_LT(Vector3::Distance(holder->position(), end), 1e-3f);
  // The holder comes back to the shoot point when the booster has finished.
  props->PropItemPerform(PropType::Missile, end, nullptr);
  RunSeconds(_MissilePropController::kClipLength + 0.05);
  EXPECT_EQ(holder->localPosition(), kOrigin);
}

// The body moves relative to its booster object. It must be back at local zero once the booster is
// hidden, or the next use would start from the top of the last flight.
TEST_F(GamingPropManagerTest, TheRocketFliesUpItsAimAndIsBackOnItsObjectWhenHidden) {
  Start();
  Select(static_cast<int>(PropType::Rocket));
  props->ConsumePropItem();
  props->PropItemPerform(PropType::Rocket, kOrigin, nullptr);
  EXPECT_EQ(SoundCount("prop rocket"), 1u);
  RunSeconds(_RocketPropController::kFlightTime + 0.02);
  EXPECT_NEAR(rocketBody->localPosition().y, _RocketPropController::kFlightDistance, 1e-3f);
  // The two waits add up to the clip length plus 0.07 s, enough for the end event to have fired.
  RunSeconds(_RocketPropController::kClipLength - _RocketPropController::kFlightTime + 0.05);
  EXPECT_EQ(props->state(), _GamingPropManager::State::Idle);
  EXPECT_FALSE(rocket->gameObject()->activeSelf());
  EXPECT_EQ(rocketBody->localPosition(), kOrigin);
}

// Without an object there is no clip to end the use, so PropItemPerform has to run the callback
// and finish at once. The state is Idle straight after the call, with no frames run in between.
TEST_F(GamingPropManagerTest, ABoosterWithoutAnObjectLogsAnErrorAndStillEndsItsUse) {
  props->gamingPropTable.getList().pop_back();  // no Rainbow
  Start();
  // Captured after Start, so the count covers the errors of this use alone.
  engine::Log::Capture log;
  Select(static_cast<int>(PropType::Rainbow));
  EXPECT_EQ(props->state(), _GamingPropManager::State::Shown);
  props->ConsumePropItem();
  int calls = 0;
  props->PropItemPerform(PropType::Rainbow, kOrigin, [&calls] { ++calls; });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(props->state(), _GamingPropManager::State::Idle);
  ExpectShooterShown(true);
  EXPECT_EQ(LevelSceneTest::Events("booster done").size(), 1u);
  EXPECT_GE(log.Count(engine::Log::Level::Error, "no booster object for type 64"), 1);
}

TEST_F(GamingPropManagerTest, ABoosterStillFlyingWhenItsLevelEndsLeavesTheNextLevelAlone) {
  // Four full rows of ten cells, so the shot straight up from the shoot point has bubbles to hit.
  std::vector<std::vector<int>> cells;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 10; ++col) cells.push_back({col, row, 2, 1});
  }
  WriteLevel(0, cells, 10, 0, 7, {1, 1, 1});
  gameWindow->beginOnShow = true;
  StartLevel();
  for (const PropType prop : {PropType::Missile, PropType::Bang, PropType::Rainbow, PropType::Rocket}) {
    SCOPED_TRACE(static_cast<int>(prop));
    // The next UseBooster spends from this stock, so each round sets it afresh.
    _ApplicationModel::SetPropCnt(prop, 3);
    Select(static_cast<int>(prop));
    const engine::Vector3 from = manager->shootPoint->position();
    std::vector<engine::Vector2> track;
    HexagonPoint cell;
    // Aims from the shoot point to a spot 3 units above it. This has to succeed before UseBooster,
    // and the fatal check stops the test if no target is found.
    ASSERT_TRUE(manager->TryFindBoosterRange(prop, {from.x, from.y}, {from.x, from.y + 3.0f}, track, cell));
    manager->UseBooster(prop);
    // Two frames put the booster on its way; the level then ends with the use unfinished.
    RunFrames(2);
    manager->EndGame();

    StartLevel();
    // Counted after the new level has started, and the log is cleared next, so what the old level
    // did cannot enter the comparison.
    const std::size_t bubbles = manager->board().bubbleMatrix.Count();
    PlayEventLog::Clear();
    // Gives a callback left over from the old flight time to act. It would show up as a changed
    // bubble count or as an "erase" or "step after" event.
    RunSeconds(2.5);
    EXPECT_EQ(manager->board().bubbleMatrix.Count(), bubbles);
    EXPECT_TRUE(Events("erase").empty());
    EXPECT_TRUE(Events("step after").empty());
  }
}

// OutQuad is 1 - (1 - t)^2, so at t = 0.5 the item has gone 0.75 of 10 units. Its speed there is 1
// unit per second, so the 0.1 tolerance allows about 0.1 s of frame error.
TEST_F(GamingPropManagerTest, TheItemMotionTakesTenSecondsWithTheDefaultEase) {
  engine::GameObject* item = engine::GameObject::Create("item");
  auto* motion = item->AddComponent<_UseItemMotionController>();
  int arrivals = 0;
  motion->MotionTarget({10.0f, 0.0f, 0.0f}, [&arrivals] { ++arrivals; });
  RunSeconds(5.0);
  // OutQuad halfway: three quarters of the way.
  EXPECT_NEAR(item->transform()->position().x, 7.5f, 0.1f);
  RunSeconds(5.05);
  EXPECT_EQ(arrivals, 1);
  EXPECT_NEAR(item->transform()->position().x, 10.0f, 1e-4f);
}

} // namespace
} // namespace Test_Version::testing
