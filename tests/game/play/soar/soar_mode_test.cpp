// Soar levels on the level controller: the set-up and the dragon's entry, the soar turn end
// with its window shift and the win, and the cases where the dragon cannot enter, has no way
// up or is still climbing when a turn ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/time/time.hpp"
#include "engine/util/log.hpp"
#include "tests/game/play/soar/soar_scene.hpp"

namespace Test_Version::testing {
namespace {

using Cell = std::pair<int, int>;

std::set<Cell> Without(std::set<Cell> a, const std::set<Cell>& b) {
  for (const Cell& cell : b) a.erase(cell);
  return a;
}

class SoarModeTest : public SoarSceneTest {
 protected:
  // Level 1 through the game window, up to the shooter's fill; the dragon's entry then runs.
  void Begin() {
    ASSERT_TRUE(_ApplicationModel::LoadLevelJson(0));
    StartController();
    windows->ShowWindow("game window");
  }
  // Frames until the dragon has come in.
  void WaitForEntry() const {
    for (int frame = 0; frame < 120 && !dragon->gameObject()->activeSelf(); ++frame) RunFrames(1);
  }
  void BeginAndSettle() {
    Begin();
    RunSeconds(3.0);
    _ApplicationModel::SetCurrGameState(GameState::Playing);
  }

  static double TimeOf(const std::string& name, std::size_t index = 0) {
    const auto found = Events(name);
    return found.size() > index ? found[index]["t"].get<double>() : -1.0;
  }
  static int SoundCount(const std::string& name) {
    int count = 0;
    for (const engine::SoundRequest& sound : engine::Audio::RecentSounds()) count += sound.name == name ? 1 : 0;
    return count;
  }
  int CountAtOrBelow(int row) const {
    int count = 0;
    for (const int key : manager->board().bubbleMatrix.GetKeys()) {
      int r = 0;
      int c = 0;
      HexGrid::hashKeyToRowCol(key, r, c);
      count += r >= row ? 1 : 0;
    }
    return count;
  }
  float StageY() const { return manager->board().gameStage.Get()->localPosition().y; }
};

TEST_F(SoarModeTest, SetUpTurnsEggsToColorStartsTheCountBelowTheBoardAndTheDragonClimbsTheChannel) {
  // Rows 0..5; columns 3..6 free from row 2 down. A bird egg in row 0.
  std::vector<std::vector<int>> cells;
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; HexGrid::isVaildRowCol(row, col); ++col) {
      if (row >= 2 && col >= 3 && col <= 6) continue;
      cells.push_back({col, row, row == 0 && col == 0 ? 49 : kColorType, (row + col) % 2 != 0 ? kYellow : kBlue});
    }
  }
  WriteLevel(0, cells, 10, kSoarMode, 7, {kRed});
  _ApplicationModel::SetSoarModeCurrRow(0);  // as an earlier level won at row 0 leaves it
  Begin();
  EXPECT_EQ(manager->board().currGameMode, GameMode::Soar);
  EXPECT_EQ(manager->board().GetBubbleCtrlAt(0, 0)->BubbleType(), BubbleType::Color);
  EXPECT_EQ(_ApplicationModel::gameTarget(), 5);
  EXPECT_EQ(_ApplicationModel::SoarModeCurrRow(), 6);
  EXPECT_TRUE(soar->gameObject()->activeSelf());
  EXPECT_TRUE(shield->activeSelf());
  EXPECT_FALSE(dragon->gameObject()->activeSelf());

  // The enter scroll, the banner, then the shooter's fill and the dragon in the same frame.
  WaitForEntry();
  EXPECT_FALSE(manager->waitShoot());
  EXPECT_TRUE(dragon->gameObject()->activeSelf());
  RunSeconds(2.0);
  // In at (6, 0), along row 6 and up the channel: the first cell of row 2 the search reached.
  const auto climbs = Events("dragon");
  ASSERT_EQ(climbs.size(), 1u);
  EXPECT_EQ(climbs[0]["row"], 2);
  EXPECT_EQ(_ApplicationModel::SoarModeCurrRow(), 2);
  EXPECT_EQ(DragonCell().first, 2);
  const engine::Vector2 centre = manager->board().getBubbleLocalPosition(DragonCell().first, DragonCell().second);
  EXPECT_LT((engine::Vector2(dragon->transform()->localPosition()) - centre).sqrMagnitude(), 1e-8f);

  // The level's end puts everything away.
  manager->EndGame();
  EXPECT_FALSE(soar->gameObject()->activeSelf());
  EXPECT_FALSE(shield->activeSelf());
  EXPECT_FALSE(dragon->gameObject()->activeSelf());
  EXPECT_TRUE(manager->board().closedCells.empty());
}

// The shooter is open during the entry climb: from its first frame the cell the climb ends in
// is the one no shot may take, not the cell the dragon came in at.
TEST_F(SoarModeTest, DuringTheEntryClimbItsGoalIsTheClosedCell) {
  WriteSoarLevel(6, Channel(2, 6, 3, 6));
  Begin();
  WaitForEntry();
  RunFrames(3);
  ASSERT_TRUE(soar->IsMoving());
  const std::unordered_set<int> closed = manager->board().closedCells;
  ASSERT_EQ(closed.size(), 1u);
  int row = 0;
  int col = 0;
  HexGrid::hashKeyToRowCol(*closed.begin(), row, col);
  EXPECT_EQ(row, 2);
  RunSeconds(2.0);
  EXPECT_FALSE(soar->IsMoving());
  EXPECT_EQ(DragonCell(), Cell(row, col));
  EXPECT_EQ(manager->board().closedCells, closed);
}

TEST_F(SoarModeTest, TheDragonsCellTakesNoShotAndNoLandingCreature) {
  WriteSoarLevel(6, Channel(2, 6, 3, 6));
  BeginAndSettle();
  const auto [row, col] = DragonCell();
  ASSERT_EQ(row, 2);
  const BubbleBoard& board = manager->board();
  int r = -1;
  int c = -1;
  EXPECT_FALSE(board.tryGetSettableRowCol(board.getBubbleLocalPosition(row, col), r, c));
  EXPECT_EQ(Cell(r, c), Cell(row, col));
  // Beside the bubble above the dragon, the point on the dragon's centre: any free cell but its.
  int upperRow = 0;
  int upperCol = 0;
  HexGrid::neighborRowColAt(0, row, col, upperRow, upperCol);
  ASSERT_NE(board.GetBubbleCtrlAt(upperRow, upperCol), nullptr);
  if (board.tryGetSettableBeside(board.getBubbleLocalPosition(row, col), upperRow, upperCol, r, c)) {
    EXPECT_NE(Cell(r, c), Cell(row, col));
  }
  for (const auto& [key, colors] : manager->getPlaceableEdgeColorInfo()) {
    EXPECT_NE(key, HexGrid::rowColToHashKey(row, col));
  }
}

TEST_F(SoarModeTest, TheWinScrollsTheStageThenFliesTheDragonOutAndOnlyThenCongratulates) {
  // The channel is open to row 0 but for a red plug in row 1; the dragon waits under it.
  const std::set<Cell> plug = Channel(1, 2, 3, 6);
  WriteSoarLevel(6, Without(Channel(0, 6, 3, 6), plug), plug);
  BeginAndSettle();
  ASSERT_EQ(DragonCell().first, 2);
  Shoot(2, 5);
  const double end = engine::Time::time() + 5.0;
  double scrollStarted = -1.0;
  double popupAt = -1.0;
  const float startY = StageY();
  while (engine::Time::time() < end) {
    RunFrames(1);
    if (scrollStarted < 0.0 && TimeOf("success") >= 0.0 && StageY() != startY) scrollStarted = engine::Time::time();
    if (popupAt < 0.0 && !popups->showedLst().empty()) popupAt = engine::Time::time();
  }
  const double success = TimeOf("success");
  const double out = TimeOf("dragon out");
  ASSERT_GE(success, 0.0);
  EXPECT_EQ(_ApplicationModel::SoarModeCurrRow(), 0);
  EXPECT_TRUE(manager->board().bubbleMatrix.GetKeys().empty());
  EXPECT_NEAR(scrollStarted - success, 0.0, 0.05);
  EXPECT_NEAR(StageY(), manager->board().calculateEndValue(-5), 1e-4f);
  EXPECT_NEAR(out - success, 1.75, 0.05);
  EXPECT_GE(popupAt, out - 1e-9);
  EXPECT_EQ(popups->showedLst(), std::vector<std::string>{"congratulate pop"});
  EXPECT_TRUE(manager->waitShoot());
  EXPECT_TRUE(Events("step after").empty());
  EXPECT_TRUE(cloudStates->IsInState(_SoarModeManager::kCloudLineOut));
}

TEST_F(SoarModeTest, ATallBoardShiftsItsWindowDropsEverythingBelowAndScrollsUp) {
  // 22 rows; the channel runs from row 4 to the bottom, so the window (rows 11..21) shifts
  // once the dragon has climbed to row 4.
  WriteSoarLevel(22, Channel(4, 22, 3, 6));
  BeginAndSettle();
  ASSERT_EQ(DragonCell().first, 4);
  ASSERT_EQ(manager->board().baseRow, 11);
  const int below = CountAtOrBelow(11);
  ASSERT_GT(below, 0);
  const int total = static_cast<int>(manager->board().bubbleMatrix.Count());
  // The lowest row falls first, each row above it 0.1 s later.
  const _BubbleBaseController* lowest = manager->board().GetBubbleCtrlAt(21, 0);
  const _BubbleBaseController* highest = manager->board().GetBubbleCtrlAt(11, 0);
  ASSERT_NE(lowest, nullptr);
  ASSERT_NE(highest, nullptr);
  const float lowestY = lowest->transform()->position().y;
  const float highestY = highest->transform()->position().y;
  manager->toNextTurn();
  double lowestFalls = -1.0;
  double highestFalls = -1.0;
  const double watchEnd = engine::Time::time() + 2.0;
  while (engine::Time::time() < watchEnd && highestFalls < 0.0) {
    RunFrames(1);
    if (lowestFalls < 0.0 && lowest->transform()->position().y < lowestY - 1e-3f) lowestFalls = engine::Time::time();
    if (highestFalls < 0.0 && highest->transform()->position().y < highestY - 1e-3f) highestFalls = engine::Time::time();
  }
  ASSERT_GT(lowestFalls, 0.0);
  EXPECT_NEAR(highestFalls - lowestFalls, 10 * 0.1, 0.05);
  const auto shifts = Events("window shift");
  ASSERT_EQ(shifts.size(), 1u);
  EXPECT_EQ(shifts[0]["baseRow"], 0);
  EXPECT_EQ(shifts[0]["topRow"], 11);
  EXPECT_EQ(shifts[0]["dropped"], below);
  EXPECT_EQ(CountAtOrBelow(11), 0);
  EXPECT_EQ(static_cast<int>(manager->board().bubbleMatrix.Count()), total - below);
  EXPECT_EQ(manager->board().baseRow, 0);
  EXPECT_EQ(manager->board().topRow, 11);
  // It stays where it was: nothing higher opened, so no climb.
  EXPECT_EQ(Events("dragon").size(), 1u);
  EXPECT_EQ(_ApplicationModel::SoarModeCurrRow(), 4);
  RunSeconds(2.0);
  EXPECT_NEAR(StageY(), manager->board().calculateEndValue(0), 1e-4f);
  EXPECT_EQ(Events("step after").size(), 1u);
  EXPECT_FALSE(manager->waitShoot());
}

TEST_F(SoarModeTest, ABoardWithNoCellToEnterPlaysOnWithoutADragon) {
  WriteSoarLevel(4, {});
  Begin();
  // The rows of the search full: no cell from row 1 to the window's last row is free.
  manager->board().topRow = 3;
  engine::Log::Capture log;
  RunSeconds(1.0);
  EXPECT_EQ(log.Count(engine::Log::Level::Error, "findDragonEnterPoint"), 1);
  EXPECT_FALSE(dragon->gameObject()->activeSelf());
  EXPECT_EQ(DragonCell(), Cell(-1, -1));
  EXPECT_EQ(_ApplicationModel::SoarModeCurrRow(), 4);
  EXPECT_TRUE(manager->board().closedCells.empty());

  _ApplicationModel::SetCurrGameState(GameState::Playing);
  const int steps = _ApplicationModel::SurplusStep();
  Shoot(4, 8);
  RunSeconds(2.0);
  EXPECT_EQ(_ApplicationModel::SurplusStep(), steps - 1);
  EXPECT_EQ(Events("step after").size(), 1u);
  EXPECT_TRUE(Events("dragon").empty());
  EXPECT_TRUE(Events("success").empty());
  EXPECT_FALSE(manager->waitShoot());
  EXPECT_EQ(_ApplicationModel::SoarModeCurrRow(), 4);
}

TEST_F(SoarModeTest, ATurnEndDuringTheEntryClimbWaitsForItSoTwoClimbsNeverRunAtOnce) {
  // Eleven rows and a channel from row 1: the entry climb is long, and a shot fired at once
  // ends its turn while the dragon is still on its way.
  WriteSoarLevel(11, Channel(1, 11, 3, 6));
  Begin();
  WaitForEntry();
  ASSERT_TRUE(soar->IsMoving());
  _ApplicationModel::SetCurrGameState(GameState::Playing);
  Shoot(11, 9);
  double turnDue = -1.0;
  const double end = engine::Time::time() + 4.0;
  while (engine::Time::time() < end) {
    RunFrames(1);
    if (turnDue < 0.0 && soar->IsMoving() && Events("landed").size() == 1 &&
        engine::Time::time() - TimeOf("landed") > 0.5) {
      turnDue = engine::Time::time();
    }
  }
  EXPECT_GT(turnDue, 0.0) << "the climb ended before the turn end was due";
  ASSERT_EQ(Events("dragon").size(), 1u);
  EXPECT_EQ(Events("dragon")[0]["row"], 1);
  EXPECT_EQ(SoundCount("dragon before move"), 1);
  ASSERT_EQ(Events("step after").size(), 1u);
  EXPECT_GE(TimeOf("step after"), TimeOf("dragon"));
  EXPECT_EQ(_ApplicationModel::SoarModeCurrRow(), 1);
  EXPECT_FALSE(manager->waitShoot());
}

TEST_F(SoarModeTest, AClimbOrATurnEndStillDueWhenTheLevelEndsDoesNothingAfterIt) {
  WriteSoarLevel(11, Channel(1, 11, 3, 6));
  Begin();
  WaitForEntry();
  ASSERT_TRUE(soar->IsMoving());
  manager->toNextTurn();
  manager->EndGame();
  _ApplicationModel::SetSoarModeCurrRow(9);
  RunSeconds(3.0);
  EXPECT_FALSE(soar->IsMoving());
  EXPECT_FALSE(dragon->gameObject()->activeSelf());
  EXPECT_TRUE(Events("dragon").empty());
  EXPECT_TRUE(Events("step after").empty());
  EXPECT_EQ(_ApplicationModel::SoarModeCurrRow(), 9);
  EXPECT_TRUE(manager->board().closedCells.empty());
}

TEST_F(SoarModeTest, WithoutAPathTheDragonKeepsItsCellAndWithOneItTakesTheGoal) {
  using Track = _GameManager::MotionTrack;
  struct Case {
    const char* name;
    Track track;
    Cell settle;
  };
  const std::vector<Case> cases = {
      {"no path: the goal is not taken", std::nullopt, {7, 3}},
      {"its own cell", Track{std::vector<engine::Vector2>{}}, {0, 1}},
      {"a path", Track{std::vector<engine::Vector2>{{0.0f, 0.0f}}}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HexagonPoint settle = _GameManager::soarSettleCell(c.track, 7, 3, 0, 1);
    EXPECT_EQ(Cell(settle.row(), settle.col()), c.settle);
  }
}

} // namespace
} // namespace Test_Version::testing
