/*
 * Each test puts a stone or a diamond on the test board, asks for an erase or a fall, runs
 * simulated time and then checks the answer, the state mask, the pool, the burst and the sound.
 * MakePlain places the bubble. CheckCanErased answers at once but takes the bubble away later, so
 * time must run before Parked can confirm that it went back to its pool. Pools, recorded sounds
 * and the removed list are shared by the rounds of a loop, so a round has to return its bubble and
 * let its burst end before the next one starts.
 */
#include "game/board/types/type_diamond_controller.hpp"
#include "game/board/types/type_stone_controller.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/util/random.hpp"
#include "tests/game/board/types/color_scene.hpp"

namespace Test_Version {
namespace {

using testing::HandedOut;

// Type numbers that MakePlain casts to BubbleType. The tables below use them too, so they must
// stay equal to the enum's values for these two types.
constexpr int kStone = 5;
constexpr int kDiamond = 27;

class StoneDiamondTest : public testing::ColorSceneTest {
 protected:
  // The base scene is set up before the overlay pools are added to it. Bubbles placed with a state
  // mask take overlays from those pools, as the CobwebStatePool check in the fall test shows.
  void SetUp() override {
    ColorSceneTest::SetUp();
    testing::PlaceOverlayTestPools();
  }

  // One word serves as the pool key, the end of the sprite path and, for the stone, the sound
  // name. Any type other than kStone gives "diamond", so pass just these two.
  static const char* Key(int type) { return type == kStone ? "stone" : "diamond"; }

  // A stone or a diamond on the board at (x, 0) with the states of mask (not reversed).
  _BubbleBaseController* MakePlain(int type, int stateMask = 0, float x = 0.0f) {
    // Level files give these types a colour too; they have none.
    return Place(Key(type), static_cast<BubbleType>(type), BubbleColor::Red, stateMask, {x, 0.0f, 0.0f}, 2, 3);
  }
};

// The board's erase decisions, with the two types' own controllers: what each cause does to a
// stone and a diamond, bare and under the states that change the answer.
TEST_F(StoneDiamondTest, EraseRequestsDecideFromCauseStatesAndType) {
  // answer is what CheckCanErased returns, and maskAfter is the mask right after that call, before
  // any time has run.
  struct Case {
    int type;
    int mask;
    EraseType cause;
    bool answer;
    int maskAfter;
  };
  // A refused request can still change the states. A stone with 512 refuses a match but loses the
  // state, and 4096 hit by an effect turns into 8192 and stays. With 576, which is 512 + 64, one
  // effect clears both and breaks the stone. The diamond rows say yes to Thorough alone, even with
  // 1280, which is 1024 + 256.
  const Case cases[] = {
      {kStone, 0, EraseType::Match, false, 0},       {kStone, 32, EraseType::Match, false, 32},
      {kStone, 1024, EraseType::Match, false, 1024}, {kStone, 512, EraseType::Match, false, 0},
      {kStone, 0, EraseType::Hit, false, 0},         {kStone, 256, EraseType::Hit, false, 256},
      {kStone, 0, EraseType::Effect, true, 0},       {kStone, 64, EraseType::Effect, true, 0},
      {kStone, 2048, EraseType::Effect, true, 0},    {kStone, 576, EraseType::Effect, true, 0},
      {kStone, 8192, EraseType::Effect, false, 0},   {kStone, 4096, EraseType::Effect, false, 8192},
      {kStone, 0, EraseType::Eclipse, false, 0},     {kStone, 0, EraseType::MatchEdge, false, 0},
      {kStone, 0, EraseType::Drop, false, 0},        {kStone, 128, EraseType::Thorough, true, 0},
      {kDiamond, 0, EraseType::Match, false, 0},     {kDiamond, 32, EraseType::Match, false, 32},
      {kDiamond, 0, EraseType::Hit, false, 0},       {kDiamond, 1024, EraseType::Hit, false, 1024},
      {kDiamond, 0, EraseType::Effect, false, 0},    {kDiamond, 64, EraseType::Effect, false, 0},
      {kDiamond, 2048, EraseType::Effect, false, 0}, {kDiamond, 0, EraseType::Eclipse, false, 0},
      {kDiamond, 0, EraseType::Drop, false, 0},      {kDiamond, 0, EraseType::Thorough, true, 0},
      {kDiamond, 8192, EraseType::Thorough, true, 0}, {kDiamond, 1280, EraseType::Thorough, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << Key(c.type) << " mask " << c.mask << " cause " << static_cast<int>(c.cause));
    engine::Audio::recorder().Clear();
    _BubbleBaseController* bubble = MakePlain(c.type, c.mask);
    ASSERT_NE(bubble, nullptr);
    // Confirms the starting mask, so that a difference seen after the request comes from the
    // request.
    ASSERT_EQ(static_cast<int>(bubble->StateMask()), c.mask);
    EXPECT_EQ(bubble->CheckCanErased(c.cause, 1, 0.0f), c.answer);
    EXPECT_EQ(static_cast<int>(bubble->StateMask()), c.maskAfter);
    // The erase is asked for with a delay of one step, and 0.1 seconds covers it: the burst test
    // below sees two steps end between 0.09 and 0.12 seconds.
    RunSeconds(0.1);
    EXPECT_EQ(Parked(bubble, Key(c.type)), c.answer);
    EXPECT_EQ(play.removed.size(), c.answer ? 1u : 0u);
    // Only an effect (or the thorough erase) breaking a stone bursts grey and sounds.
    const bool burst = c.answer && c.type == kStone;
    EXPECT_EQ(HandedOut<ColorMatchPool>(), burst ? 1 : 0);
    EXPECT_EQ(Played("stone"), burst ? 1 : 0);
    EXPECT_EQ(Played("ElementBubble"), 0);
    // A refused bubble is still on the board and has to be returned by hand. An accepted one has
    // parked itself by now.
    if (!c.answer) bubble->RecycleBubble();
    play.removed.clear();
    RunSeconds(2.1);  // every break and burst over
    EXPECT_EQ(HandedOut<ColorMatchPool>(), 0);
  }
}

// The set-up passes Red, yet the bubble must report Null and add nothing to the board's surplus
// colours; otherwise a match could count or find it.
TEST_F(StoneDiamondTest, NeitherHasAColorForAMatchToFind) {
  for (int type : {kStone, kDiamond}) {
    SCOPED_TRACE(Key(type));
    _BubbleBaseController* bubble = MakePlain(type);
    EXPECT_EQ(bubble->BubbleType(), static_cast<BubbleType>(type));
    EXPECT_EQ(bubble->BubbleColor(), BubbleColor::Null) << "the colour given in set-up is ignored";
    // All holds every colour bit, so a false answer here rules out each single colour as well.
    EXPECT_FALSE(bubble->HasColor(BubbleColor::All));
    EXPECT_EQ(_ApplicationModel::SurplusColorMask(), 0) << "nothing counted on the board";
    EXPECT_EQ(Sprite(bubble), std::string("Sprites/Bubbles/") + Key(type));
    EXPECT_EQ(bubble->SelfRenderer()->transform()->parent()->parent(), bubble->TypeBirthParent());
    EXPECT_TRUE(bubble->CheckCanDrop());
    bubble->RecycleBubble();
  }
}

// Follows one effect over time: the stone waits out the delay, parks, and leaves behind a burst
// that lives on by itself. The x of 1.5 is off the origin so that a burst left at a default
// position would fail the check.
TEST_F(StoneDiamondTest, TheStoneBurstsGreyWhereItStoodAndIsParkedAtOnce) {
  _BubbleBaseController* stone = MakePlain(kStone, 0, 1.5f);
  ASSERT_TRUE(stone->CheckCanErased(EraseType::Effect, 2, 0.0f));
  RunSeconds(0.09);
  EXPECT_TRUE(stone->IsOnStage()) << "the effect's wave reaches it two steps later";
  EXPECT_EQ(Burst(), nullptr);
  // 0.12 seconds have now passed since the request, so the two-step delay is over.
  RunSeconds(0.03);
  EXPECT_TRUE(Parked(stone, "stone"));
  engine::GameObject* burst = Burst();
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->transform()->position(), (engine::Vector3{1.5f, 0.0f, 0.0f}));
  const engine::Color grey = burst->GetComponent<_ColorEraseController>()->eraseRenderer->color();
  EXPECT_FLOAT_EQ(grey.r, 0.5f);
  EXPECT_FLOAT_EQ(grey.g, 0.5f);
  EXPECT_FLOAT_EQ(grey.b, 0.5f);
  EXPECT_FLOAT_EQ(grey.a, 1.0f);
  // The clock now stands at 1.57 seconds and the burst is still out; 0.1 seconds later it must be
  // back in its pool.
  RunSeconds(1.45);
  EXPECT_EQ(Burst(), burst) << "the burst plays on after the stone has gone";
  RunSeconds(0.1);
  EXPECT_EQ(HandedOut<ColorMatchPool>(), 0);
}

TEST_F(StoneDiamondTest, AFallTakesEitherSilentlyAndTheStoneFallsFaster) {
  for (int type : {kStone, kDiamond}) {
    _BubbleBaseController* bubble = MakePlain(type);
    // The stone has its own density of 2.7, while the diamond keeps the base controller's shared
    // value.
    EXPECT_FLOAT_EQ(bubble->getRho(), type == kStone ? 2.7f : _BubbleBaseController::_airRho);
    bubble->RecycleBubble();
  }
  // The same launch for both: only the density differs.
  float fallen[2] = {};
  for (int i = 0; i < 2; ++i) {
    const int type = i == 0 ? kStone : kDiamond;
    SCOPED_TRACE(Key(type));
    engine::Audio::recorder().Clear();
    // The same seed before each launch gives both bubbles the same random throw, which makes the
    // two heights comparable.
    engine::Random::InitState(7);
    _BubbleBaseController* bubble = MakePlain(type, 32);
    bubble->PlayDropAnim(0, 0.0f);
    // The bubble leaves the stage as soon as the fall starts, although its object goes on moving
    // until it parks.
    EXPECT_FALSE(bubble->IsOnStage());
    RunSeconds(1.5);
    // The height has to be read in mid-fall, before the bubble parks at some point in the next 1.6
    // seconds.
    fallen[i] = bubble->transform()->position().y;
    RunSeconds(1.6);
    EXPECT_TRUE(Parked(bubble, Key(type)));
    EXPECT_EQ(HandedOut<ColorMatchPool>(), 0) << "no burst";
    EXPECT_EQ(Played("stone"), 0);
    EXPECT_EQ(HandedOut<CobwebStatePool>(), 0) << "its overlay went back with it";
  }
  // Down is negative y, so the stone must be more than one unit below the diamond after the same
  // 1.5 seconds.
  EXPECT_LT(fallen[0], fallen[1] - 1.0f);
}

// Reuse must bring back a clean bubble: stage flag, collider, sorting group, mask and sprite are
// set again, and work pending from the earlier use is dropped.
TEST_F(StoneDiamondTest, ARecycledCopySetUpAgainWorksAsNew) {
  for (int type : {kStone, kDiamond}) {
    SCOPED_TRACE(Key(type));
    _BubbleBaseController* first = MakePlain(type, 64);
    // A thorough erase still waiting when the bubble falls belongs to the use that ended.
    ASSERT_TRUE(first->CheckCanErased(EraseType::Thorough, 4, 0.0f));
    first->PlayDropAnim(0, 0.0f);
    RunSeconds(3.1);
    ASSERT_TRUE(Parked(first, Key(type)));

    engine::Audio::recorder().Clear();
    _BubbleBaseController* again = MakePlain(type, 32, 2.0f);
    ASSERT_EQ(again, first) << "the parked copy is handed out again";
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_TRUE(again->IsOnStage());
    EXPECT_TRUE(again->SelfCollider()->enabled());
    EXPECT_TRUE(again->SelfSortingGroup()->enabled());
    EXPECT_EQ(again->SelfSortingGroup()->sortingOrder(), 1);
    EXPECT_EQ(static_cast<int>(again->StateMask()), 32);
    EXPECT_EQ(Sprite(again), std::string("Sprites/Bubbles/") + Key(type));
    // Half a second is well beyond the four-step wait of the old erase, so a leftover one would
    // have taken the bubble by now.
    RunSeconds(0.5);
    EXPECT_TRUE(again->IsOnStage()) << "no erase left over from the last use";

    const bool stone = type == kStone;
    EXPECT_FALSE(again->CheckCanErased(EraseType::Match, 0, 0.0f));
    // This request has no delay, so two frames are enough for the stone to park. The diamond
    // refuses and is recycled by hand below.
    EXPECT_EQ(again->CheckCanErased(EraseType::Effect, 0, 0.0f), stone);
    RunFrames(2);
    EXPECT_EQ(Parked(again, Key(type)), stone);
    EXPECT_EQ(Played("stone"), stone ? 1 : 0);
    if (!stone) again->RecycleBubble();
    // Lets the stone's burst finish before the next type starts.
    RunSeconds(1.6);
  }
}

} // namespace
} // namespace Test_Version
