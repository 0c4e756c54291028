// Whole turns on small boards: what a shot erases and when, what falls, the bats' landing, the
// goal test and the next shot.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/time/time.hpp"
#include "game/board/overlays/state_builders.hpp"
#include "tests/game/play/controller/level_scene.hpp"

namespace Test_Version::testing {
namespace {

constexpr int R = 1;  // red
constexpr int Y = 2;  // yellow
constexpr int B = 4;  // blue
// State codes as the level files store them: bit-reversed over 16 bits.
constexpr int kCobwebCode = 1 << (15 - 5);
constexpr int kBatCode = 1 << (15 - 8);
constexpr double kFrame = 1.0 / 60.0;

class TurnTest : public LevelSceneTest {
 protected:
  // Runs frame by frame until the predicate holds or the seconds have passed; the game time
  // when it first held, or -1.
  template <class Predicate>
  static double RunUntil(Predicate done, double seconds) {
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      RunFrames(1);
      if (done()) return engine::Time::time();
    }
    return -1.0;
  }

  double LandedAt() const {
    const auto landed = Events("landed");
    return landed.empty() ? -1.0 : landed.back()["t"].get<double>();
  }

  // Game time at which each bubble's erase started (it left the board), by its cell.
  std::map<std::pair<int, int>, double> EraseStarts(const std::vector<std::pair<int, int>>& cells, double seconds) {
    std::map<std::pair<int, int>, const _BubbleBaseController*> bubbles;
    for (const auto& cell : cells) bubbles[cell] = manager->board().GetBubbleCtrlAt(cell.first, cell.second);
    std::map<std::pair<int, int>, double> starts;
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      RunFrames(1);
      for (const auto& [cell, bubble] : bubbles) {
        if (bubble != nullptr && !starts.contains(cell) && !bubble->IsOnStage()) starts[cell] = engine::Time::time();
      }
    }
    return starts;
  }

  bool Occupied(int row, int col) const { return manager->board().GetBubbleCtrlAt(row, col) != nullptr; }
};

TEST_F(TurnTest, AGroupOfThreeBurstsInWavesFromTheLandingCell) {
  // The shot lands at (0, 2) beside two reds; yellow further on keeps the level going.
  WriteLevel(0, {{0, 0, 2, R}, {1, 0, 2, R}, {3, 0, 2, Y}, {4, 0, 2, Y}, {5, 0, 2, B}}, 10, 0, 7, {1, 1, 1});
  StartLevel();
  Shoot(0, 2);
  const double landed = RunUntil([this] { return LandedAt() >= 0.0; }, 2.0);
  ASSERT_GE(landed, 0.0);
  ASSERT_TRUE(Occupied(0, 2));
  const auto starts = EraseStarts({{0, 2}, {0, 1}, {0, 0}}, 0.5);
  ASSERT_EQ(starts.size(), 3u);
  // Scheduled 0.08 s after the landing, then 0.05 s per step; a start is seen at the end of
  // its frame.
  const struct {
    std::pair<int, int> cell;
    double at;
  } expected[] = {{{0, 2}, 0.08}, {{0, 1}, 0.13}, {{0, 0}, 0.18}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.cell.second);
    EXPECT_GE(starts.at(e.cell) - landed, e.at - 1e-6);
    EXPECT_LE(starts.at(e.cell) - landed, e.at + 2 * kFrame + 1e-6);
  }
  EXPECT_EQ(Events("erase").size(), 3u);
  EXPECT_EQ(_ApplicationModel::ClassicModeTargetCnt(), 3);
  // The turn ends and the next shot opens; the goal is not met.
  EXPECT_GE(RunUntil([this] { return manager->CanAcceptShot(); }, 2.0), 0.0);
  EXPECT_EQ(Events("step after").size(), 1u);
  EXPECT_TRUE(Events("success").empty());
}

TEST_F(TurnTest, APairErasesNothingAndTheTurnEndsAfterTheWait) {
  WriteLevel(0, {{0, 0, 2, Y}, {1, 0, 2, R}, {3, 0, 2, Y}}, 10, 0, 7, {1, 1, 1});
  StartLevel();
  int stepAfter = 0;
  double stepAfterAt = -1.0;
  manager->onStepAfter_.Add([&] {
    ++stepAfter;
    stepAfterAt = engine::Time::time();
  });
  Shoot(0, 2);
  const double landed = RunUntil([this] { return LandedAt() >= 0.0; }, 2.0);
  ASSERT_GE(landed, 0.0);
  const double open = RunUntil([this] { return manager->CanAcceptShot(); }, 2.0);
  ASSERT_GE(open, 0.0);
  EXPECT_TRUE(Events("erase").empty());
  EXPECT_TRUE(Occupied(0, 2));
  EXPECT_EQ(stepAfter, 1);
  // Erase check at 0.08, nothing scheduled, then 0.2 s to the turn end; the refill's 0.175 s
  // later the shooter opens again.
  EXPECT_NEAR(stepAfterAt - landed, 0.28, 2 * kFrame);
  EXPECT_NEAR(open - landed, 0.28 + 0.175, 3 * kFrame);
  EXPECT_EQ(shooter->waittingBubbleQueue()->Count(), 2);
}

TEST_F(TurnTest, ABlockedBubbleStopsTheFlood) {
  // Freeze is 64: stored reversed. The frozen red at (0, 1) stops the flood to (0, 0).
  constexpr int kFreezeCode = 1 << (15 - 6);
  WriteLevel(0, {{0, 0, 2, R}, {1, 0, 2, R, kFreezeCode}, {3, 0, 2, R}, {5, 0, 2, Y}}, 10, 0, 7, {1, 1, 1});
  StartLevel();
  // A red at (0, 2) reaches (0, 3) but not the frozen (0, 1), nor (0, 0) behind it: two, no burst.
  Shoot(0, 2);
  RunUntil([this] { return manager->CanAcceptShot(); }, 3.0);
  EXPECT_TRUE(Events("erase").empty());
  EXPECT_TRUE(Occupied(0, 0));
}

TEST_F(TurnTest, ACutOffClusterFallsLowestRowFirst) {
  // Two yellows hang from the reds at (0, 0) and (0, 1) only; a third row hangs below them.
  WriteLevel(0,
             {{0, 0, 2, R}, {1, 0, 2, R}, {5, 0, 2, B}, {6, 0, 2, B}, {0, 1, 2, Y}, {1, 1, 2, Y}, {0, 2, 2, Y},
              {5, 1, 2, B}},
             10, 0, 7, {1, 1, 1});
  StartLevel();
  const auto* low = manager->board().GetBubbleCtrlAt(2, 0);
  Shoot(0, 2);
  const double landed = RunUntil([this] { return LandedAt() >= 0.0; }, 2.0);
  const double fall = RunUntil([this] { return !Events("fall").empty(); }, 3.0);
  // The drop comes when the last erase starts: (0, 0), two steps from the landing cell.
  EXPECT_NEAR(fall - landed, 0.08 + 2 * 0.05, 2 * kFrame);
  std::vector<std::pair<int, int>> fell;
  for (const auto& e : Events("fall")) fell.emplace_back(e["row"].get<int>(), e["col"].get<int>());
  EXPECT_EQ(fell, (std::vector<std::pair<int, int>>{{1, 0}, {1, 1}, {2, 0}}));
  EXPECT_FALSE(Occupied(1, 0));
  EXPECT_FALSE(Occupied(2, 0));
  // The blues hang on: one on row 0 and one held by it.
  EXPECT_TRUE(Occupied(0, 5));
  EXPECT_TRUE(Occupied(1, 5));
  EXPECT_EQ(_ApplicationModel::ClassicModeTargetCnt(), 3);
  // The falling bubbles drop off the board and go back to their pool.
  RunSeconds(4.0);
  EXPECT_TRUE(Parked(low, "color"));
}

TEST_F(TurnTest, ACobwebHoldsWhatHangsFromItButNotItselfWhenAlone) {
  // The cobweb bubble at (1, 0) hangs from the reds; (2, 0) hangs from it.
  WriteLevel(0, {{0, 0, 2, R}, {1, 0, 2, R}, {5, 0, 2, B}, {0, 1, 2, Y, kCobwebCode}, {0, 2, 2, Y}}, 10, 0, 7,
             {1, 1, 1});
  StartLevel();
  ASSERT_TRUE(HasFlag(manager->board().GetBubbleCtrlAt(1, 0)->StateMask(), StateType::cobweb));
  Shoot(0, 2);
  RunUntil([this] { return manager->CanAcceptShot(); }, 3.0);
  EXPECT_EQ(Events("erase").size(), 3u);
  EXPECT_TRUE(Events("fall").empty());
  EXPECT_TRUE(Occupied(1, 0));
  EXPECT_TRUE(Occupied(2, 0));

  // Alone, the cobweb bubble falls at the next turn end's scan.
  _BubbleBaseController* below = manager->board().bubbleMatrix.Get(2, 0);
  manager->board().removeBubbleFromStage(2, 0);
  below->RecycleBubble();
  manager->checkStageMotion();
  RunSeconds(0.5);
  EXPECT_FALSE(Occupied(1, 0));
  ASSERT_EQ(Events("fall").size(), 1u);
  EXPECT_EQ(Events("fall")[0]["row"], 1);
}

TEST_F(TurnTest, ABatCarriesItsBubbleOffAndLandsItBesideItsColor) {
  // The blue at (1, 0) carries a bat; cut off, it flies back next to the blue at (0, 7).
  WriteLevel(0, {{0, 0, 2, R}, {1, 0, 2, R}, {7, 0, 2, B}, {9, 0, 2, Y}, {0, 1, 2, B, kBatCode}}, 10, 0, 7,
             {1, 1, 1});
  StartLevel();
  const _BubbleBaseController* carried = manager->board().GetBubbleCtrlAt(1, 0);
  ASSERT_TRUE(HasFlag(carried->StateMask(), StateType::bat));
  Shoot(0, 2);
  ASSERT_GE(RunUntil([this] { return !Events("bat landed").empty(); }, 6.0), 0.0);
  const auto landing = Events("bat landed")[0];
  const int row = landing["row"].get<int>();
  const int col = landing["col"].get<int>();
  EXPECT_EQ(manager->board().GetBubbleCtrlAt(row, col), carried);
  // A free cell touching the blue: (1, 6) or (1, 7) below it, or (0, 6) and (0, 8) beside it.
  EXPECT_TRUE((row == 1 && (col == 6 || col == 7)) || (row == 0 && (col == 6 || col == 8))) << row << ", " << col;
  EXPECT_TRUE(manager->landingQueue().empty());
  // The turn waited for the landing, then went on.
  EXPECT_GE(RunUntil([this] { return manager->CanAcceptShot(); }, 2.0), 0.0);
  EXPECT_EQ(manager->processObjectCount(), 0u);
}

TEST_F(TurnTest, QueuedCreaturesThatStartNothingDoNotHoldTheTurn) {
  WriteLevel(0, {{0, 0, 2, Y}, {1, 0, 2, R}, {3, 0, 2, Y}}, 10, 0, 7, {1, 1, 1});
  StartLevel();
  manager->SetWaitShoot(true);
  // Nothing attacks yet, and a bat whose bubble is gone has nowhere to go.
  manager->AddPerformQueue("pixie", engine::GameObject::Create("bee"));
  manager->AddLandingQueue("bat", engine::Ref<engine::GameObject>());
  manager->checkWaittingItems();
  EXPECT_TRUE(manager->performQueue().empty());
  EXPECT_TRUE(manager->landingQueue().empty());
  EXPECT_EQ(manager->processObjectCount(), 0u);
  EXPECT_GE(RunUntil([this] { return manager->CanAcceptShot(); }, 1.0), 0.0);
  EXPECT_EQ(Events("step after").size(), 1u);
}

TEST_F(TurnTest, LandingCellsTouchTheHeldBoardInsideTheWindow) {
  WriteLevel(0, {{0, 0, 2, R}, {1, 0, 2, Y}, {0, 1, 2, B}}, 10, 0, 7, {1, 1, 1});
  StartLevel();
  std::map<std::pair<int, int>, int> cells;
  for (const auto& [key, mask] : manager->getPlaceableEdgeColorInfo()) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(key, row, col);
    cells[{row, col}] = mask;
  }
  // The window is rows 0..1: row 2 is not offered even below the blue.
  const std::map<std::pair<int, int>, int> expected = {{{0, 2}, Y}, {{1, 1}, Y | B}};
  EXPECT_EQ(cells, expected);
}

TEST_F(TurnTest, ClearingTheLastTargetWinsEvenOnTheLastStep) {
  WriteLevel(0, {{0, 0, 2, R}, {1, 0, 2, R}}, 1, 0, 1, {1, 1});
  StartLevel();
  Shoot(0, 2);
  ASSERT_GE(RunUntil([this] { return !Events("success").empty(); }, 3.0), 0.0);
  EXPECT_EQ(_ApplicationModel::ClassicModeTargetCnt(), 0);
  EXPECT_EQ(popups->showedLst(), std::vector<std::string>{"congratulate pop"});
  EXPECT_TRUE(Events("game over").empty());
  EXPECT_TRUE(manager->board().bubbleMatrix.GetKeys().empty());
  EXPECT_TRUE(manager->waitShoot());
  EXPECT_FALSE(manager->CanAcceptShot());
}

TEST_F(TurnTest, TheLastStepWithoutTheGoalFailsTheLevel) {
  WriteLevel(0, {{0, 0, 2, Y}, {1, 0, 2, R}}, 1, 0, 3, {1});
  StartLevel();
  int overs = 0;
  manager->onGameOver.Add([&overs] { ++overs; });
  Shoot(0, 2);
  ASSERT_GE(RunUntil([this] { return !Events("game over").empty(); }, 3.0), 0.0);
  EXPECT_EQ(overs, 1);
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Fail);
  EXPECT_EQ(popups->showedLst(), std::vector<std::string>{"game over banner"});
  EXPECT_TRUE(manager->waitShoot());
}

TEST_F(TurnTest, AWholeLevelIsWonByASequenceOfShots) {
  // Two pairs of reds with gaps: two red shots clear them; the yellow shot between keeps a
  // step of its own.
  WriteLevel(0, {{0, 0, 2, R}, {1, 0, 2, R}, {3, 0, 2, Y}, {4, 0, 2, Y}, {8, 0, 2, R}, {9, 0, 2, R}}, 6, 0, 3,
             {1, 2, 1});
  StartLevel();
  for (const int col : {2, 5, 10}) {
    SCOPED_TRACE(col);
    ASSERT_GE(RunUntil([this] { return manager->CanAcceptShot(); }, 3.0), 0.0);
    Shoot(0, col);
    RunUntil([this] { return !manager->waitShoot() || !Events("success").empty(); }, 3.0);
  }
  RunSeconds(1.0);
  EXPECT_EQ(Events("success").size(), 1u);
  EXPECT_EQ(Events("shot").size(), 3u);
  EXPECT_EQ(_ApplicationModel::SurplusStep(), 3);
}

} // namespace
} // namespace Test_Version::testing
