/*
 * Tests the timed parts of a bubble's life: delayed erases, falls, flights carried by a bat, and
 * what becomes of such work when the bubble is recycled or destroyed first. Each test makes a
 * bubble, requests an action, checks what changed inside the call, then runs frames and checks the
 * rest. Level play is represented by the fixture's play object, whose removed and landing lists
 * record what bubbles report to it. Time moves in fixed steps, so timing checks allow a margin of
 * one or two frames.
 */
#include "game/board/bubbles/bubble_base_controller.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/render/animator.hpp"
#include "engine/time/time.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "tests/game/board/bubbles/mask_bubble.hpp"

namespace Test_Version {
namespace {

using engine::Log::Level;
using testing::HandedOut;
using testing::MaskBubble;

constexpr double kFrame = engine::HeadlessBackend::kDefaultStep;
constexpr int kColor = 29;

// The alive check comes first, so the animator of a destroyed overlay is not looked up.
bool InState(const engine::Ref<engine::GameObject>& overlay, const char* state) {
  return overlay.IsAlive() && overlay->GetComponent<engine::Animator>()->IsInState(state);
}

class BubbleAnimationsTest : public testing::BubbleProtocolTest {
 protected:
  // Horizontal and vertical speed of a fall between two frames.
  static engine::Vector2 Velocity(MaskBubble* bubble) {
    // The result is the average speed over one frame, and the call itself advances the test by
    // that frame. The frame's time step is read after it has run.
    const engine::Vector3 before = bubble->transform()->position();
    RunFrames(1);
    const engine::Vector3 after = bubble->transform()->position();
    const float dt = engine::Time::deltaTime();
    return {(after.x - before.x) / dt, (after.y - before.y) / dt};
  }
};

TEST_F(BubbleAnimationsTest, DelayedEraseRunsAfterItsStepsAndReportsToLevelPlay) {
  struct Case {
    int step;
    float delay;
    double after;  // seconds from the request
  };
  // The wait is step times 0.05 s plus the delay: 2 x 0.05 + 0.08 = 0.18 and 3 x 0.05 + 0.08 =
  // 0.23. With both zero the erase still does not run inside the call but in the next frame.
  for (const Case& c : {Case{2, 0.08f, 0.18}, Case{3, 0.08f, 0.23}, Case{0, 0.0f, kFrame}}) {
    SCOPED_TRACE(c.step);
    play.removed.clear();
    MaskBubble* bubble = Make(kColor, 0, BubbleColor::Red);
    int outStage = 0;
    bubble->onOutStageCallback.Add([&outStage] { ++outStage; });
    // Taken before the erase, because it is compared with what level play receives once the bubble
    // has left the board.
    const engine::Ref<engine::GameObject> object(bubble->gameObject());
    const double requested = engine::Time::time();
    const std::int64_t frame = engine::Time::frameCount();

    ASSERT_TRUE(bubble->CheckCanErased(EraseType::Match, c.step, c.delay));
    EXPECT_EQ(bubble->EraseType(), EraseType::Match);
    EXPECT_EQ(bubble->ClearColor(), BubbleColor::Red);
    // Still shown, counted and on the board until the erase runs.
    EXPECT_EQ(_ApplicationModel::ColorCount(BubbleColor::Red), 1);
    EXPECT_TRUE(bubble->IsOnStage());

    // Level play must hear nothing until the erase itself has run. The limit of one second ends
    // the loop if the erase never comes.
    while (bubble->erased.empty() && engine::Time::time() - requested < 1.0) {
      EXPECT_TRUE(play.removed.empty());
      RunFrames(1);
    }
    ASSERT_EQ(bubble->erased.size(), 1u);
    EXPECT_GE(bubble->erasedAt - requested, c.after - 1e-4);
    EXPECT_LT(bubble->erasedAt - requested, c.after + kFrame);
    if (c.step == 0) {
      EXPECT_EQ(engine::Time::frameCount(), frame + 1);
    }
    EXPECT_EQ(_ApplicationModel::ColorCount(BubbleColor::Red), 0);
    EXPECT_FALSE(bubble->IsOnStage());
    EXPECT_EQ(outStage, 1);
    ASSERT_EQ(play.removed.size(), 1u);
    EXPECT_EQ(play.removed[0], object);
  }
}

TEST_F(BubbleAnimationsTest, OnlyAnEclipseEraseSkipsTheEraseCallback) {
  for (EraseType cause : {EraseType::Match, EraseType::Effect, EraseType::Thorough, EraseType::Eclipse}) {
    SCOPED_TRACE(static_cast<int>(cause));
    MaskBubble* bubble = Make(kColor, 0);
    int raised = 0;
    bubble->onEraseCallback.Add([&raised] { ++raised; });
    ASSERT_TRUE(bubble->CheckCanErased(cause, 0, 0.0f));
    RunFrames(1);
    ASSERT_EQ(bubble->erased.size(), 1u);
    // The erase itself runs for each of the four causes; the callback is what an eclipse leaves
    // out.
    EXPECT_EQ(raised, cause == EraseType::Eclipse ? 0 : 1);
  }
}

TEST_F(BubbleAnimationsTest, FallLeavesTheBoardAtOnceAndEndsThreeSecondsAfterItsDelay) {
  MaskBubble* bubble = Make(kColor, 0, BubbleColor::Blue, 2, 5);
  const engine::Vector3 start{1.0f, 2.0f, 0.0f};
  bubble->transform()->SetPosition(start);
  const double requested = engine::Time::time();

  // Two steps of 0.05 s delay the movement by 0.1 s. Leaving the board does not wait for that: the
  // colour count, stage state, collider and parent are all changed when the call returns.
  bubble->PlayDropAnim(2, 0.0f);
  EXPECT_EQ(_ApplicationModel::ColorCount(BubbleColor::Blue), 0);
  EXPECT_FALSE(bubble->IsOnStage());
  EXPECT_FALSE(bubble->SelfCollider()->enabled());
  EXPECT_EQ(bubble->SelfSortingGroup()->sortingOrder(), 7);
  EXPECT_EQ(bubble->transform()->parent(), nullptr);

  RunSeconds(0.1 - kFrame);
  EXPECT_EQ(bubble->transform()->position(), start);
  RunSeconds(0.2);
  EXPECT_GT(bubble->transform()->position().y, start.y);  // it starts upwards

  while (bubble->drops == 0 && engine::Time::time() - requested < 4.0) RunFrames(1);
  ASSERT_EQ(bubble->drops, 1);
  // 0.1 s of delay plus 3 s of fall give 3.1 s.
  EXPECT_GE(bubble->afterDropAt - requested, 3.1 - 1e-4);
  EXPECT_LT(bubble->afterDropAt - requested, 3.1 + 2 * kFrame);
  EXPECT_LT(bubble->transform()->position().y, start.y - 10.0f);  // well off the screen
  // A further second shows that the end of the fall is reported once and not again.
  RunSeconds(1.0);
  EXPECT_EQ(bubble->drops, 1);
}

TEST_F(BubbleAnimationsTest, FallDriftsAwayFromTheMiddleOfTheBoard) {
  struct Case {
    int row;
    int col;
    float minVx;
    float maxVx;
  };
  // The middle speed is 0.49 for each column away from column 5, and the random part adds up to
  // 0.49 either way. Column 0 of row 2 gives -5 x 0.49 = -2.45, so -2.94 to -1.96. Odd rows sit
  // half a column further right: column 0 of row 1 gives -4.5 x 0.49 = -2.205, so -2.695 to
  // -1.715.
  const Case cases[] = {{2, 5, -0.49f, 0.49f}, {2, 0, -2.94f, -1.96f}, {1, 0, -2.695f, -1.715f}, {4, 10, 1.96f, 2.94f}};
  for (const Case& c : cases) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      SCOPED_TRACE(::testing::Message() << "col " << c.col << " row " << c.row << " seed " << seed);
      // Seeding makes a failing case repeatable, and twenty seeds sample the random range.
      engine::Random::InitState(seed);
      MaskBubble* bubble = Make(kColor, 0, BubbleColor::Red, c.row, c.col);
      bubble->PlayDropAnim(0, 0.0f);  // set up in the call, moving from the next frame
      const engine::Vector2 v = Velocity(bubble);
      EXPECT_GE(v.x, c.minVx - 1e-3f);
      EXPECT_LE(v.x, c.maxVx + 1e-3f);
      // Launched upwards at 1.57 to 8.43, less half a frame of gravity and drag.
      EXPECT_GT(v.y, 0.9f);
      EXPECT_LT(v.y, 8.43f);
      bubble->RecycleBubble();
    }
  }
}

TEST_F(BubbleAnimationsTest, BatCarriesTheBubbleOffAndLandsItAgain) {
  MaskBubble* bubble = Make(kColor, 256, BubbleColor::Green, 3, 4);
  ASSERT_TRUE(bubble->batState.IsAlive());
  const engine::Ref<engine::GameObject> object(bubble->gameObject());
  bubble->transform()->SetPosition({0.0f, 0.0f, 0.0f});

  bubble->PlayDropAnim(1, 0.0f);
  // With a bat the drop request does not start a fall. The bubble is handed to level play for a
  // new landing place and meanwhile stays on stage, counted and in its state.
  ASSERT_EQ(play.landing.size(), 1u);
  EXPECT_EQ(play.landing[0].first, "bat");
  EXPECT_EQ(play.landing[0].second, object);
  EXPECT_TRUE(bubble->IsOnStage());
  EXPECT_EQ(_ApplicationModel::ColorCount(BubbleColor::Green), 1);
  EXPECT_EQ(static_cast<int>(bubble->StateMask()), 256);
  EXPECT_EQ(bubble->SelfSortingGroup()->sortingOrder(), 7);
  EXPECT_EQ(bubble->transform()->parent(), nullptr);
  EXPECT_TRUE(InState(bubble->batState, "state_bat_move"));
  // Longer than the three seconds of a fall, so an ordinary drop started by mistake would have
  // ended by now.
  RunSeconds(4.0);
  EXPECT_EQ(bubble->drops, 0);
  EXPECT_EQ(bubble->transform()->position(), engine::Vector3(0.0f, 0.0f, 0.0f));

  // Switched off by hand, so the enabled collider at the end proves that the landing turned it on.
  bubble->SetCollisionEnable(false);
  int landed = 0;
  const float flight = bubble->BatLanding({3.0f, 4.0f, 0.0f}, 5.0f, [&landed] { ++landed; });
  EXPECT_NEAR(flight, 1.221f, 0.005f);
  RunSeconds(flight - 0.05);
  EXPECT_EQ(landed, 0);
  // Bent to one side: the flight leaves the straight line.
  const engine::Vector3 midway = bubble->transform()->position();
  // The straight path from (0, 0) to (3, 4) satisfies 4x = 3y, so the difference is zero on it and
  // grows with the distance from it.
  EXPECT_GT(std::fabs(midway.x * 4.0f - midway.y * 3.0f), 0.1f);
  // The clock goes from 0.05 s before the end of the flight to 0.05 s after it.
  RunSeconds(0.1);
  EXPECT_EQ(landed, 1);
  EXPECT_NEAR(bubble->transform()->position().x, 3.0f, 1e-3f);
  EXPECT_NEAR(bubble->transform()->position().y, 4.0f, 1e-3f);
  EXPECT_EQ(bubble->SelfSortingGroup()->sortingOrder(), 1);
  EXPECT_TRUE(bubble->SelfCollider()->enabled());
  EXPECT_TRUE(InState(bubble->batState, "state_bat_idle"));
  EXPECT_EQ(_ApplicationModel::ColorCount(BubbleColor::Green), 1);
}

TEST_F(BubbleAnimationsTest, CarriedBubblesFallAtLevelEndAndAreErasedWhenSentAway) {
  MaskBubble* falling = Make(kColor, 256);
  // The final drop ignores the bat: the bubble falls like any other and level play is not asked
  // for a landing place.
  falling->PlayFinalDropAnim(0, 0.0f);
  EXPECT_TRUE(play.landing.empty());
  RunSeconds(3.1);
  EXPECT_EQ(falling->drops, 1);

  MaskBubble* carried = Make(kColor, 256 | 64);
  carried->PlayDropAnim(0, 0.0f);
  ASSERT_EQ(play.landing.size(), 1u);
  // The state is cleared inside the call, but the erase follows a frame later, like an erase with
  // no steps and no delay.
  carried->StopBatLanding();
  EXPECT_EQ(static_cast<int>(carried->StateMask()), 0);
  EXPECT_TRUE(carried->erased.empty());
  RunFrames(1);
  EXPECT_EQ(carried->erased, std::vector<EraseType>{EraseType::Thorough});
  RunSeconds(2.1);
  EXPECT_EQ(HandedOut<FreezeMatchPool>(), 0);
}

TEST_F(BubbleAnimationsTest, DelayedWorkNeverReachesALaterUseOrAFreedBubble) {
  engine::Log::SetStderrEnabled(false);
  engine::Log::Capture log;

  // Erase accepted, bubble recycled and handed out again before the erase runs.
  MaskBubble* reused = Make(kColor, 0, BubbleColor::Red);
  const engine::Ref<engine::GameObject> object(reused->gameObject());
  // Two steps put both the erase and the edge effect 0.1 s ahead, so both are still pending when
  // the bubble is recycled.
  ASSERT_TRUE(reused->CheckCanErased(EraseType::Match, 2, 0.0f));
  reused->edgeEffect = true;
  ASSERT_TRUE(reused->CheckEdgeEffect(2, 0.0f, BubbleColor::Red));
  reused->RecycleBubble();
  MaskBubble* again = Make(kColor, 0, BubbleColor::Blue);
  // The pool hands out the same object again, so a pointer that is still valid does not prove that
  // pending work belongs to the current use.
  ASSERT_EQ(again, reused);
  RunSeconds(0.2);
  EXPECT_TRUE(again->erased.empty());
  EXPECT_EQ(again->edgeErases, 0);
  EXPECT_TRUE(again->IsOnStage());
  EXPECT_EQ(_ApplicationModel::ColorCount(BubbleColor::Blue), 1);
  // Level play stops waiting for it all the same.
  ASSERT_EQ(play.removed.size(), 1u);
  EXPECT_EQ(play.removed[0], object);
  EXPECT_EQ(log.Count(Level::Warning, "recycled before its erase ran"), 1);
  again->RecycleBubble();

  // Erase accepted, then the object destroyed.
  MaskBubble* doomed = Make(kColor, 32);
  const engine::Ref<engine::GameObject> gone(doomed->gameObject());
  ASSERT_TRUE(doomed->CheckCanErased(EraseType::Match, 1, 0.0f));
  // The bubble pointer is not used after this. The reference taken before can still be compared
  // and asked whether its object is destroyed.
  engine::Object::Destroy(doomed->gameObject());
  RunSeconds(2.2);
  ASSERT_EQ(play.removed.size(), 2u);
  EXPECT_EQ(play.removed[1], gone);
  EXPECT_TRUE(play.removed[1].IsDestroyed());
  EXPECT_EQ(log.Count(Level::Warning, "destroyed before its erase ran"), 1);

  // A landing flight cut short by recycling neither moves the parked copy nor lands it.
  MaskBubble* flyer = Make(kColor, 256);
  flyer->transform()->SetPosition({0.0f, 0.0f, 0.0f});
  flyer->PlayDropAnim(0, 0.0f);
  int landed = 0;
  flyer->BatLanding({3.0f, 4.0f, 0.0f}, 5.0f, [&landed] { ++landed; });
  // The flight takes about 1.22 s, so it is cut short here. The 1.5 s run after recycling goes
  // past its planned end, where a surviving flight would have moved the bubble and called the
  // landing action.
  RunSeconds(0.3);
  flyer->RecycleBubble();
  const engine::Vector3 parked = flyer->transform()->position();
  RunSeconds(1.5);
  EXPECT_EQ(landed, 0);
  EXPECT_EQ(flyer->transform()->position(), parked);
}

} // namespace
} // namespace Test_Version
