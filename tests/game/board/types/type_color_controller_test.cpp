/*
 * Takes colour-family bubbles through their life on a test board: set-up, random colour draws,
 * erase checks, bursts, the eclipse spiral and falls. Make hands out a pooled copy, and
 * RecycleBubble or a finished erase parks it again, so a later Make can return the same object,
 * which several tests use to look for leftovers. The colour counts and the level's colour mask are
 * shared through _ApplicationModel and reset in SetUp, so loops inside one test recycle their own
 * bubbles. Erases run over time, so their results are checked after RunFrames or RunSeconds has
 * moved the clock on.
 */
#include "game/board/types/type_color_controller.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/sorting_group.hpp"
#include "engine/util/log.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "tests/game/board/types/color_scene.hpp"

namespace Test_Version {
namespace {

using engine::Log::Level;
using testing::HandedOut;

// Compares channel by channel with a small tolerance, so a failure names the channel that differs
// and float rounding does not fail the test.
void ExpectColor(engine::Color actual, engine::Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-6);
  EXPECT_NEAR(actual.g, expected.g, 1e-6);
  EXPECT_NEAR(actual.b, expected.b, 1e-6);
  EXPECT_NEAR(actual.a, expected.a, 1e-6);
}

class TypeColorTest : public testing::ColorSceneTest {};

TEST_F(TypeColorTest, SetUpShowsTheSpriteOfTheColorAndTheMarkOnlyOnAOneColorColorBubble) {
  struct Case {
    const char* name;
    BubbleType type;
    BubbleColor color;
    const char* sprite;
    const char* mark;  // nullptr: no mark shown
  };
  const Case cases[] = {
      {"color", BubbleType::Color, BubbleColor::Red, "Sprites/Bubbles/red", "Sprites/Marks/Red"},
      {"color", BubbleType::Color, BubbleColor::Purple, "Sprites/Bubbles/purple", "Sprites/Marks/Purple"},
      {"bicolor", BubbleType::Bicolor, BubbleColor::Red | BubbleColor::Blue, "Sprites/Bubbles/red blue", nullptr},
      {"bicolor", BubbleType::Bicolor, BubbleColor::Green | BubbleColor::Purple, "Sprites/Bubbles/green purple",
       nullptr},
      {"bicolor", BubbleType::Bicolor, BubbleColor::Yellow, "Sprites/Bubbles/yellow", nullptr},
      // Three colours have no picture of their own.
      {"bicolor", BubbleType::Bicolor, BubbleColor::Red | BubbleColor::Yellow | BubbleColor::Blue, "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    auto* bubble = Make(c.name, c.type, c.color);
    ASSERT_NE(bubble, nullptr);
    // Both pool names give an object called "color": bicolor bubbles share the prefab and the pool
    // list of the one-colour bubbles, so the type has to be set anew at each set-up.
    EXPECT_EQ(bubble->gameObject()->name(), "color");
    EXPECT_EQ(bubble->BubbleType(), c.type);
    EXPECT_EQ(bubble->BubbleColor(), c.color);
    EXPECT_EQ(Sprite(bubble), c.sprite);
    EXPECT_EQ(bubble->SelfSortingGroup()->sortingOrder(), 1);
    ASSERT_TRUE(bubble->markRenderer.IsAlive());
    // The mark depends on the type as well as the colour: the bicolor case with just Yellow has a
    // one-colour picture and still shows no mark.
    EXPECT_EQ(bubble->markRenderer->enabled(), c.mark != nullptr);
    if (c.mark != nullptr) {
      EXPECT_EQ(bubble->markRenderer->sprite(), c.mark);
    }
    // Under the type parent, as the board draws it.
    EXPECT_EQ(bubble->SelfRenderer()->transform()->parent()->parent(), bubble->TypeBirthParent());
    // Parks the copy so that the next case can reuse it. A mark or picture left over from the case
    // before would then show up in the checks above.
    bubble->RecycleBubble();
  }
}

TEST_F(TypeColorTest, EveryOneAndTwoColorValueHasItsSpriteNameLowerColorFirst) {
  int named = 0;
  // The five colours are the bits 1 to 16, so 0 to 31 covers each combination of them, including
  // none (0) and all five (31).
  for (int value = 0; value <= 31; ++value) {
    const std::string name = _TypeColorController::SpriteName(static_cast<BubbleColor>(value));
    const int colors = _ApplicationModel::GetMaskElemCnt(value);
    EXPECT_EQ(!name.empty(), colors == 1 || colors == 2) << value;
    named += name.empty() ? 0 : 1;
  }
  // Five single colours plus ten pairs, 5 * 4 / 2, make 15.
  EXPECT_EQ(named, 15);
  // The operands are given in reverse here, yet the name follows the bit order: yellow is 2 and
  // blue is 4, so yellow comes first. 32 is the first bit past purple and has no name.
  EXPECT_EQ(_TypeColorController::SpriteName(BubbleColor::Blue | BubbleColor::Yellow), "yellow blue");
  EXPECT_EQ(_TypeColorController::SpriteName(BubbleColor::Purple | BubbleColor::Red), "red purple");
  EXPECT_EQ(_TypeColorController::SpriteName(static_cast<BubbleColor>(32)), "");
}

TEST_F(TypeColorTest, ARandomBubbleWaitsWithoutAMarkAndShowsItAfterItsDraw) {
  // This bubble stays on the board, so once the red one is recycled blue is the one colour left to
  // draw. That makes the random draw below predictable.
  Make("color", BubbleType::Color, BubbleColor::Blue, {3.0f, 0.0f, 0.0f});
  // A copy that was red before keeps that picture while it waits, never the mark.
  auto* first = Make("color", BubbleType::Color, BubbleColor::Red);
  first->RecycleBubble();
  EXPECT_EQ(Sprite(first), "Sprites/Bubbles/red") << "setting Null keeps the picture";

  auto* random = Make("rand color", BubbleType::RandColor, BubbleColor::Green);
  // The same object comes back from the pool, which is what lets the test see the old red picture.
  // The Green passed in is dropped: a waiting random bubble has the colour Null until its draw.
  ASSERT_EQ(random, first);
  EXPECT_EQ(random->BubbleType(), BubbleType::RandColor);
  EXPECT_EQ(random->BubbleColor(), BubbleColor::Null);
  EXPECT_FALSE(random->markRenderer->enabled());

  random->SetRandColor();
  EXPECT_EQ(random->BubbleType(), BubbleType::Color);
  EXPECT_EQ(random->BubbleColor(), BubbleColor::Blue);
  EXPECT_EQ(Sprite(random), "Sprites/Bubbles/blue");
  EXPECT_TRUE(random->markRenderer->enabled());
  EXPECT_EQ(random->markRenderer->sprite(), "Sprites/Marks/Blue");
  // One from the blue bubble placed first and one from the draw: 1 + 1 = 2.
  EXPECT_EQ(_ApplicationModel::ColorCount(BubbleColor::Blue), 2) << "the drawn colour is on the board";

  auto* bicolor = Make("rand bicolor", BubbleType::RandBicolor, BubbleColor::Null);
  bicolor->SetRandBicolor();
  EXPECT_EQ(bicolor->BubbleType(), BubbleType::Bicolor);
  EXPECT_EQ(bicolor->BubbleColor(), BubbleColor::Blue) << "one colour left: that one, as a bicolor";
  EXPECT_EQ(Sprite(bicolor), "Sprites/Bubbles/blue");
  EXPECT_FALSE(bicolor->markRenderer->enabled());
}

TEST_F(TypeColorTest, DrawsTakeTheColorsLeftOnTheBoardAndTheLevelsWhenNoneAreLeft) {
  // The level's colours and the colours on the board have no bit in common, so a drawn colour
  // tells which of the two sources it came from.
  _ApplicationModel::SetColorMaskThisGame(BubbleColor::Red | BubbleColor::Blue | BubbleColor::Green);
  Make("color", BubbleType::Color, BubbleColor::Yellow);
  Make("color", BubbleType::Color, BubbleColor::Purple);
  const auto left = static_cast<int>(BubbleColor::Yellow | BubbleColor::Purple);
  for (int i = 0; i < 20; ++i) {
    // Made off the stage, so its draw does not add to the board's colours. This matters in the
    // second loop: if the first draw were counted, SetRandBicolor would find one colour left
    // instead of falling back to the level's three.
    auto* bubble = Make("rand color", BubbleType::RandColor, BubbleColor::Null, {}, false);
    bubble->SetRandColor();
    const int drawn = static_cast<int>(bubble->BubbleColor());
    EXPECT_TRUE(drawn == static_cast<int>(BubbleColor::Yellow) || drawn == static_cast<int>(BubbleColor::Purple))
        << drawn;
    bubble->SetRandBicolor();
    EXPECT_EQ(static_cast<int>(bubble->BubbleColor()), left) << "two left: both";
    bubble->RecycleBubble();
  }

  // Nothing left on the board: the level's colours, so the bubble can still be matched.
  _ApplicationModel::ClearColorBuffer();
  std::set<int> seen;
  // With three equally likely colours, the chance that 40 draws miss one of them is about 3 *
  // (2/3)^40, or 3 in 10 million, so the exact set expected below is not left to luck.
  for (int i = 0; i < 40; ++i) {
    auto* bubble = Make("rand color", BubbleType::RandColor, BubbleColor::Null, {}, false);
    bubble->SetRandColor();
    seen.insert(static_cast<int>(bubble->BubbleColor()));
    bubble->SetRandBicolor();
    EXPECT_EQ(_ApplicationModel::GetMaskElemCnt(static_cast<int>(bubble->BubbleColor())), 2);
    // Clears the level's bits from the drawn value; a bit that remains would be a colour the level
    // does not have.
    EXPECT_EQ(static_cast<int>(bubble->BubbleColor()) & ~static_cast<int>(_ApplicationModel::ColorMaskThisGame()), 0);
    bubble->RecycleBubble();
  }
  // Red is 1, blue is 4 and green is 8.
  EXPECT_EQ(seen, (std::set<int>{1, 4, 8}));
}

TEST_F(TypeColorTest, AFixedSourceGivesABoardOfRandomBubblesAllOfTheLevelsColors) {
  _ApplicationModel::SetColorMaskThisGame(BubbleColor::Red | BubbleColor::Yellow | BubbleColor::Blue);
  struct Case {
    bool fixed;
    std::size_t colors;
  };
  // Drawn one after the other from the live buffer, the first colour drawn is all that is
  // left for the rest.
  for (const Case& c : {Case{true, 3}, Case{false, 1}}) {
    SCOPED_TRACE(c.fixed);
    _ApplicationModel::ClearColorBuffer();
    std::vector<_TypeColorController*> board;
    // The whole board is made before the first draw. While the bubbles wait they are Null and
    // count for no colour, so the source mask fixed next is the level's three colours.
    for (int i = 0; i < 40; ++i) board.push_back(Make("rand color", BubbleType::RandColor, BubbleColor::Null));
    // Must come before the first SetRandColor. Without it, a first draw of red puts red on the
    // board, and the second draw then finds red as the one colour left, and so on for all 40.
    if (c.fixed) _TypeColorController::FixRandDrawMask();
    std::set<int> seen;
    for (auto* bubble : board) {
      bubble->SetRandColor();
      seen.insert(static_cast<int>(bubble->BubbleColor()));
    }
    // The fixed mask is shared by all bubbles, so it is released before the next case, which needs
    // the live source.
    _TypeColorController::ReleaseRandDrawMask();
    EXPECT_EQ(seen.size(), c.colors);
    EXPECT_EQ(seen.count(0), 0u);
    EXPECT_EQ(_ApplicationModel::ColorCount(BubbleColor::Red) + _ApplicationModel::ColorCount(BubbleColor::Yellow) +
                  _ApplicationModel::ColorCount(BubbleColor::Blue),
              40)
        << "every drawn colour is counted on the board";
    for (auto* bubble : board) bubble->RecycleBubble();
  }
  EXPECT_EQ(_TypeColorController::RandDrawMask(), static_cast<int>(_ApplicationModel::ColorMaskThisGame()))
      << "released: the live source again";
}

TEST_F(TypeColorTest, WithNoColorAnywhereTheTypeStillChangesAndTheColorStaysNull) {
  engine::Log::Capture log;
  engine::Log::SetStderrEnabled(false);
  // SetUp left the level's mask Null and the colour buffer empty, so neither source has a colour
  // to give.
  auto* bubble = Make("rand bicolor", BubbleType::RandBicolor, BubbleColor::Null);
  const std::string before = Sprite(bubble);
  bubble->SetRandBicolor();
  EXPECT_EQ(bubble->BubbleType(), BubbleType::Bicolor);
  bubble->SetRandColor();
  EXPECT_EQ(bubble->BubbleType(), BubbleType::Color);
  EXPECT_EQ(bubble->BubbleColor(), BubbleColor::Null);
  EXPECT_EQ(Sprite(bubble), before);
  EXPECT_FALSE(bubble->markRenderer->enabled());
  // One warning for each of the two draws that found no colour.
  EXPECT_EQ(log.Count(Level::Warning), 2);
}

TEST_F(TypeColorTest, TheEraseMaskTakesMatchEffectDropAndEclipseButNeverAHit) {
  auto* bubble = Make("color", BubbleType::Color, BubbleColor::Red);
  struct Case {
    EraseType cause;
    bool accepted;
  };
  for (const Case& c : {Case{EraseType::Match, true}, Case{EraseType::Hit, false}, Case{EraseType::Effect, true},
                        Case{EraseType::Drop, true}, Case{EraseType::Eclipse, true},
                        Case{EraseType::MatchEdge, false}}) {
    // This call just asks whether the cause is accepted, so one bubble can serve all the cases
    // without being erased.
    EXPECT_EQ(bubble->checkCanErased(c.cause), c.accepted) << static_cast<int>(c.cause);
  }
  EXPECT_FALSE(bubble->CheckCanErased(EraseType::Hit, 0, 0.0f));
  EXPECT_FALSE(bubble->checkCanEdgeEffect());
  // Gives a wrongly started erase the time to run before the bubble is checked.
  RunFrames(2);
  EXPECT_TRUE(bubble->gameObject()->activeSelf()) << "a hit leaves it on the board";
}

TEST_F(TypeColorTest, ABurstTakesTheMatchedColorOrGreyAndGoesBackToItsPool) {
  struct Case {
    EraseType cause;
    BubbleColor matched;  // Null: no match set the clear colour
    engine::Color burst;
  };
  const BubbleColor redBlue = BubbleColor::Red | BubbleColor::Blue;
  const Case cases[] = {
      {EraseType::Match, BubbleColor::Red, _BubbleConstants::ColorRed},
      {EraseType::Match, BubbleColor::Blue | BubbleColor::Green, _BubbleConstants::ColorBlue},
      {EraseType::Effect, BubbleColor::Null, {0.5f, 0.5f, 0.5f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.matched));
    engine::Audio::recorder().Clear();
    auto* bubble = Make("bicolor", BubbleType::Bicolor, redBlue, {1.0f, 2.0f, 0.0f});
    if (c.matched != BubbleColor::Null) {
      // More than a query: HasColor also stores the matched colour for the burst, so it must come
      // before the erase. The Effect case skips it and gets grey.
      ASSERT_TRUE(bubble->HasColor(c.matched));
    }
    ASSERT_TRUE(bubble->CheckCanErased(c.cause, 2, 0.0f));
    RunFrames(4);
    EXPECT_EQ(Burst(), nullptr) << "not before the wave reaches it";
    RunSeconds(0.05);
    engine::GameObject* burst = Burst();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform()->parent(), nullptr);
    EXPECT_NEAR(burst->transform()->position().x, 1.0f, 1e-5);
    EXPECT_NEAR(burst->transform()->position().y, 2.0f, 1e-5);
    auto* erase = burst->GetComponent<_ColorEraseController>();
    ExpectColor(erase->eraseRenderer->color(), c.burst);
    ExpectColor(erase->eraseParticle->startColor(), c.burst);
    EXPECT_EQ(Played("ElementBubble"), 1);
    EXPECT_TRUE(Parked(bubble, "color")) << "recycled at once";
    EXPECT_EQ(_ApplicationModel::SurplusColorCnt(), 0);
    EXPECT_EQ(play.removed.size(), 1u);
    // The recorder is kept for the whole test, so it is emptied for the next case to count its own
    // removal as one.
    play.removed.clear();

    // The burst appeared within the last 0.05 s. Still out after 1.4 s more and gone after another
    // 0.15 s, it lasts between about 1.4 s and 1.6 s.
    RunSeconds(1.4);
    EXPECT_NE(Burst(), nullptr);
    RunSeconds(0.15);
    EXPECT_EQ(Burst(), nullptr);
    EXPECT_EQ(burst->transform()->parent(), ColorMatchPool::Instance()->transform());
  }
  EXPECT_EQ(ColorMatchPool::Instance()->poolSet.size(), 2u) << "one burst at a time reuses the pool's copies";
}

TEST_F(TypeColorTest, TheEclipseSpiralEndsSmallOnTheCentreAndBackInTheColorList) {
  auto* bubble = Make("color", BubbleType::Color, BubbleColor::Green, {2.0f, -1.0f, 0.0f});
  const engine::Vector3 centre{0.0f, 0.7f, 0.0f};
  // The spiral ends on this point, so it is set before the erase starts.
  bubble->SetEclipseCenter(centre);
  int erased = 0;
  bubble->onEraseCallback.Add([&erased] { ++erased; });
  ASSERT_TRUE(bubble->CheckCanErased(EraseType::Eclipse, 0, 0.0f));

  RunFrames(2);
  EXPECT_EQ(Played("ElementBlackHole"), 1);
  EXPECT_EQ(bubble->SelfSortingGroup()->sortingOrder(), 7);
  EXPECT_EQ(bubble->StateSortingGroup()->sortingOrder(), 10);
  EXPECT_EQ(_ApplicationModel::SurplusColorCnt(), 0) << "the colour left the board when the erase ran";

  RunSeconds(0.25);
  ASSERT_TRUE(bubble->gameObject()->activeSelf());
  // Halfway through, the scale lies between its start of 1 and its end of 0.2, which shows a
  // gradual change and not a jump.
  const float scale = bubble->transform()->localScale().x;
  EXPECT_GT(scale, 0.2f);
  EXPECT_LT(scale, 1.0f);

  RunSeconds(0.3);
  EXPECT_TRUE(Parked(bubble, "color"));
  const engine::Vector3 end = bubble->transform()->position();
  EXPECT_NEAR(end.x, centre.x, 1e-4);
  EXPECT_NEAR(end.y, centre.y, 1e-4);
  EXPECT_NEAR(bubble->transform()->localScale().x, 0.2f, 1e-5);
  // An eclipse takes the bubble off the board without running the erase callback, though the
  // removal is still reported to play once.
  EXPECT_EQ(erased, 0);
  EXPECT_EQ(Played("ElementBubble"), 0);
  EXPECT_EQ(HandedOut<ColorMatchPool>(), 0) << "no burst";
  EXPECT_EQ(play.removed.size(), 1u);

  // Handed out again, it is whole and on its own: nothing of the spiral is left on it.
  auto* again = Make("color", BubbleType::Color, BubbleColor::Red, {4.0f, 0.0f, 0.0f});
  ASSERT_EQ(again, bubble);
  // Longer than a whole spiral, so a movement still running from the last use would shift or
  // shrink the bubble by now. The exact comparisons hold because nothing touches it.
  RunSeconds(0.6);
  EXPECT_EQ(again->transform()->localScale().x, 1.0f);
  EXPECT_EQ(again->transform()->localPosition().x, 4.0f);
}

TEST_F(TypeColorTest, ABubbleRecycledMidSpiralIsNotMovedAnyMore) {
  auto* bubble = Make("color", BubbleType::Color, BubbleColor::Green, {2.0f, 0.0f, 0.0f});
  bubble->SetEclipseCenter({0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(bubble->CheckCanErased(EraseType::Eclipse, 0, 0.0f));
  RunSeconds(0.2);
  bubble->RecycleBubble();
  const engine::Vector3 parked = bubble->transform()->position();
  // Together with the 0.2 s before, this passes the time at which the spiral would have ended.
  RunSeconds(0.5);
  EXPECT_TRUE(Parked(bubble, "color"));
  EXPECT_EQ(bubble->transform()->position().x, parked.x);
  EXPECT_EQ(bubble->transform()->position().y, parked.y);
}

TEST_F(TypeColorTest, AFallTakesTheColorOffAtOnceAndParksTheBubbleWithoutABurst) {
  auto* bubble = Make("color", BubbleType::Color, BubbleColor::Yellow);
  bubble->PlayDropAnim(0, 0.0f);
  // No frame has run yet: the colour is off the board as soon as the fall starts, so a draw made
  // during the fall cannot pick it.
  EXPECT_EQ(_ApplicationModel::SurplusColorCnt(), 0);
  RunSeconds(3.1);
  EXPECT_TRUE(Parked(bubble, "color"));
  EXPECT_EQ(Played("ElementBubble"), 0);
  EXPECT_EQ(HandedOut<ColorMatchPool>(), 0);
}

} // namespace
} // namespace Test_Version
