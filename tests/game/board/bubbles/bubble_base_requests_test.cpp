/*
 * Checks how a bubble answers erase, hit, drop and edge requests, depending on the cause, the
 * states it carries and what its type allows. MaskBubble turns the type's part into a plain bit
 * mask and records each erase, so a table of cases can cover many types. The answer and the new
 * state mask come at once, while the erase and the overlay changes follow later, so the tests run
 * time forward before they read those.
 */
#include "game/board/bubbles/bubble_base_controller.hpp"

#include <gtest/gtest.h>

#include "tests/game/board/bubbles/mask_bubble.hpp"

namespace Test_Version {
namespace {

using testing::HandedOut;
using testing::MaskBubble;

// Erase masks of the type families.
constexpr int kColor = 29;   // Match, Effect, Drop, Eclipse
// Each cause is a bit: Drop is 8, Effect 4 and Hit 2. 12 is 8 + 4, so a type with this mask
// refuses a match but can be erased by an effect.
constexpr int kStone = 12;    // Effect, Drop
constexpr int kDiamond = 8;   // Drop
constexpr int kSpecial = 14;  // Hit, Effect, Drop

using RequestsTest = testing::BubbleProtocolTest;

TEST_F(RequestsTest, EraseRequestsDecideFromCauseStatesAndType) {
  struct Case {
    int type;
    int mask;
    EraseType cause;
    bool answer;
    int maskAfter;
  };
  // Some states go along with an erase and some use up the request. On a match, 32, 256 and 1024
  // go with the bubble; 512 or 8192 breaks instead of it, and 4096 steps down to 8192; 64, 128, 8
  // and 2048 block it and stay. An effect breaks those blockers too, even on kDiamond, which
  // itself refuses: mask 64 becomes 0 and the answer is still false. Drop is refused as a cause
  // here although kColor's mask holds it.
  const Case cases[] = {
      {kColor, 0, EraseType::Match, true, 0},
      {kStone, 0, EraseType::Match, false, 0},
      {kColor, 32, EraseType::Match, true, 0},
      {kColor, 256, EraseType::Match, true, 0},
      {kColor, 1024, EraseType::Match, true, 0},
      {kColor, 1056, EraseType::Match, true, 0},
      {kColor, 1280, EraseType::Match, true, 0},
      {kStone, 32, EraseType::Match, false, 32},
      {kColor, 512, EraseType::Match, false, 0},
      {kColor, 8192, EraseType::Match, false, 0},
      {kColor, 4096, EraseType::Match, false, 8192},
      {kColor, 64, EraseType::Match, false, 64},
      {kColor, 96, EraseType::Match, false, 96},
      {kColor, 128, EraseType::Match, false, 128},
      {kColor, 8, EraseType::Match, false, 8},
      {kColor, 2048, EraseType::Match, false, 2048},
      {kColor, 544, EraseType::Match, false, 544},
      {kSpecial, 0, EraseType::Hit, true, 0},
      {kColor, 0, EraseType::Hit, false, 0},
      {kSpecial, 32, EraseType::Hit, true, 0},
      {kSpecial, 1280, EraseType::Hit, true, 0},
      {kColor, 32, EraseType::Hit, false, 32},
      {kSpecial, 512, EraseType::Hit, false, 512},
      {kSpecial, 8192, EraseType::Hit, false, 8192},
      {kSpecial, 4096, EraseType::Hit, false, 4096},
      {kSpecial, 64, EraseType::Hit, false, 64},
      {kColor, 0, EraseType::Effect, true, 0},
      {kDiamond, 0, EraseType::Effect, false, 0},
      {kColor, 4096, EraseType::Effect, false, 8192},
      {kColor, 8192, EraseType::Effect, false, 0},
      {kColor, 96, EraseType::Effect, true, 0},
      {kDiamond, 64, EraseType::Effect, false, 0},
      {kColor, 128, EraseType::Effect, true, 0},
      {kColor, 8, EraseType::Effect, true, 0},
      {kStone, 2048, EraseType::Effect, true, 0},
      {kStone, 576, EraseType::Effect, true, 0},
      {kColor, 0, EraseType::Eclipse, true, 0},
      {kStone, 0, EraseType::Eclipse, false, 0},
      {kColor, 32, EraseType::Eclipse, false, 32},
      {kDiamond, 64, EraseType::Thorough, true, 0},
      {kDiamond, 8192, EraseType::Thorough, true, 0},
      {kDiamond, 1280, EraseType::Thorough, true, 0},
      {kColor, 0, EraseType::Drop, false, 0},
      {kColor, 32, EraseType::MatchEdge, false, 32},
      {kColor, 0, EraseType::Null, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " mask " << c.mask << " cause "
                                      << static_cast<int>(c.cause));
    MaskBubble* bubble = Make(c.type, c.mask);
    ASSERT_EQ(static_cast<int>(bubble->StateMask()), c.mask);
    bubble->ShowPreviewHint();
    EXPECT_EQ(bubble->CheckCanErased(c.cause, 1, 0.0f), c.answer);
    EXPECT_EQ(static_cast<int>(bubble->StateMask()), c.maskAfter);
    EXPECT_FALSE(bubble->PreviewHint()->activeSelf());
    // The answer true and a scheduled erase go together; nothing is erased in the call itself.
    EXPECT_TRUE(bubble->erased.empty());
    RunSeconds(0.1);
    const std::vector<EraseType> expected = c.answer ? std::vector<EraseType>{c.cause} : std::vector<EraseType>{};
    EXPECT_EQ(bubble->erased, expected);
    if (!c.answer) bubble->RecycleBubble();
    RunSeconds(2.1);  // every break and its effect over
  }
}

TEST_F(RequestsTest, LayeredStatesNeedOneRequestEach) {
  for (EraseType cause : {EraseType::Match, EraseType::Effect}) {
    SCOPED_TRACE(static_cast<int>(cause));
    MaskBubble* bubble = Make(kColor, 4096);
    // Each request takes off one layer: 4096 becomes 8192, 8192 becomes 0, and only the third
    // finds a bare bubble and is answered with true.
    const bool answers[] = {false, false, true};
    const int masks[] = {8192, 0, 0};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(bubble->CheckCanErased(cause, 0, 0.0f), answers[i]) << "request " << i;
      EXPECT_EQ(static_cast<int>(bubble->StateMask()), masks[i]);
      RunFrames(2);
    }
    EXPECT_EQ(bubble->erased.size(), 1u);
    // The vine overlay stayed through the first peel and went back with the second.
    EXPECT_FALSE(bubble->vineState.IsAlive());
    RunSeconds(2.1);
    EXPECT_EQ(testing::AllHandedOut(), 0);
  }
}

TEST_F(RequestsTest, AStateTakenAlongBreaksInTheSameFrameAsTheErase) {
  MaskBubble* bubble = Make(kColor, 32);
  ASSERT_EQ(HandedOut<CobwebStatePool>(), 1);
  // The times fit 0.05 s for each unit of the second argument plus the third: 2 * 0.05 + 0.08 =
  // 0.18 s. At 0.17 s nothing may have changed, and one frame later both the erase and the swap of
  // overlay for effect must be there.
  ASSERT_TRUE(bubble->CheckCanErased(EraseType::Match, 2, 0.08f));
  RunSeconds(0.17);
  EXPECT_TRUE(bubble->erased.empty());
  EXPECT_EQ(HandedOut<CobwebStatePool>(), 1);
  RunFrames(1);
  EXPECT_EQ(bubble->erased.size(), 1u);
  EXPECT_EQ(HandedOut<CobwebStatePool>(), 0);
  EXPECT_EQ(HandedOut<CobwebMatchPool>(), 1);
}

TEST_F(RequestsTest, HitEdgeAndDropQuestions) {
  struct Case {
    int mask;
    bool hit;
  };
  // Among these masks only those with 64 or 512 stop a hit. kColor has no Hit bit and still
  // answers true, so this question is separate from an erase request with cause Hit.
  for (const Case& c : {Case{0, true}, Case{32, true}, Case{1024, true}, Case{256, true}, Case{64, false},
                        Case{96, false}, Case{512, false}, Case{544, false}, Case{8192, true}}) {
    SCOPED_TRACE(c.mask);
    MaskBubble* bubble = Make(kColor, c.mask);
    EXPECT_EQ(bubble->CheckCanHit(), c.hit);
    // Every type's mask holds Drop: a cut-off bubble always falls.
    for (int type : {kColor, 13, kStone, kDiamond, kSpecial}) {
      bubble->eraseMask = type;
      EXPECT_TRUE(bubble->CheckCanDrop());
    }
    EXPECT_EQ(static_cast<int>(bubble->StateMask()), c.mask);
    bubble->RecycleBubble();
  }
}

TEST_F(RequestsTest, EdgeEffectThawsFreezeOrLetsTheTypeReact) {
  struct Case {
    int mask;
    bool edgeType;
    bool answer;
    int maskAfter;
  };
  // State 64 uses up the edge effect: it leaves the mask, as in 96 - 64 = 32, and the answer is
  // false even when the type would react. Without it the type's own answer decides and the other
  // states stay.
  const Case cases[] = {
      {64, true, false, 0},      {96, false, false, 32},   {320, false, false, 256}, {576, true, false, 512},
      {1088, false, false, 1024}, {0, true, true, 0},      {32, true, true, 32},     {0, false, false, 0},
      {128, false, false, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    MaskBubble* bubble = Make(kColor, c.mask);
    bubble->edgeEffect = c.edgeType;
    EXPECT_EQ(bubble->CheckEdgeEffect(2, 0.0f, BubbleColor::Red), c.answer);
    EXPECT_EQ(static_cast<int>(bubble->StateMask()), c.maskAfter);
    const bool thaws = (c.mask & 64) != 0;
    // The mask has lost 64 already, but the overlay stays out until the delay of about 0.1 s is
    // over, when the effect takes its place.
    EXPECT_EQ(HandedOut<FreezeStatePool>(), thaws ? 1 : 0);
    RunSeconds(0.09);
    EXPECT_EQ(bubble->edgeErases, 0);
    RunSeconds(0.03);
    EXPECT_EQ(bubble->edgeErases, c.answer ? 1 : 0);
    EXPECT_EQ(HandedOut<FreezeStatePool>(), 0);
    EXPECT_EQ(HandedOut<FreezeMatchPool>(), thaws ? 1 : 0);
    EXPECT_TRUE(bubble->erased.empty());
    bubble->RecycleBubble();
    RunSeconds(2.1);
  }
}

} // namespace
} // namespace Test_Version
