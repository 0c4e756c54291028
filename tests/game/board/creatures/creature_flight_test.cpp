/*
 * Checks the flights of bats, bees and birds in simulated time, from the start of a move to the
 * return to a pool. Expected positions and times are worked out in the tests and compared with the
 * creature after a given number of seconds. A bee goes through release, attack point, sting and
 * exit; a bird either flies to the counter and scores, or leaves and scores nothing. The rescue
 * scores and the installed BoardPlay are shared outside the creatures, so the fixture sets them up
 * for each test.
 */
#include "game/board/creatures/bat_controller.hpp"
#include "game/board/creatures/bee_controller.hpp"
#include "game/board/creatures/bird_controller.hpp"
#include "game/board/creatures/creature_flight.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/transform.hpp"
#include "engine/services/haptics.hpp"
#include "engine/services/recording_haptics.hpp"
#include "game/data/model/application_model.hpp"
#include "tests/game/board/creatures/creature_scene.hpp"
#include "tests/support/engine_test.hpp"

namespace Test_Version {
namespace {

using testing::Out;

class CreatureFlightTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    testing::PlacePool<BatStatePool>(testing::BatOverlay(), 1);
    testing::PlaceCreaturePools();
    _ApplicationModel::SetRescueModeScore(0);
    _ApplicationModel::SetRescueModeDisplayScore(0);
    BoardPlay::Install(&play);
  }
  void TearDown() override {
    // BoardPlay was given the address of a member of this fixture, so it must let go of it before
    // the fixture is destroyed.
    BoardPlay::Uninstall(&play);
    EngineTest::TearDown();
  }

  template <class Pool>
  static engine::GameObject* Take(engine::Vector3 at) {
    engine::GameObject* object = Pool::Instance()->GetPoolObject(nullptr);
    object->transform()->SetPosition(at);
    return object;
  }

  static _BeeController* Bee(engine::Vector3 at = {}) { return Take<BeePool>(at)->GetComponent<_BeeController>(); }

  // The needle point lies to one side of the bee, so comparing its x with the bee's tells which
  // way the bee faces.
  static engine::Vector3 NeedlePoint(const _BeeController* bee) { return bee->niddlePoint->position(); }

  testing::CreaturePlay play;
};

enum class Kind { Bat, Bee, Bird };

// Each creature leaves along the exit curve, first dipping below its start, and goes back to
// its pool at the exit. A bat crosses to the far side; a bee or a bird keeps to its own; x = 0
// counts as the right.
TEST_F(CreatureFlightTest, EachCreatureLeavesByItsExitAndGoesBackToItsPool) {
  struct Case {
    Kind kind;
    float x;
    engine::Vector3 exit;
  };
  const Case cases[] = {
      {Kind::Bat, -2.0f, {9.0f, 10.0f, 0.0f}},  {Kind::Bat, 3.0f, {-9.0f, 10.0f, 0.0f}},
      {Kind::Bat, 0.0f, {-9.0f, 10.0f, 0.0f}},  {Kind::Bee, -2.0f, {-9.0f, 10.0f, 0.0f}},
      {Kind::Bee, 0.0f, {9.0f, 10.0f, 0.0f}},   {Kind::Bee, 3.0f, {9.0f, 10.0f, 0.0f}},
      {Kind::Bird, -2.0f, {-9.0f, 10.0f, 0.0f}}, {Kind::Bird, 0.0f, {9.0f, 10.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(c.kind) << " at x " << c.x);
    const engine::Vector3 start{c.x, 0.0f, 0.0f};
    engine::GameObject* creature = nullptr;
    switch (c.kind) {
      case Kind::Bat:
        creature = Take<BatStatePool>(start);
        creature->GetComponent<_BatController>()->OutGround();
        break;
      case Kind::Bee:
        creature = Take<BeePool>(start);
        creature->GetComponent<_BeeController>()->OutGround();
        break;
      case Kind::Bird:
        creature = Take<BirdPool>(start);
        creature->GetComponent<_BirdController>()->OutGround();
        break;
    }
    float lowest = 0.0f;
    engine::Vector3 last = start;
    // The limit of 600 frames keeps a creature that fails to leave from hanging the test. The
    // position is read before each frame, so the dip is measured while the creature is still
    // flying.
    for (int frame = 0; frame < 600 && creature->activeSelf(); ++frame) {
      last = creature->transform()->position();
      lowest = std::min(lowest, last.y);
      RunFrames(1);
    }
    ASSERT_FALSE(creature->activeSelf()) << "back in its pool";
    // Going back to the pool leaves the position as it was, so the exit can still be read here.
    EXPECT_NEAR(creature->transform()->position().x, c.exit.x, 1e-3f);
    EXPECT_NEAR(creature->transform()->position().y, c.exit.y, 1e-3f);
    EXPECT_LT(lowest, -0.5f) << "the curve dips before it climbs";
  }
  // Two of the eight cases are birds; the bats and bees add nothing to this count.
  EXPECT_EQ(play.out, 2) << "each bird that left told level play";
  EXPECT_EQ(_ApplicationModel::RescueModeScore(), 0);
}

TEST_F(CreatureFlightTest, TheExitCurveDipsByTheAngleOverASixthOfTheWay) {
  // The curve runs 10 units across, from x = 1 to x = -9, so h is 10 * 0.167 * tan 50, about 1.99.
  // The first entry is the end point; the two after it lie 1.67 and 5 units along the way, both at
  // a height of about 2 - 1.99 = 0.01.
  const auto curve = CreatureFlight::getOutPath({1.0f, 2.0f, 0.0f}, {-9.0f, 10.0f, 0.0f}, 50.0f);
  const float h = 10.0f * 0.167f * std::tan(50.0f * 3.14159265f / 180.0f);
  EXPECT_EQ(curve[0], (engine::Vector3{-9.0f, 10.0f, 0.0f}));
  EXPECT_NEAR(curve[1].x, 1.0f - 1.67f, 1e-4f);
  EXPECT_NEAR(curve[1].y, 2.0f - h, 1e-4f);
  EXPECT_NEAR(curve[2].x, 1.0f - 5.0f, 1e-4f);
  EXPECT_NEAR(curve[2].y, 2.0f - h, 1e-4f);
}

// A bee released at the hive flies 2 units along its direction, grows to 1.9 and faces away
// from the side it is on.
TEST_F(CreatureFlightTest, AReleasedBeeFliesOutAlongItsDirectionAndGrows) {
  struct Case {
    float x;
    int index;
    float degrees;
    bool facesRight;
  };
  // Index 0 points straight down, so the first bee goes from (0, 1) to (0, -1). Index 1 from x = 1
  // ends at about (2.73, 0). Index 7 gives the same direction as index 0. A bee at x = 0 faces
  // right.
  const Case cases[] = {{0.0f, 0, -90.0f, true}, {1.0f, 1, -30.0f, false}, {-1.0f, 2, -150.0f, true}, {2.0f, 7, -90.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "index " << c.index << " at x " << c.x);
    _BeeController* bee = Bee({c.x, 1.0f, 0.0f});
    bee->ReleaseBee(c.index);
    EXPECT_EQ(bee->sortingGroup->sortingOrder(), 12);
    RunSeconds(0.4);
    const float a = c.degrees * 3.14159265f / 180.0f;
    EXPECT_NEAR(bee->transform()->position().x, c.x + 2.0f * std::cos(a), 1e-4f);
    EXPECT_NEAR(bee->transform()->position().y, 1.0f + 2.0f * std::sin(a), 1e-4f);
    EXPECT_FLOAT_EQ(bee->transform()->localScale().x, 1.9f);
    EXPECT_EQ(NeedlePoint(bee).x > bee->transform()->position().x, c.facesRight);
    // No attack point is given in this test, so the bee is put away by hand before the next case
    // takes one.
    Out<BeePool>().front()->SetActive(false);
  }
}

// The seconds until the needle lands: what is left of the release, the needle's flight at 20
// units a second from where the needle point is once the bee has turned, and the sting's third
// of a second into the attack clip.
TEST_F(CreatureFlightTest, SetAttackPointAddsTheRestOfTheReleaseTheNeedleFlightAndTheSwing) {
  struct Case {
    double after;             // seconds after the release
    engine::Vector3 offset;   // target from the needle point as it is before the call
    bool turns;               // the target lies behind the bee
    double clipStartsIn;      // seconds after the call
  };
  // The release takes 0.35 s: after 0.1 s there is 0.25 s left, after 0.5 s nothing. A target 4
  // units straight below adds 4 / 20 = 0.2 s, so the first case gives 0.25 + 0.2 + 0.333 = 0.783 s
  // and the second 0.533 s.
  const Case cases[] = {
      {0.1, {0.0f, -4.0f, 0.0f}, false, 0.25},
      {0.5, {0.0f, -4.0f, 0.0f}, false, 0.0},
      {0.2, {-3.0f, -1.0f, 0.0f}, true, 0.15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.after << " s after the release");
    _BeeController* bee = Bee({0.0f, 0.0f, 0.0f});
    bee->ReleaseBee(0);
    RunSeconds(c.after);
    const engine::Vector3 target = NeedlePoint(bee) + c.offset;
    const float result = bee->SetAttackPoint(target, nullptr);
    // Read again because a turn moves the needle point to the bee's other side. In the turning
    // case the distance is therefore not the length of offset, and the fixed sum further down
    // holds only for the other two.
    const engine::Vector3 from = NeedlePoint(bee);
    EXPECT_EQ(from.x < bee->transform()->position().x, c.turns) << "turned before the needle point was read";
    const double expected = c.clipStartsIn + (target - from).magnitude() / 20.0 + 1.0 / 3.0;
    EXPECT_NEAR(result, expected, 1e-3);
    if (!c.turns) {
      EXPECT_NEAR(result, c.clipStartsIn + 0.2 + 1.0 / 3.0, 1e-3);
    }
    if (c.clipStartsIn > 0.0) {
      RunSeconds(c.clipStartsIn - 0.05);
      EXPECT_FALSE(bee->beeStates->IsInState("bee_attack"));
      RunSeconds(0.1);
    } else {
      RunFrames(1);
    }
    EXPECT_TRUE(bee->beeStates->IsInState("bee_attack"));
    RunSeconds(5.0);
    EXPECT_TRUE(Out<BeePool>().empty());
  }
}

// The sting fires a needle at the target; when it lands the action runs once, the needle goes
// back and the bee leaves. Without an action it still stings and leaves.
TEST_F(CreatureFlightTest, TheStingFiresTheNeedleRunsTheActionAndTheBeeLeaves) {
  for (const bool withAction : {true, false}) {
    SCOPED_TRACE(withAction ? "with an action" : "without one");
    const int pulses = engine::Haptics::recorder().lightCount();
    _BeeController* bee = Bee({0.0f, 0.0f, 0.0f});
    bee->ReleaseBee(0);
    RunSeconds(0.5);
    const engine::Vector3 target = NeedlePoint(bee) + engine::Vector3{0.0f, -4.0f, 0.0f};
    int hits = 0;
    const float lands = bee->SetAttackPoint(target, withAction ? std::function<void()>([&hits] { ++hits; }) : nullptr);
    RunSeconds(1.0 / 3.0 + 0.05);
    ASSERT_EQ(Out<NiddlePool>().size(), 1u) << "the needle is out";
    engine::GameObject* needle = Out<NiddlePool>().front();
    EXPECT_EQ(engine::Haptics::recorder().lightCount() - pulses, 1);
    // Its down axis points at the target, straight below.
    EXPECT_NEAR(needle->transform()->eulerAngles().z, 0.0f, 1e-3f);
    // With the release over, lands is 0.2 + 0.333 = 0.533 s. The wait after the call took 0.383 s;
    // this one brings the time to 0.483 s, just before the needle lands, and the next to 0.583 s,
    // just after.
    RunSeconds(lands - 1.0 / 3.0 - 0.05 - 0.05);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(needle->activeSelf());
    RunSeconds(0.1);
    EXPECT_EQ(hits, withAction ? 1 : 0);
    EXPECT_FALSE(needle->activeSelf()) << "back in its pool";
    EXPECT_EQ(needle->transform()->position(), target);
    EXPECT_TRUE(bee->gameObject()->activeSelf()) << "leaving";
    RunSeconds(5.0);
    EXPECT_FALSE(bee->gameObject()->activeSelf());
    EXPECT_EQ(hits, withAction ? 1 : 0);
  }
}

// The needle turns so that its down axis points at the target.
TEST_F(CreatureFlightTest, TheNeedleTurnsItsDownAxisToTheTarget) {
  struct Case {
    engine::Vector3 offset;
    float degrees;
  };
  // Turning the down axis (0, -1) by an angle a gives (sin a, -cos a): 90 degrees points right,
  // 180 points up, and 45 points right and down in equal parts.
  for (const Case& c : {Case{{4.0f, 0.0f, 0.0f}, 90.0f}, Case{{0.0f, 4.0f, 0.0f}, 180.0f}, Case{{3.0f, -3.0f, 0.0f}, 45.0f}}) {
    SCOPED_TRACE(c.degrees);
    _BeeController* bee = Bee();
    bee->SetAttackPoint(NeedlePoint(bee) + c.offset, nullptr);
    // 0.35 s lies just past the sting at 0.333 s, and the needle still has most of its flight of
    // about 0.2 s to go, so it can be found outside its pool.
    RunSeconds(0.35);
    ASSERT_EQ(Out<NiddlePool>().size(), 1u);
    engine::Transform* needle = Out<NiddlePool>().front()->transform();
    EXPECT_NEAR(needle->eulerAngles().z, c.degrees, 1e-2f);
    RunSeconds(5.0);
  }
}

// The bird counts at once for the win test and on the counter only when it gets there.
TEST_F(CreatureFlightTest, ABirdFlyingToTheCounterRaisesTheScoreAtOnceAndTheShownScoreOnArrival) {
  engine::GameObject* object = Take<BirdPool>({});
  auto* bird = object->GetComponent<_BirdController>();
  bird->InitiailizeBird(BubbleColor::Green, {1.0f, -2.0f, 0.0f});
  EXPECT_EQ(bird->BirdColor(), BubbleColor::Green);
  EXPECT_TRUE(object->transform()->Find("green bird")->gameObject()->activeSelf());
  EXPECT_FALSE(object->transform()->Find("red bird")->gameObject()->activeSelf());
  EXPECT_TRUE(object->transform()->Find("shadow")->gameObject()->activeSelf()) << "a child it does not know stays";

  const engine::Vector3 counter{-3.0f, 8.0f, 0.0f};
  bird->FlyToTarget(counter);
  EXPECT_EQ(_ApplicationModel::RescueModeScore(), 1);
  EXPECT_EQ(_ApplicationModel::RescueModeDisplayScore(), 0);
  // This wait and the next bracket the arrival, between 1.05 and 1.15 s. Until then only the first
  // score has moved, and the arrival must not raise it again.
  RunSeconds(1.05);
  EXPECT_EQ(_ApplicationModel::RescueModeDisplayScore(), 0);
  EXPECT_TRUE(object->activeSelf());
  RunSeconds(0.1);
  EXPECT_EQ(_ApplicationModel::RescueModeDisplayScore(), 1);
  EXPECT_EQ(_ApplicationModel::RescueModeScore(), 1);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(object->transform()->position(), counter);
  EXPECT_EQ(play.rescued, 1);
  ASSERT_EQ(Out<BirdRescuePool>().size(), 1u);
  EXPECT_EQ(Out<BirdRescuePool>().front()->transform()->position(), counter);
  RunSeconds(1.55);
  EXPECT_TRUE(Out<BirdRescuePool>().empty());

  // Taken again in another colour it shows only that one.
  bird = Take<BirdPool>({})->GetComponent<_BirdController>();
  // The checks below go through object, so they rely on the pool handing out the same bird that
  // has just come back.
  bird->InitiailizeBird(BubbleColor::Red, {});
  EXPECT_TRUE(object->transform()->Find("red bird")->gameObject()->activeSelf());
  EXPECT_FALSE(object->transform()->Find("green bird")->gameObject()->activeSelf());
  bird->InitiailizeBird(BubbleColor::Red | BubbleColor::Blue, {});
  for (const char* child : {"red bird", "yellow bird", "blue bird", "green bird", "purple bird"}) {
    EXPECT_FALSE(object->transform()->Find(child)->gameObject()->activeSelf()) << "no bird of two colours";
  }
}

TEST_F(CreatureFlightTest, ABirdThatLeavesShrinksFirstAndCountsNothing) {
  engine::GameObject* object = Take<BirdPool>({});
  auto* bird = object->GetComponent<_BirdController>();
  bird->InitiailizeBird(BubbleColor::Blue, {-1.0f, 0.0f, 0.0f});
  bird->OutGround();
  RunSeconds(0.35);
  EXPECT_NEAR(object->transform()->localScale().x, 0.8f, 1e-3f);
  // The comparison is exact: at 0.35 s the exit flight may not have moved the bird at all, only
  // its scale has changed.
  EXPECT_EQ(object->transform()->position(), (engine::Vector3{-1.0f, 0.0f, 0.0f})) << "still in place";
  RunSeconds(0.2);
  EXPECT_NEAR(object->transform()->localScale().x, 0.6f, 1e-3f);
  RunSeconds(5.0);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(_ApplicationModel::RescueModeScore(), 0);
  EXPECT_EQ(_ApplicationModel::RescueModeDisplayScore(), 0);
  // Level play hears of a saved bird through rescued and of a leaving one through out, so this
  // bird must show up in the second count alone.
  EXPECT_EQ(play.rescued, 0);
  EXPECT_EQ(play.out, 1);
}

} // namespace
} // namespace Test_Version
