/*
 * Follows the bubble that starts colourless under a mask, takes the colour of a match beside it,
 * and from then on is erased like a colour bubble. CheckEdgeEffect sets type and colour at once,
 * while the mask's change waits for the wave and its return to the pool comes about 1.5 s after
 * that. Much of the testing is about that delay: the bubble can be erased, reused or taken off the
 * stage before it is over, and the mask must still end up back in its pool.
 */
#include "game/board/types/type_coloration_controller.hpp"

#include <gtest/gtest.h>

#include "engine/render/animator.hpp"
#include "tests/game/board/types/color_scene.hpp"

namespace Test_Version {
namespace {

using testing::HandedOut;

class TypeColorationTest : public testing::ColorSceneTest {
 protected:
  _TypeColorationController* MakeClone(engine::Vector3 at = {}) {
    // Red is passed on purpose, so that a set-up which used the given colour would be noticed.
    return Make<_TypeColorationController>("coloration", BubbleType::Coloration, BubbleColor::Red, at);
  }
  static bool Changing(const _TypeColorationController* bubble) {
    // The reference to the mask is dead once the mask has gone back, so it is tested before the
    // animator is read.
    return bubble->colorationMask.IsAlive() &&
           bubble->colorationMask->GetComponent<engine::Animator>()->IsInState(_TypeColorationController::kChangeState);
  }
};

TEST_F(TypeColorationTest, UncoloredItWearsTheMaskAndOnlyAnEffectOrAFallTakesIt) {
  auto* bubble = MakeClone();
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->gameObject()->name(), "coloration");
  EXPECT_EQ(bubble->BubbleColor(), BubbleColor::Null) << "the given colour is ignored";
  ASSERT_TRUE(bubble->colorationMask.IsAlive());
  EXPECT_EQ(bubble->colorationMask->transform()->parent(), bubble->TypeBirthParent());
  EXPECT_FALSE(bubble->markRenderer->enabled());
  EXPECT_TRUE(bubble->checkCanEdgeEffect());
  struct Case {
    EraseType cause;
    bool accepted;
  };
  for (const Case& c : {Case{EraseType::Match, false}, Case{EraseType::Hit, false}, Case{EraseType::Eclipse, false},
                        Case{EraseType::Effect, true}, Case{EraseType::Drop, true}}) {
    EXPECT_EQ(bubble->checkCanErased(c.cause), c.accepted) << static_cast<int>(c.cause);
  }
  // The calls that start an erase must refuse as well, not just the queries above.
  EXPECT_FALSE(bubble->CheckCanErased(EraseType::Match, 0, 0.0f));
  EXPECT_FALSE(bubble->CheckCanErased(EraseType::Eclipse, 0, 0.0f));
}

TEST_F(TypeColorationTest, AMatchNextToItColorsItAtOnceAndTheMaskChangesAndLeavesLater) {
  struct Case {
    BubbleColor match;
    BubbleType becomes;
    const char* sprite;
    bool mark;
  };
  for (const Case& c : {Case{BubbleColor::Yellow, BubbleType::Color, "Sprites/Bubbles/yellow", true},
                        Case{BubbleColor::Red | BubbleColor::Green, BubbleType::Bicolor, "Sprites/Bubbles/red green",
                             false}}) {
    SCOPED_TRACE(c.sprite);
    engine::Audio::recorder().Clear();
    // Leaves the bubble's own new colours as the whole of the board's mask below: 2 for yellow, 1
    // | 8 = 9 for red and green.
    _ApplicationModel::ClearColorBuffer();
    auto* bubble = MakeClone();

    ASSERT_TRUE(bubble->CheckEdgeEffect(2, 0.0f, c.match));
    EXPECT_EQ(bubble->BubbleType(), c.becomes);
    EXPECT_EQ(bubble->BubbleColor(), c.match);
    EXPECT_EQ(Sprite(bubble), c.sprite);
    EXPECT_EQ(bubble->markRenderer->enabled(), c.mark);
    EXPECT_EQ(_ApplicationModel::SurplusColorMask(), static_cast<int>(c.match)) << "now counted on the board";
    EXPECT_FALSE(bubble->checkCanEdgeEffect());
    EXPECT_TRUE(bubble->checkCanErased(EraseType::Match));
    EXPECT_TRUE(bubble->checkCanErased(EraseType::Eclipse));
    EXPECT_FALSE(bubble->checkCanErased(EraseType::Hit));

    RunFrames(4);
    EXPECT_FALSE(Changing(bubble)) << "the change waits for the wave";
    RunSeconds(0.05);
    EXPECT_TRUE(Changing(bubble));
    EXPECT_EQ(Played("clone"), 1);
    // The change began within the last 0.05 s, so a return 1.5 s after it falls between this check
    // and the one 0.15 s later.
    RunSeconds(1.4);
    EXPECT_TRUE(bubble->colorationMask.IsAlive());
    RunSeconds(0.15);
    EXPECT_FALSE(bubble->colorationMask.IsAlive());
    EXPECT_EQ(HandedOut<ColoratioMaskPool>(), 0);
    EXPECT_FALSE(bubble->CheckEdgeEffect(0, 0.0f, BubbleColor::Blue)) << "coloured once, for good";
    bubble->RecycleBubble();
  }
}

TEST_F(TypeColorationTest, UncoloredAnEffectBurstsItWhiteAndSilentAndAFallWithoutABurst) {
  auto* bubble = MakeClone({1.0f, 0.0f, 0.0f});
  ASSERT_TRUE(bubble->CheckCanErased(EraseType::Effect, 0, 0.0f));
  RunFrames(2);
  engine::GameObject* burst = Burst();
  ASSERT_NE(burst, nullptr);
  const engine::Color white = burst->GetComponent<_ColorEraseController>()->eraseRenderer->color();
  // With channels that go up to 1, a sum of 4 means that all four are full: opaque white.
  EXPECT_EQ(white.r + white.g + white.b + white.a, 4.0f);
  EXPECT_EQ(Played("ElementBubble"), 0);
  EXPECT_TRUE(Parked(bubble, "coloration"));
  EXPECT_EQ(HandedOut<ColoratioMaskPool>(), 0) << "the mask goes back with the bubble";
  // Lets the burst go back to its pool, so that the count of zero at the end speaks for the fall
  // alone.
  RunSeconds(1.6);

  auto* falling = MakeClone();
  ASSERT_EQ(falling, bubble);
  falling->PlayDropAnim(0, 0.0f);
  RunSeconds(3.1);
  EXPECT_TRUE(Parked(falling, "coloration"));
  EXPECT_EQ(HandedOut<ColorMatchPool>(), 0);
  EXPECT_EQ(HandedOut<ColoratioMaskPool>(), 0);
}

TEST_F(TypeColorationTest, ColoredItBurstsOrSpiralsLikeAColorBubbleButGoesBackToItsOwnList) {
  for (EraseType cause : {EraseType::Match, EraseType::Eclipse}) {
    SCOPED_TRACE(static_cast<int>(cause));
    engine::Audio::recorder().Clear();
    auto* bubble = MakeClone({2.0f, 0.0f, 0.0f});
    ASSERT_TRUE(bubble->CheckEdgeEffect(0, 0.0f, BubbleColor::Blue));
    // Needed for the Eclipse pass, whose spiral ends here.
    bubble->SetEclipseCenter({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(bubble->CheckCanErased(cause, 0, 0.0f));
    // Long enough for the spiral, yet shorter than the mask's 1.5 s, so the bubble is parked while
    // its mask is still due back. The mask has to return with it.
    RunSeconds(0.6);
    EXPECT_TRUE(Parked(bubble, "coloration"));
    EXPECT_EQ(Played("ElementBubble"), cause == EraseType::Match ? 1 : 0);
    EXPECT_EQ(Played("ElementBlackHole"), cause == EraseType::Eclipse ? 1 : 0);
    EXPECT_EQ(HandedOut<ColoratioMaskPool>(), 0);
    // Lets the burst and the mask's late return run out before the next pass takes the same
    // bubble.
    RunSeconds(1.5);
  }
}

TEST_F(TypeColorationTest, TheMasksLateReturnNeverTakesTheMaskOfTheNextUse) {
  auto* bubble = MakeClone();
  ASSERT_TRUE(bubble->CheckEdgeEffect(0, 0.0f, BubbleColor::Red));
  RunFrames(2);  // the change plays; the mask is due back 1.5 s later
  // Erases the bubble while the first mask's return is still pending, which sets up the overlap
  // under test.
  ASSERT_TRUE(bubble->CheckCanErased(EraseType::Match, 0, 0.0f));
  RunFrames(2);
  ASSERT_TRUE(Parked(bubble, "coloration"));

  auto* again = MakeClone();
  ASSERT_EQ(again, bubble);
  const engine::Ref<engine::GameObject> mask = again->colorationMask;
  ASSERT_TRUE(mask.IsAlive());
  // Passes the moment at which the first use would have returned its mask. If that return acted on
  // whatever mask the bubble wears now, the new one would be gone.
  RunSeconds(2.0);
  EXPECT_TRUE(again->colorationMask == mask.Get());
  EXPECT_TRUE(mask->activeSelf());
  EXPECT_EQ(mask->transform()->parent(), again->TypeBirthParent());
}

TEST_F(TypeColorationTest, AChangeDueAfterTheBubbleLeftTheBoardDoesNothing) {
  auto* bubble = MakeClone();
  ASSERT_TRUE(bubble->CheckEdgeEffect(3, 0.0f, BubbleColor::Green));
  // The wave has not arrived yet, so the change is still waiting when the bubble leaves the stage.
  // Type and colour were already set by the call above.
  bubble->SetIsOnStage(false);
  RunSeconds(2.0);
  EXPECT_EQ(Played("clone"), 0);
  EXPECT_FALSE(Changing(bubble));
  EXPECT_TRUE(bubble->colorationMask.IsAlive()) << "kept until the bubble is recycled";
  // With the change skipped, no timed return follows, so recycling is what brings the mask back.
  bubble->RecycleBubble();
  EXPECT_EQ(HandedOut<ColoratioMaskPool>(), 0);
}

} // namespace
} // namespace Test_Version
