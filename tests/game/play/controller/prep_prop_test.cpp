// The pre-level boosters on small boards: which cells each one takes, and how its enter
// animation turns them into booster bubbles 0.6 s later.

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/haptics.hpp"
#include "engine/services/recording_haptics.hpp"
#include "engine/util/log.hpp"
#include "tests/game/play/controller/level_scene.hpp"

namespace Test_Version::testing {
namespace {

constexpr int R = 1;  // red
constexpr int B = 4;  // blue
constexpr int kColor = 2;
constexpr int kBicolor = 25;
// Level files store state bit n at place 15 - n, so bit 5 is written as 1024 here and the freeze
// bit 6 as 512 below.
constexpr int kCobwebCode = 1 << (15 - 5);
constexpr int kFreezeCode = 1 << (15 - 6);

using Cells = std::vector<std::pair<int, int>>;

// Keeps the queue's order, front first. The pairs are (row, col), while the level rows in these
// tests put the column first.
Cells QueuedCells(const std::deque<HexagonPoint>& queue) {
  Cells cells;
  for (const HexagonPoint& point : queue) cells.emplace_back(point.row(), point.col());
  return cells;
}

class PrepPropTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    // The sink captures this, so TearDown has to remove it before the fixture goes away.
    logSink = engine::Log::AddSink([this](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override {
    engine::Log::RemoveSink(logSink);
    LevelSceneTest::TearDown();
  }

  // n red colour bubbles along rows 0 and 1, begun.
  void StartReds(int n) {
    std::vector<std::vector<int>> level;
    // Ten bubbles to a row: i = 13 lands in column 3 of row 1. With n at most 20 the cells stay in
    // rows 0 and 1.
    for (int i = 0; i < n; ++i) level.push_back({i % 10, i / 10, kColor, R});
    StartCells(level);
  }

  void StartCells(const std::vector<std::vector<int>>& level) {
    WriteLevel(0, level, 10, 0, 7, {1, 1, 1});
    StartLevel();
  }

  std::vector<int> Keys() const {
    std::vector<int> keys;
    // Copied out key by key, so a list taken before a call can be compared with the board after
    // it.
    for (const int key : manager->board().bubbleMatrix.GetKeys()) keys.push_back(key);
    return keys;
  }

  _BubbleBaseController* At(int row, int col) const { return manager->board().GetBubbleCtrlAt(row, col); }

  bool Logged(const std::string& part) const {
    for (const std::string& line : lines) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  std::vector<std::string> lines;
  int logSink = 0;
};

// Each use of a booster asks for a fixed number of cells: 3 for the Pixie, 2 for the Thunder, 2
// for the Copter. Counts multiply that, so [2, 1, 1] queues 6, 2 and 2, and no counts means one
// use of each booster in the mask. They draw in that order from the same candidates: with 4, the
// Pixie takes 3, the Thunder gets the last one and the Copter none.
TEST_F(PrepPropTest, EachBoosterTakesItsCellsFromOneSharedSet) {
  const PropType all = PropType::Pixie | PropType::Thunder | PropType::Copter;
  struct Case {
    const char* what;
    int candidates;
    PropType mask;
    std::optional<std::array<int, 3>> counts;
    std::array<std::size_t, 3> queued;  // Pixie, Thunder, Copter
  };
  const Case cases[] = {
      {"Pixie alone, no counts", 20, PropType::Pixie, std::nullopt, {3, 0, 0}},
      {"all three, no counts", 20, all, std::nullopt, {3, 2, 2}},
      {"all three, counts [2, 1, 1]", 20, all, std::array<int, 3>{2, 1, 1}, {6, 2, 2}},
      {"Thunder and Copter, Copter twice", 20, PropType::Thunder | PropType::Copter, std::array<int, 3>{1, 1, 2},
       {0, 2, 4}},
      {"4 candidates for 3 + 2 + 2", 4, all, std::nullopt, {3, 1, 0}},
      {"no candidate", 0, all, std::nullopt, {0, 0, 0}},
      {"no booster", 20, PropType::Null, std::nullopt, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.candidates > 0) {
      StartReds(c.candidates);
    } else {
      // A level with one bubble that is no candidate: the cobweb on the red rules it out.
      StartCells({{0, 0, kColor, R, kCobwebCode}});
    }
    const std::vector<int> before = Keys();
    manager->UsePrepProp(c.mask, c.counts ? &*c.counts : nullptr);
    EXPECT_EQ(manager->pixiePropQueue().size(), c.queued[0]);
    EXPECT_EQ(manager->thunderPropQueue().size(), c.queued[1]);
    EXPECT_EQ(manager->copterPropQueue().size(), c.queued[2]);
    // No cell twice, every one a red on the board, and the board untouched.
    std::set<std::pair<int, int>> seen;
    // The set is shared by the three queues, so a cell taken by two different boosters fails as
    // surely as one queued twice by the same booster.
    for (const auto* queue : {&manager->pixiePropQueue(), &manager->thunderPropQueue(), &manager->copterPropQueue()}) {
      for (const auto& cell : QueuedCells(*queue)) {
        EXPECT_TRUE(seen.insert(cell).second) << cell.first << ", " << cell.second;
        ASSERT_NE(At(cell.first, cell.second), nullptr);
        EXPECT_EQ(At(cell.first, cell.second)->BubbleType(), BubbleType::Color);
      }
    }
    EXPECT_EQ(Keys(), before);
    // Ending the game empties the queues; otherwise the next case would count this one's cells
    // too.
    manager->EndGame();
  }
}

TEST_F(PrepPropTest, OnlyStateFreeColorAndBicolorBubblesOfTheWindowAreCandidates) {
  // Row 0: a cobweb red, a frozen red, a bomb, a stone, a pixie; row 1: a plain red and a
  // red-blue bicolor, the only two left to choose.
  StartCells({{0, 0, kColor, R, kCobwebCode},
              {1, 0, kColor, R, kFreezeCode},
              {2, 0, 4, 0},
              {3, 0, 5, 0},
              {4, 0, 47, R},
              {0, 1, kColor, R},
              {3, 1, kBicolor, R | B}});
  // Both the plain red and the bicolor are offered, in column order within the row. That order
  // matters below, where the Pixie has to take them as they come.
  EXPECT_EQ(manager->getColorPoints(),
            (std::vector<int>{HexGrid::rowColToHashKey(1, 0), HexGrid::rowColToHashKey(1, 3)}));

  manager->UsePrepProp(PropType::Pixie | PropType::Thunder, nullptr);
  // Fewer left than asked for: the Pixie takes both in their order, the Thunder none.
  EXPECT_EQ(QueuedCells(manager->pixiePropQueue()), (Cells{{1, 0}, {1, 3}}));
  EXPECT_TRUE(manager->thunderPropQueue().empty());

  // The bicolor's pixie keeps the lower of its two colours.
  manager->PixiePropEnterAnim(nullptr);
  RunSeconds(0.7);
  ASSERT_NE(At(1, 3), nullptr);
  EXPECT_EQ(At(1, 3)->BubbleType(), BubbleType::Pixie);
  // The bicolor's value is 1 | 4 = 5; its lowest set bit is 1, red.
  EXPECT_EQ(At(1, 3)->BubbleColor(), BubbleColor::Red);
  EXPECT_EQ(At(1, 0)->BubbleType(), BubbleType::Pixie);
  EXPECT_EQ(At(1, 0)->BubbleColor(), BubbleColor::Red);
}

TEST_F(PrepPropTest, EnterAnimationReplacesEachQueuedBubbleAfterItsTrail) {
  StartReds(20);
  manager->UsePrepProp(PropType::Pixie | PropType::Thunder | PropType::Copter, nullptr);
  // Copied now because the enter animation empties its queue at once, while the cells are still
  // needed for the checks after the delay.
  const Cells pixies = QueuedCells(manager->pixiePropQueue());
  const Cells thunders = QueuedCells(manager->thunderPropQueue());
  // The replaced bubbles are recycled into their pool, so these pointers can still be asked about
  // once the board has let go of them.
  std::vector<const _BubbleBaseController*> old;
  for (const auto& [row, col] : pixies) old.push_back(At(row, col));
  const int target = _ApplicationModel::ClassicModeTargetCnt();
  std::vector<std::pair<int, int>> replaced;
  // Declared after the vector it fills, so the connection is cut before the vector is destroyed.
  engine::ScopedConnection watch =
      manager->board().onBubbleReplaced.Add([&replaced](int row, int col) { replaced.emplace_back(row, col); });
  engine::Haptics::SetEnabled(true);
  // The pulse count is compared as a difference from here, while the audio record is simply
  // cleared.
  const int pulses = engine::Haptics::recorder().lightCount();
  engine::Audio::recorder().Clear();

  std::vector<std::pair<float, engine::Vector3>> trails;
  // The callback runs inside the call, once for each queued cell and in queue order, which is why
  // the trails can be checked before a frame has passed.
  manager->PixiePropEnterAnim([&trails](float duration, engine::Vector3 at) { trails.emplace_back(duration, at); });
  EXPECT_TRUE(manager->pixiePropQueue().empty());
  ASSERT_EQ(trails.size(), 3u);
  for (std::size_t i = 0; i < trails.size(); ++i) {
    EXPECT_FLOAT_EQ(trails[i].first, 0.6f);
    const engine::Vector3 cell = manager->CellWorldPosition(pixies[i].first, pixies[i].second);
    EXPECT_NEAR(trails[i].second.x, cell.x, 1e-4f);
    EXPECT_NEAR(trails[i].second.y, cell.y, 1e-4f);
  }
  // A null callback flies no trail; its bubbles change all the same.
  manager->ThunderPropEnterAnim(nullptr);

  // 0.55 s is just short of the 0.6 s delay and the next 0.1 s carries it past, so the two blocks
  // of checks bracket the moment of change.
  RunSeconds(0.55);
  for (const auto& [row, col] : pixies) EXPECT_EQ(At(row, col)->BubbleType(), BubbleType::Color);
  EXPECT_TRUE(replaced.empty());
  EXPECT_EQ(Played("previousitemin"), 0);

  RunSeconds(0.1);
  for (const auto& [row, col] : pixies) EXPECT_EQ(At(row, col)->BubbleType(), BubbleType::Pixie);
  for (const auto& [row, col] : thunders) EXPECT_EQ(At(row, col)->BubbleType(), BubbleType::Thunder);
  for (const auto* bubble : old) EXPECT_TRUE(Parked(bubble, "color"));
  // Three pixies and two thunders. The Pixie's animation was started first, so its replacements
  // come first in the events.
  EXPECT_EQ(replaced.size(), 5u);
  EXPECT_EQ(Events("replaced").size(), 5u);
  EXPECT_EQ(Events("replaced").front()["type"], static_cast<int>(BubbleType::Pixie));
  // The pixies still count for the target, the thunders no more.
  EXPECT_EQ(_ApplicationModel::ClassicModeTargetCnt(), target - 2);
  // One pulse and one sound per call.
  EXPECT_EQ(Played("previousitemin"), 2);
  EXPECT_EQ(engine::Haptics::recorder().lightCount(), pulses + 2);
  // The copter's cells stay queued for its own enter animation.
  EXPECT_EQ(manager->copterPropQueue().size(), 2u);
}

// UsePrepProp is not called here, so the Copter has nothing queued. The sound and the pulse belong
// to the call and not to its cells: they still come between 0.5 s and 0.65 s, with no trail and no
// replacement.
TEST_F(PrepPropTest, EmptyQueueStillPulsesAfterTheDelay) {
  StartReds(5);
  engine::Haptics::SetEnabled(true);
  const int pulses = engine::Haptics::recorder().lightCount();
  engine::Audio::recorder().Clear();
  int trails = 0;
  manager->CopterPropEnterAnim([&trails](float, engine::Vector3) { ++trails; });
  RunSeconds(0.5);
  EXPECT_EQ(Played("previousitemin"), 0);
  RunSeconds(0.15);
  EXPECT_EQ(trails, 0);
  EXPECT_TRUE(Events("replaced").empty());
  EXPECT_EQ(Played("previousitemin"), 1);
  EXPECT_EQ(engine::Haptics::recorder().lightCount(), pulses + 1);
}

// The level ends with work in both stages: the Copter's cells are still queued, and the Pixie's
// have left their queue and wait out the 0.6 s delay.
TEST_F(PrepPropTest, LevelEndDropsTheQueuesAndTheReplacementsUnderWay) {
  StartReds(20);
  manager->UsePrepProp(PropType::Pixie | PropType::Copter, nullptr);
  manager->PixiePropEnterAnim(nullptr);
  manager->EndGame();
  EXPECT_TRUE(manager->copterPropQueue().empty());

  // The next level starts before the old replacements are due; they must not touch it.
  StartReds(20);
  RunSeconds(1.0);
  EXPECT_TRUE(Events("replaced").empty());
  for (const int key : Keys()) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(key, row, col);
    EXPECT_EQ(At(row, col)->BubbleType(), BubbleType::Color);
  }
  // Nothing queued last level reaches this one's enter animation.
  manager->CopterPropEnterAnim(nullptr);
  RunSeconds(0.7);
  EXPECT_TRUE(Events("replaced").empty());
}

TEST_F(PrepPropTest, QueuedCellWhoseBubbleIsGoneIsSkippedWithAWarning) {
  StartReds(20);
  manager->UsePrepProp(PropType::Pixie, nullptr);
  const Cells cells = QueuedCells(manager->pixiePropQueue());
  ASSERT_EQ(cells.size(), 3u);
  // The first is gone before the enter animation, the second during its delay.
  auto takeAway = [this](std::pair<int, int> cell) {
    // The pointer is fetched first, since the cell is empty once the bubble is off the stage and
    // could no longer lead to it.
    _BubbleBaseController* bubble = At(cell.first, cell.second);
    manager->board().removeBubbleFromStage(cell.first, cell.second);
    bubble->RecycleBubble();
  };
  takeAway(cells[0]);
  int trails = 0;
  manager->PixiePropEnterAnim([&trails](float, engine::Vector3) { ++trails; });
  // Three cells were queued and one was already empty, so two trails fly. The cell is checked at
  // the call and again when the delay ends, each with its own warning.
  EXPECT_EQ(trails, 2);
  EXPECT_TRUE(Logged("no bubble at (" + std::to_string(cells[0].first) + ", " + std::to_string(cells[0].second) +
                     "); cell skipped"));
  takeAway(cells[1]);
  RunSeconds(0.7);
  EXPECT_TRUE(Logged("the bubble at (" + std::to_string(cells[1].first) + ", " +
                     std::to_string(cells[1].second) + ") is gone; cell skipped"));
  // A skipped cell stays empty; no Pixie is created where nothing is left to replace.
  EXPECT_EQ(At(cells[0].first, cells[0].second), nullptr);
  EXPECT_EQ(At(cells[1].first, cells[1].second), nullptr);
  EXPECT_EQ(At(cells[2].first, cells[2].second)->BubbleType(), BubbleType::Pixie);
  EXPECT_EQ(Events("replaced").size(), 1u);
}

} // namespace
} // namespace Test_Version::testing
