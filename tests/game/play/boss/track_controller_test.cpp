/*
 * Checks the slot array in which a boss track keeps its bubbles, then the track itself: how a
 * refill packs the survivors towards the far end, lets new bubbles in behind them and is cut off
 * when the level ends. The slot cases use bare transforms; the track cases run on a prepared Boss
 * board whose settle action writes to the board's table, so slot and cell can be compared.
 * FillTrack returns its duration at once while the bubbles travel over later frames, so a test
 * must run the scene before it looks for arrivals.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "tests/game/play/boss/boss_scene.hpp"
#include "tests/game/play/controller/level_scene.hpp"

namespace Test_Version::testing {
namespace {

using Node = _TrackController::TrackNode<engine::Transform>;

engine::Transform* MakeTransform(const char* name) { return engine::GameObject::Create(name)->transform(); }

class TrackNodeTest : public engine::testing::EngineTest {};

TEST_F(TrackNodeTest, GrowsToFitAndReadsOnlyBelowItsLength) {
  Node node;
  EXPECT_EQ(node.maxSize, 15);
  EXPECT_EQ(node.Lenght(), 0);
  EXPECT_THROW(node.Item(0), std::out_of_range);

  engine::Transform* a = MakeTransform("a");
  engine::Transform* b = MakeTransform("b");
  // Slots 0 to 2 were skipped, yet they now lie below the length of 4, so reading them gives null
  // where the empty node threw.
  node.InsertAt(3, a);
  EXPECT_EQ(node.Lenght(), 4) << "one past the highest slot in use";
  EXPECT_EQ(node.Item(0), nullptr);
  EXPECT_EQ(node.Item(3), a);
  node.InsertAt(3, b);
  EXPECT_EQ(node.Item(3), b) << "overwrites";
  node.InsertAt(1, a);
  EXPECT_EQ(node.Lenght(), 4) << "a lower slot keeps the length";

  // Slot 20 is past the capacity of 15, so the capacity becomes 20 + 1 = 21, just enough for the
  // slot; Add grows in steps of 15 instead.
  node.InsertAt(20, a);
  EXPECT_EQ(node.maxSize, 21);
  EXPECT_EQ(node.Lenght(), 21);
  EXPECT_EQ(node.Item(20), a);
  EXPECT_THROW(node.Item(21), std::out_of_range);

  node.Clear();
  EXPECT_EQ(node.Lenght(), 0);
  EXPECT_EQ(node.maxSize, 21) << "capacity stays";
  EXPECT_THROW(node.Item(3), std::out_of_range);
  // Slot 1 held a transform before Clear. Raising the length to 4 again brings it back into reach
  // and shows that Clear emptied it rather than just resetting the length.
  node.InsertAt(3, a);
  EXPECT_EQ(node.Item(1), nullptr) << "cleared slots read as none";
}

TEST_F(TrackNodeTest, AddGrowsByFifteenWhenFull) {
  Node node;
  engine::Transform* a = MakeTransform("a");
  for (int i = 0; i < 15; ++i) node.Add(a);
  EXPECT_EQ(node.maxSize, 15);
  node.Add(a);
  EXPECT_EQ(node.maxSize, 30);
  EXPECT_EQ(node.Lenght(), 16);
  EXPECT_EQ(node.Item(15), a);
}

TEST_F(TrackNodeTest, MovesAndRemovesOnlyWithinItsLength) {
  Node node;
  engine::Transform* a = MakeTransform("a");
  engine::Transform* b = MakeTransform("b");
  node.InsertAt(1, a);
  node.InsertAt(4, b);

  node.MoveNode(1, 3);
  EXPECT_EQ(node.Item(3), a);
  EXPECT_EQ(node.Item(1), nullptr);
  node.MoveNode(3, 3);
  EXPECT_EQ(node.Item(3), a) << "onto itself: kept, not emptied";
  // The length is 5, so slot 5 is out of range although the capacity would hold it. A move never
  // extends the length: it is dropped whole, and the source keeps its node.
  node.MoveNode(3, 5);
  EXPECT_EQ(node.Item(3), a) << "the target is beyond the length";
  EXPECT_EQ(node.Lenght(), 5);

  node.RemoveAt(4);
  EXPECT_EQ(node.Item(4), nullptr);
  EXPECT_EQ(node.Lenght(), 5) << "the length does not shrink";
  node.RemoveAt(9);
  EXPECT_EQ(node.Lenght(), 5);

  // Nothing tells the node about the destruction; the slot is found dead when it is read.
  engine::Object::Destroy(a->gameObject());
  EXPECT_EQ(node.Item(3), nullptr) << "a destroyed object reads as none";
}

TEST_F(TrackSceneTest, RefillClosesUpAtTheFarEndAndEveryBubbleArrivesTogether) {
  struct Case {
    const char* name;
    bool fillFirst;
    std::vector<int> erase;     // points whose bubbles an erase took before the refill
    float seconds;              // what FillTrack returns
    int entering;               // new bubbles the refill brings in
    std::vector<int> moved;     // survivors' old points, in order, ending at the far end
  };
  // A refill lasts 0.15 s for each entering bubble plus one more 0.15 s: 9 entering give 1.5, 2
  // give 0.45, and a full track still takes 0.15.
  const std::vector<Case> cases{
      {"empty", false, {}, 1.5f, 9, {}},
      {"full", true, {}, 0.15f, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {"two middle gone", true, {4, 5}, 0.45f, 2, {1, 2, 3, 6, 7, 8, 9}},
      {"far end gone", true, {9}, 0.3f, 1, {1, 2, 3, 4, 5, 6, 7, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from an empty track with the same cells and actions. The board's table is
    // cleared separately, because the track does not own it.
    track->InitializeTrack(track->pointSet, track->localPositionSet, track->onBubbleSettle, track->onBubbleErase);
    board.bubbleMatrix.Clear();
    if (c.fillFirst) FillFull();
    // Taken before the erases, so the survivors' old points can be looked up after the slots have
    // been rewritten. For the empty case these are all null.
    std::vector<_BubbleBaseController*> before;
    for (int k = 0; k < kPoints; ++k) before.push_back(Slot(k));
    for (int point : c.erase) EraseAt(point);
    const int settlesBefore = settles;

    const float seconds = track->FillTrack();
    EXPECT_FLOAT_EQ(seconds, c.seconds);
    // The survivors are registered at their new cells at once.
    EXPECT_EQ(settles - settlesBefore, static_cast<int>(c.moved.size()));
    // Adding 0.5 rounds to the nearest frame: 0.45 s gives 27. The 30 extra frames in the watch
    // let a late bubble show up as late rather than as missing.
    const int expected = static_cast<int>(seconds * 60.0f + 0.5f);
    const std::vector<int> arrival = WatchArrivals(expected + 30);

    EXPECT_EQ(settles - settlesBefore, static_cast<int>(c.moved.size()) + c.entering);
    std::set<_BubbleBaseController*> seen;
    // Survivors fill the far end from this point on. With points 4 and 5 gone, 7 are left, so
    // first is 3: point 3 gets the bubble of point 1, point 5 that of point 3, and 6 to 9 keep
    // their own. Points 1 and 2 get new bubbles.
    const int first = kPoints - static_cast<int>(c.moved.size());
    for (int k = 1; k < kPoints; ++k) {
      SCOPED_TRACE("point " + std::to_string(k));
      _BubbleBaseController* bubble = Slot(k);
      ASSERT_NE(bubble, nullptr);
      EXPECT_TRUE(seen.insert(bubble).second) << "one bubble per slot";
      EXPECT_EQ(board.GetBubbleCtrlAt(kRow, k), bubble) << "registered at its cell";
      if (k >= first) {
        const int from = c.moved[static_cast<std::size_t>(k - first)];
        EXPECT_EQ(bubble, before[static_cast<std::size_t>(from)]) << "survivors keep their order";
        if (from == k) {
          EXPECT_EQ(arrival[static_cast<std::size_t>(k)], 0) << "a bubble already at its cell never moves";
          continue;
        }
      } else {
        for (_BubbleBaseController* old : before) EXPECT_NE(bubble, old) << "a new bubble";
        EXPECT_EQ(bubble->transform()->parent(), track->transform());
      }
      // Together, at the moment FillTrack gave, to within a frame or two of rounding.
      EXPECT_NEAR(arrival[static_cast<std::size_t>(k)], expected, 2);
    }
    EXPECT_EQ(Slot(0), nullptr) << "point 0 only lets bubbles in";
  }
}

TEST_F(TrackSceneTest, ReplacedCellsReachTheirSlots) {
  FillFull();
  _BubbleBaseController* outsider = Make("color", BubbleType::Color, BubbleColor::Red);

  // A bullet's replacement.
  board.removeBubbleFromStage(kRow, 3);
  EXPECT_EQ(Slot(3), nullptr);
  board.setBubbleOnStage(kRow, 3, outsider);
  board.onBubbleReplaced.Raise(kRow, 3);
  EXPECT_EQ(Slot(3), outsider) << "the table's new bubble";

  // Point 3 was filled again, so this is the one gap left for the refill below, which therefore
  // takes 0.15 × (1 + 1) = 0.3 s.
  board.removeBubbleFromStage(kRow, 6);
  EXPECT_EQ(Slot(6), nullptr) << "a bubble that fell leaves its slot";
  _BubbleBaseController* kept = Slot(2);
  // Same column as point 2 but another row: the track has to match both coordinates, not the
  // column alone.
  board.onBubbleReplaced.Raise(kRow + 1, 2);
  EXPECT_EQ(Slot(2), kept) << "a cell off the track changes nothing";

  // The gap closes up at the next refill.
  EXPECT_FLOAT_EQ(track->FillTrack(), 0.3f);
}

TEST_F(TrackSceneTest, AnErasedBubbleBackOnTheBoardElsewhereIsNoSurvivor) {
  FillFull();
  _BubbleBaseController* reused = Slot(4);
  EraseAt(4);
  // The factory hands the parked object out again before the turn ends.
  reused->SetIsOnStage(true);
  // The slot still points to this bubble, and the bubble is on stage again. Its cell, now in row
  // 5, is what tells the refill that it no longer belongs to the track.
  reused->SetRowCol(HexagonPoint(kRow + 3, 4, 0, EraseType::Null));

  EXPECT_FLOAT_EQ(track->FillTrack(), 0.3f);
  RunSeconds(0.5);
  for (int k = 1; k < kPoints; ++k) EXPECT_NE(Slot(k), reused) << "point " << k;
  // Had the refill taken it for a survivor, the settle action would have overwritten this row.
  EXPECT_EQ(reused->RowCol().row(), kRow + 3);
}

TEST_F(TrackSceneTest, NewBubblesComeFromTheBossSupplyWithTheEraseActionOfAMatchBoss) {
  struct Case {
    BossHurtType hurt;
    bool reportsErase;
  };
  for (const Case& c : {Case{BossHurtType::MatchBubble, true}, Case{BossHurtType::PixieAttack, false}}) {
    SCOPED_TRACE(static_cast<int>(c.hurt));
    // The boss is changed after the track was set up, so the hurt type has to be looked up when
    // the bubble is made.
    UseBoss(c.hurt);
    erased.clear();
    _BubbleBaseController* bubble = track->getRandBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->BubbleType(), BubbleType::Color);
    EXPECT_TRUE(bubble->BubbleColor() == BubbleColor::Red || bubble->BubbleColor() == BubbleColor::Blue);
    bubble->onEraseCallback.Raise();
    EXPECT_EQ(erased.size(), c.reportsErase ? 1u : 0u);
    if (c.reportsErase) {
      EXPECT_EQ(erased[0], bubble->gameObject());
    }
  }
}

TEST_F(TrackSceneTest, ALevelEndedDuringTheCloseUpStopsTheMoves) {
  FillFull();
  EraseAt(4);
  EraseAt(5);
  track->FillTrack();
  // The close-up lasts 0.45 s, or 27 frames, so after 3 the bubble going from point 3 to point 5
  // is still on its way.
  RunFrames(3);
  const engine::Vector3 held = Slot(5)->transform()->localPosition();
  // Kept in a variable so that the check after the end does not depend on the track's slots.
  _BubbleBaseController* moving = Slot(5);
  track->GameEndTrack();
  RunSeconds(1.0);
  EXPECT_EQ(moving->transform()->localPosition(), held);
}

TEST_F(TrackSceneTest, AnEndedTrackIgnoresEveryCallAndARefillDueLaterMakesNothing) {
  EXPECT_FLOAT_EQ(track->FillTrack(), 1.5f);
  RunFrames(1);
  track->GameEndTrack();
  // The pool map may have no entry for this name yet, and at() would throw, so count() is asked
  // first.
  const std::size_t made = factory->bubblePool().count("color") ? factory->bubblePool().at("color").size() : 0;
  RunSeconds(2.0);
  EXPECT_EQ(settles, 0) << "the refill's bubbles belonged to the level that ended";
  EXPECT_EQ(factory->bubblePool().count("color") ? factory->bubblePool().at("color").size() : 0, made);

  // A running track returns at least 0.15 s even when full, so 0 shows that the call was ignored.
  EXPECT_FLOAT_EQ(track->FillTrack(), 0.0f);
  board.onBubbleReplaced.Raise(kRow, 3);
  EXPECT_EQ(track->trackNodes.Lenght(), 0);
}

class TrackInLevelTest : public LevelSceneTest {};

TEST_F(TrackInLevelTest, ATrackFollowsTheLevelBoardsReplacementsFromItsFirstFrame) {
  StartController();
  BubbleBoard& board = manager->board();
  board.currGameMode = GameMode::Boss;
  auto* track = engine::GameObject::Create("track")->AddComponent<_TrackController>();
  track->InitializeTrack({{3, 0}, {3, 1}, {3, 2}}, {{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}}, nullptr, nullptr);
  // No ListenTo call is made here, unlike in TrackSceneTest: the track has to pick up the level's
  // board by the end of this frame, or the replacement raised below would not reach it.
  RunFrames(1);

  _BubbleBaseController* bubble = Make("color", BubbleType::Color, BubbleColor::Red);
  board.setBubbleOnStage(3, 2, bubble);
  board.onBubbleReplaced.Raise(3, 2);
  EXPECT_EQ(track->trackNodes.Item(2), bubble);
  board.removeBubbleFromStage(3, 2);
  EXPECT_EQ(track->trackNodes.Item(2), nullptr);
}

} // namespace
} // namespace Test_Version::testing
