#include "game/board/types/type_arrow_controller.hpp"
#include "game/board/types/type_bomb_controller.hpp"
#include "game/board/types/type_cross_controller.hpp"
#include "game/board/types/type_eclipse_controller.hpp"
#include "game/board/types/type_pumpkin_controller.hpp"
#include "game/board/types/type_step_controller.hpp"
#include "game/board/types/type_thunder_controller.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/services/haptics.hpp"
#include "engine/services/recording_haptics.hpp"
#include "engine/util/random.hpp"
#include "tests/game/board/types/color_scene.hpp"

namespace Test_Version {
namespace {

using testing::HandedOut;

constexpr int kBomb = 4;
constexpr int kCross = 7;
constexpr int kAddStep = 13;
constexpr int kArrowLeft = 18;
constexpr int kArrowUpperLeft = 19;
constexpr int kArrowUpperRight = 20;
constexpr int kArrowRight = 21;
constexpr int kPumpkin = 23;
constexpr int kEclipse = 24;
constexpr int kThunder = 40;

const char* Key(int type) {
  switch (type) {
    case kBomb: return "bomb";
    case kCross: return "cross";
    case kAddStep: return "add step";
    case kPumpkin: return "pumpkin";
    case kEclipse: return "eclipse";
    case kThunder: return "thunder";
    default: return "arrow";
  }
}

class RangeTypeTest : public testing::ColorSceneTest {
 protected:
  void SetUp() override {
    ColorSceneTest::SetUp();
    testing::PlaceOverlayTestPools();
  }

  // A bubble of the type on the board at (x, 0) with the states of mask (not reversed).
  _BubbleBaseController* MakeType(int type, int stateMask = 0, float x = 0.0f) {
    const std::string key = type >= kArrowLeft && type <= kArrowRight ? "arrow left" : Key(type);
    return Place(key, static_cast<BubbleType>(type), BubbleColor::Null, stateMask, {x, 0.0f, 0.0f}, 2, 3);
  }

  static engine::Animator* AnimatorOf(const _BubbleBaseController* bubble) {
    engine::Transform* visual = bubble->TypeBirthParent()->childCount() > 0 ? bubble->TypeBirthParent()->GetChild(0) : nullptr;
    return visual != nullptr ? visual->gameObject()->GetComponent<engine::Animator>() : nullptr;
  }

  static int Type(const _BubbleBaseController* bubble) { return static_cast<int>(bubble->BubbleType()); }
};

const int kTypes[] = {kBomb, kCross, kArrowLeft, kPumpkin, kThunder, kEclipse, kAddStep};

// The board's erase decisions with these types' own controllers. None has a colour, so a match
// never takes one; a hit takes all but the eclipse; an effect, a fall and the thorough erase
// take all.
TEST_F(RangeTypeTest, EraseRequestsFollowEachTypesMask) {
  struct Case {
    EraseType cause;
    bool eclipse;  // the answer for the eclipse bubble
    bool others;   // for every other type here
  };
  const Case cases[] = {
      {EraseType::Match, false, false}, {EraseType::Hit, false, true},      {EraseType::Effect, true, true},
      {EraseType::Eclipse, false, false}, {EraseType::MatchEdge, false, false}, {EraseType::Thorough, true, true},
  };
  for (int type : kTypes) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << Key(type) << " cause " << static_cast<int>(c.cause));
      _BubbleBaseController* bubble = MakeType(type);
      ASSERT_NE(bubble, nullptr);
      EXPECT_EQ(bubble->BubbleColor(), BubbleColor::Null);
      EXPECT_FALSE(bubble->HasColor(BubbleColor::All));
      EXPECT_TRUE(bubble->CheckCanDrop());
      const bool answer = type == kEclipse ? c.eclipse : c.others;
      EXPECT_EQ(bubble->CheckCanErased(c.cause, 1, 0.0f), answer);
      RunSeconds(0.1);
      EXPECT_EQ(bubble->IsOnStage(), !answer);
      EXPECT_EQ(play.removed.size(), answer ? 1u : 0u);
      bubble->RecycleBubble();
      play.removed.clear();
    }
  }
  EXPECT_EQ(_ApplicationModel::SurplusColorMask(), 0) << "no colour was ever counted on the board";
}

// What each erase shows: pulse, sound, the bubble off the board where it stood, its animation,
// its drawing layer, no collider, and its recycling once the animation has played.
TEST_F(RangeTypeTest, EachTypeErasesWithItsOwnLookAndIsParkedWhenItsAnimationEnds) {
  struct Case {
    int type;
    int pulses;
    std::string sound;  // as it reaches the audio: effects at twice the asked volume
    const char* state;
    int layer;
    double recycle;
  };
  const Case cases[] = {
      {kBomb, 1, "play ElementBombBreak v=2 p=1", "match", 35, 3.0},
      {kCross, 1, "play row clear 1 v=2 p=1", "match", 35, 3.0},
      {kArrowUpperRight, 1, "play arrow v=2 p=1", "arrow_explo", 1, 3.0},
      {kPumpkin, 0, "play pumpkin v=2 p=1", "match", 35, 3.0},
      {kThunder, 1, "play prop lighting bomb v=1.2 p=1", "match", 35, 1.5},
      {kEclipse, 0, "", "match", 1, 1.5},
      {kAddStep, 0, "play ElementBubble v=2 p=1", "add_step_explo", 1, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Key(c.type));
    engine::Audio::recorder().Clear();
    const int pulsesBefore = engine::Haptics::recorder().mediumCount();
    _BubbleBaseController* bubble = MakeType(c.type, 0, 1.5f);
    ASSERT_TRUE(bubble->CheckCanErased(EraseType::Effect, 0, 0.0f));
    RunFrames(1);
    ASSERT_FALSE(bubble->IsOnStage());
    EXPECT_EQ(engine::Haptics::recorder().mediumCount() - pulsesBefore, c.pulses);
    const std::vector<std::string>& calls = engine::Audio::recorder().calls();
    if (c.sound.empty()) {
      EXPECT_TRUE(calls.empty());
    } else {
      ASSERT_EQ(calls.size(), 1u);
      EXPECT_EQ(calls[0].rfind(c.sound, 0), 0u) << calls[0];
    }
    EXPECT_EQ(bubble->transform()->parent(), nullptr) << "detached to the scene root";
    EXPECT_EQ(bubble->transform()->position(), (engine::Vector3{1.5f, 0.0f, 0.0f}));
    EXPECT_FALSE(bubble->SelfCollider()->enabled());
    EXPECT_EQ(bubble->SelfSortingGroup()->sortingOrder(), c.layer);
    RunFrames(1);
    ASSERT_NE(AnimatorOf(bubble), nullptr);
    EXPECT_TRUE(AnimatorOf(bubble)->IsInState(c.state));

    RunSeconds(c.recycle - 0.1);
    EXPECT_TRUE(bubble->gameObject()->activeSelf()) << "still playing";
    RunSeconds(0.15);
    EXPECT_TRUE(Parked(bubble, Key(c.type)));
  }
}

// The bomb is the one that falls heavier; every type goes back to its pool when its fall ends.
TEST_F(RangeTypeTest, AFallParksEachTypeWhenItEndsAndTheBombFallsFaster) {
  float fallen[2] = {};
  for (int type : kTypes) {
    SCOPED_TRACE(Key(type));
    engine::Audio::recorder().Clear();
    engine::Random::InitState(11);
    _BubbleBaseController* bubble = MakeType(type, 32);
    EXPECT_FLOAT_EQ(bubble->getRho(), type == kBomb ? 1.65f : _BubbleBaseController::_airRho);
    bubble->PlayDropAnim(0, 0.0f);
    RunSeconds(1.5);
    if (type == kBomb) fallen[0] = bubble->transform()->position().y;
    if (type == kCross) fallen[1] = bubble->transform()->position().y;
    EXPECT_TRUE(bubble->gameObject()->activeSelf());
    RunSeconds(1.6);
    EXPECT_TRUE(Parked(bubble, Key(type)));
    EXPECT_EQ(HandedOut<CobwebStatePool>(), 0) << "its overlay went back with it";
    EXPECT_EQ(Played("ElementBombBreak") + Played("row clear 1") + Played("arrow") + Played("pumpkin") +
                  Played("prop lighting bomb") + Played("ElementBubble"),
              0)
        << "a fall plays no erase";
  }
  EXPECT_LT(fallen[0], fallen[1]);
}

// A copy handed out again is a fresh bubble: the last use's delayed recycle does not reach it.
TEST_F(RangeTypeTest, ARecycledCopyTakenAgainWorksAsNew) {
  for (int type : kTypes) {
    SCOPED_TRACE(Key(type));
    _BubbleBaseController* first = MakeType(type);
    ASSERT_TRUE(first->CheckCanErased(EraseType::Effect, 0, 0.0f));
    RunSeconds(0.5);
    // Parked early (a level ending) while its animation still plays.
    first->RecycleBubble();
    ASSERT_TRUE(Parked(first, Key(type)));

    _BubbleBaseController* again = MakeType(type, 0, 2.0f);
    ASSERT_EQ(again, first) << "the parked copy is handed out again";
    EXPECT_TRUE(again->IsOnStage());
    EXPECT_EQ(again->transform()->parent(), stage);
    EXPECT_TRUE(again->SelfCollider()->enabled());
    EXPECT_EQ(again->SelfSortingGroup()->sortingOrder(), type == kCross ? 2 : 1);
    EXPECT_TRUE(AnimatorOf(again)->IsInState("idle")) << "its animation starts over";
    RunSeconds(3.0);
    EXPECT_TRUE(again->gameObject()->activeSelf()) << "the first use's recycle did not reach it";
    EXPECT_TRUE(again->IsOnStage());

    ASSERT_TRUE(again->CheckCanErased(EraseType::Effect, 0, 0.0f));
    RunSeconds(3.1);
    EXPECT_TRUE(Parked(again, Key(type)));
  }
}

// The arrow turns one direction per step, left -> upper left -> upper right -> right -> left,
// unless frozen; its type always names where it points and its rotator follows.
TEST_F(RangeTypeTest, ArrowsTurnAfterEachStepUnlessFrozen) {
  struct Case {
    int start;
    int stateMask;
    int steps;
    int type;
    int rotations;  // "arrow_rotate" entered
  };
  const Case cases[] = {
      {kArrowLeft, 0, 0, kArrowLeft, 0},          {kArrowLeft, 0, 1, kArrowUpperLeft, 1},
      {kArrowUpperLeft, 0, 1, kArrowUpperRight, 1}, {kArrowUpperRight, 0, 1, kArrowRight, 1},
      {kArrowRight, 0, 1, kArrowLeft, 1},         {kArrowRight, 0, 2, kArrowUpperLeft, 2},
      {kArrowUpperLeft, 0, 4, kArrowUpperLeft, 4}, {kArrowUpperRight, 0, 7, kArrowUpperLeft, 7},
      {kArrowRight, 64, 3, kArrowRight, 0},       {kArrowUpperLeft, 64, 1, kArrowUpperLeft, 0},
      {kArrowLeft, 32, 2, kArrowUpperRight, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "start " << c.start << " mask " << c.stateMask << " steps " << c.steps);
    auto* arrow = static_cast<_TypeArrowController*>(MakeType(c.start, c.stateMask));
    ASSERT_EQ(Type(arrow), c.start);
    int rotations = 0;
    for (int i = 0; i < c.steps; ++i) {
      play.stepAfter.Raise();
      if (AnimatorOf(arrow)->IsInState("arrow_rotate")) ++rotations;
      RunSeconds(0.6);  // the turn's animation over
    }
    EXPECT_EQ(Type(arrow), c.type);
    EXPECT_EQ(static_cast<int>(arrow->CurrDir()), c.type - kArrowLeft);
    EXPECT_EQ(rotations, c.rotations);
    EXPECT_FLOAT_EQ(arrow->rotator->localEulerAngles().z,
                    _TypeArrowController::dirVectors[static_cast<std::size_t>(c.type - kArrowLeft)]);
    arrow->RecycleBubble();
  }
  EXPECT_EQ(_TypeArrowController::dirVectors, (std::array<float, 4>{90.0f, 30.0f, -30.0f, -90.0f}));
}

TEST_F(RangeTypeTest, AFrozenArrowTurnsAgainOnceItsIceBreaks) {
  auto* arrow = static_cast<_TypeArrowController*>(MakeType(kArrowRight, 64));
  play.stepAfter.Raise();
  EXPECT_EQ(Type(arrow), kArrowRight);
  arrow->eraseOrderStates(StateType::freeze, 0, 0.0f);
  RunFrames(2);
  ASSERT_EQ(static_cast<int>(arrow->StateMask()), 0);
  play.stepAfter.Raise();
  EXPECT_EQ(Type(arrow), kArrowLeft);
}

// Once erased, fallen or recycled an arrow follows the steps no more, also while its erase
// animation still plays, and a copy handed out again follows them once, not twice.
TEST_F(RangeTypeTest, AnArrowLeavingTheBoardStopsTurning) {
  struct Case {
    const char* how;
    void (*leave)(_BubbleBaseController*);
  };
  const Case cases[] = {
      {"erased", [](_BubbleBaseController* a) { a->CheckCanErased(EraseType::Hit, 0, 0.0f); }},
      {"accepted, its erase still to come", [](_BubbleBaseController* a) { a->CheckCanErased(EraseType::Effect, 20, 0.0f); }},
      {"fallen", [](_BubbleBaseController* a) { a->PlayDropAnim(0, 0.0f); }},
      {"recycled", [](_BubbleBaseController* a) { a->RecycleBubble(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    _BubbleBaseController* arrow = MakeType(kArrowUpperLeft);
    c.leave(arrow);
    RunSeconds(0.5);
    for (int i = 0; i < 3; ++i) {
      play.stepAfter.Raise();
      RunSeconds(0.5);  // inside the 3 s erase animation or the fall
    }
    EXPECT_EQ(Type(arrow), kArrowUpperLeft);
    EXPECT_FALSE(AnimatorOf(arrow)->IsInState("arrow_rotate"));
    RunSeconds(5.0);
    ASSERT_FALSE(arrow->gameObject()->activeSelf());

    _BubbleBaseController* again = MakeType(kArrowLeft);
    ASSERT_EQ(again, arrow);
    play.stepAfter.Raise();
    EXPECT_EQ(Type(again), kArrowUpperLeft) << "one turn per step";
    again->RecycleBubble();
  }
  EXPECT_EQ(play.stepAfter.Count(), 0u) << "no handler left behind";
}

} // namespace
} // namespace Test_Version
