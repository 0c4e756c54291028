// The ranges special bubbles take with them, the waves that carry them out, and the steps an
// add-step bubble counts down and grants, on small boards.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/render/animator.hpp"
#include "engine/time/time.hpp"
#include "game/board/bubbles/board_in_play.hpp"
#include "game/board/effects/thunder_manager.hpp"
#include "game/board/pools/effect_pools.hpp"
#include "game/board/types/type_step_controller.hpp"
#include "game/data/model/step_time_curve.hpp"
#include "tests/game/play/controller/level_scene.hpp"

namespace Test_Version::testing {
namespace {

using engine::GameObject;
using engine::Transform;

constexpr int R = 1;  // red
constexpr int Y = 2;  // yellow
constexpr int B = 4;  // blue
// Game time moves on in frames, so the timing checks allow for a start or arrival being noticed up
// to two of these late.
constexpr double kFrame = 1.0 / 60.0;

struct Item {
  int row;
  int col;
  float spread;
  // Compares the spread exactly, so both sides have to be rounded to the same float before they
  // are compared.
  bool operator==(const Item&) const = default;
};

// Lets a failed comparison print cells and times instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Item& item) {
  return out << "(" << item.row << ", " << item.col << " @ " << item.spread << ")";
}

using Cells = std::vector<std::pair<int, int>>;

// Every cell of rows 0..rows-1, less the holes.
Cells FullRows(int rows, const std::set<std::pair<int, int>>& holes = {}) {
  Cells cells;
  for (int row = 0; row < rows; ++row) {
    // Eleven columns are tried in each row, and isVaildRowCol drops those the row does not have.
    for (int col = 0; col < 11; ++col) {
      if (HexGrid::isVaildRowCol(row, col) && !holes.contains({row, col})) cells.emplace_back(row, col);
    }
  }
  return cells;
}

class RangeTest : public LevelSceneTest {
 protected:
  // A level of red colour bubbles on the cells, begun.
  void StartBoard(const Cells& cells) {
    std::vector<std::vector<int>> level;
    // The cells are (row, col) but a level row starts with the column, so the two change places
    // here.
    for (const auto& [row, col] : cells) level.push_back({col, row, 2, R});
    WriteLevel(0, level, 10, 0, 7, {1, 1, 1});
    StartLevel();
  }

  _BubbleBaseController* At(int row, int col) const { return manager->board().GetBubbleCtrlAt(row, col); }

  // Changes the type on the bubble already there, so the pointer from At stays the same. The cell
  // must hold a bubble, as there is no null check.
  void Type(int row, int col, BubbleType type) const { At(row, col)->SetBubbleType(type); }

  using Watched = std::map<std::pair<int, int>, const _BubbleBaseController*>;

  // The bubbles now at the cells, to watch once the table has let them go.
  Watched Watch(const Cells& cells) const {
    Watched bubbles;
    // An empty cell is kept as a null entry. EraseStarts passes over it, so an ExpectStart for
    // that cell fails instead of crashing.
    for (const auto& cell : cells) bubbles[cell] = At(cell.first, cell.second);
    return bubbles;
  }

  // Game time at which each bubble's erase started (it left the board), by its cell.
  static std::map<std::pair<int, int>, double> EraseStarts(const Watched& bubbles, double seconds) {
    std::map<std::pair<int, int>, double> starts;
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      RunFrames(1);
      for (const auto& [cell, bubble] : bubbles) {
        // Only the first frame in which the bubble is off the stage counts. The game time after
        // that frame is what gets stored, so a start is seen late but not early.
        if (bubble != nullptr && !starts.contains(cell) && !bubble->IsOnStage()) starts[cell] = engine::Time::time();
      }
    }
    return starts;
  }

  // A start is seen at the end of its frame.
  static void ExpectStart(const std::map<std::pair<int, int>, double>& starts, std::pair<int, int> cell, double from,
                          double after) {
    SCOPED_TRACE(::testing::Message() << "(" << cell.first << ", " << cell.second << ") at " << after);
    ASSERT_TRUE(starts.contains(cell));
    // The start must lie between the expected time and two frames after it: for 0.13 s that is
    // 0.13 to about 0.163 s. The 1e-6 takes up rounding in the time sums.
    EXPECT_GE(starts.at(cell) - from, after - 1e-6);
    EXPECT_LE(starts.at(cell) - from, after + 2 * kFrame + 1e-6);
  }

  static int Key(int row, int col) { return HexGrid::rowColToHashKey(row, col); }

  static AddStepMotionPool* PlaceStepPool() {
    GameObject* poolObject = GameObject::Create("AddStepMotionPool");
    // The object stays inactive until poolPref is set, so nothing that runs on activation finds
    // the pool without its prefab.
    poolObject->SetActive(false);
    auto* pool = poolObject->AddComponent<AddStepMotionPool>();
    pool->poolPref = engine::Prefab("add step", [](GameObject& root) {
      engine::AnimatorController controller;
      controller.AddState("idle", 1.0f, true);
      // The arrival check looks for this state on the animator, so the prefab must offer it along
      // with idle.
      controller.AddState(_GameManager::kAddStepGetState, 0.5f, false);
      root.AddComponent<engine::Animator>()->SetController(std::move(controller));
    });
    poolObject->SetActive(true);
    return pool;
  }
};

// Each case puts one special bubble on a small board, asks checkEraseItemPerform for its range and
// compares cells, order and spread times. An arrow lists its cells nearest first, a cross and a
// thunder with the longest spread first. A thunder also hands its lightning path to the thunder
// manager, which is compared as a track of positions.
TEST_F(RangeTest, EachSpecialTypeTakesItsCellsAtItsSpreadTimesInItsOrder) {
  struct Case {
    std::string name;
    Cells board;
    BubbleType type;
    int row;
    int col;
    // -1: the window the level begins with.
    int baseRow;
    std::vector<Item> items;
    // The lightning path's cells, thunder only.
    Cells chain;
  };
  // A spread grows by 0.05 for each step from the special bubble, empty cells included. The
  // up-left arrow at (4, 4) passes the hole at (3, 3), so (2, 3) comes at 0.10 and (1, 2) at 0.15.
  // There it stops, because row 1 is one above the window that begins at row 2.
  const Case cases[] = {
      {"bomb: the six neighbours in neighbour order",
       FullRows(3),
       BubbleType::Bomb,
       1,
       4,
       -1,
       {{0, 4, 0.05f}, {0, 5, 0.05f}, {1, 3, 0.05f}, {1, 5, 0.05f}, {2, 4, 0.05f}, {2, 5, 0.05f}},
       {}},
      {"cross in column 3 of a full even row: decreasing spread, the later column after an equal one",
       FullRows(3),
       BubbleType::Cross,
       2,
       3,
       -1,
       {{2, 10, 0.35f},
        {2, 9, 0.30f},
        {2, 8, 0.25f},
        {2, 7, 0.20f},
        {2, 0, 0.15f},
        {2, 6, 0.15f},
        {2, 1, 0.10f},
        {2, 5, 0.10f},
        {2, 2, 0.05f},
        {2, 4, 0.05f}},
       {}},
      {"right arrow from column 9 reaches column 10 only", FullRows(1), BubbleType::ArrowRight, 0, 9, -1,
       {{0, 10, 0.05f}}, {}},
      {"right arrow from the last column gives nothing", FullRows(1), BubbleType::ArrowRight, 0, 10, -1, {}, {}},
      {"left arrow: the whole row to its left, nearest first", FullRows(1), BubbleType::ArrowLeft, 0, 3, -1,
       {{0, 2, 0.05f}, {0, 1, 0.10f}, {0, 0, 0.15f}}, {}},
      {"up-left arrow counts the empty cell and stops one row above the window",
       FullRows(5, {{3, 3}}),
       BubbleType::ArrowUpperLeft,
       4,
       4,
       2,
       {{2, 3, 0.10f}, {1, 2, 0.15f}},
       {}},
      {"up-right arrow in the window's top row", FullRows(3), BubbleType::ArrowUpperRight, 2, 4, 2, {{1, 4, 0.05f}},
       {}},
      {"an arrow outside the window does nothing", FullRows(3), BubbleType::ArrowRight, 1, 4, 2, {}, {}},
      {"thunder with empty upper and side neighbours: its ring, then its own cell",
       {{0, 0}, {1, 4}, {2, 4}, {2, 5}},
       BubbleType::Thunder,
       1,
       4,
       -1,
       {{2, 4, 0.05f}, {2, 5, 0.05f}, {1, 4, 0.0f}},
       {{1, 4}}},
      {"lightning path stops at its third cell two or more steps away",
       FullRows(7),
       BubbleType::Thunder,
       6,
       5,
       -1,
       {{2, 3, 0.20f},
        {3, 3, 0.15f},
        {4, 4, 0.10f},
        {5, 4, 0.05f},
        {5, 5, 0.05f},
        {6, 4, 0.05f},
        {6, 6, 0.05f},
        {6, 5, 0.0f}},
       {{6, 5}, {5, 4}, {4, 4}, {3, 3}, {2, 3}}},
      {"the path takes up-right, then right, where up-left is empty",
       {{0, 7}, {1, 5}, {1, 6}, {2, 4}, {2, 5}},
       BubbleType::Thunder,
       2,
       5,
       -1,
       {{0, 7, 0.15f}, {1, 6, 0.10f}, {1, 5, 0.05f}, {2, 4, 0.05f}, {2, 5, 0.0f}},
       {{2, 5}, {1, 5}, {1, 6}, {0, 7}}},
      {"a colour bubble has no range", FullRows(2), BubbleType::Color, 1, 4, -1, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for every case. The test framework has already called SetUp once and will call
    // TearDown once more at the end, so tearing down first keeps the pairs matched.
    TearDown();
    SetUp();
    // The thunder manager receives the path through trackPositions. It is created anew in each
    // case, so a path left by an earlier one cannot leak in.
    auto* thunder = engine::GameObject::Create("thunder manager", content)->AddComponent<_ThunderManager>();
    StartBoard(c.board);
    // These boards are low, so the window is moved by hand to put rows above it. Both ends move
    // together to keep its height.
    if (c.baseRow >= 0) {
      manager->board().baseRow = c.baseRow;
      manager->board().topRow = c.baseRow + HexGrid::_maxShownRow;
    }
    _BubbleBaseController* special = At(c.row, c.col);
    ASSERT_NE(special, nullptr);
    special->SetBubbleType(c.type);
    // The wave takes the bubble off the board before it asks for its range.
    manager->board().eraseBubbleFromStage(c.row, c.col);
    // The list starts with an entry of another type and time. It must be gone afterwards, which
    // shows that the call replaces the list and does not add to it, even when the range is empty.
    std::vector<EraseItem> range{{0, EraseType::Hit, 9.0f}};
    // The return value tells whether there is a range at all: false for the colour bubble, for an
    // arrow outside the window and for one with no cell ahead.
    EXPECT_EQ(manager->checkEraseItemPerform(special, c.row, c.col, range), !c.items.empty());
    std::vector<Item> got;
    for (const EraseItem& item : range) {
      int row = 0;
      int col = 0;
      HexGrid::hashKeyToRowCol(item.hashKey, row, col);
      EXPECT_EQ(item.eraseType, EraseType::Effect);
      // Spread times are sums of 0.05 steps: compared to the float step.
      got.push_back({row, col, static_cast<float>(static_cast<int>(item.spreadTime / 0.05f + 0.5f)) * 0.05f});
    }
    std::vector<Item> want;
    for (const Item& item : c.items) {
      // Rounded just like the results. A quotient of 2.9999998 or 3.0000002 becomes 3 either way,
      // so both sides end up as the same float and can be compared exactly.
      want.push_back({item.row, item.col, static_cast<float>(static_cast<int>(item.spread / 0.05f + 0.5f)) * 0.05f});
    }
    EXPECT_EQ(got, want);
    std::vector<engine::Vector3> track;
    // The path is a queue and can only be read by popping it. The size is checked before the loop
    // below so that neither list is indexed past its end.
    while (!thunder->trackPositions.empty()) {
      track.push_back(thunder->trackPositions.front());
      thunder->trackPositions.pop();
    }
    ASSERT_EQ(track.size(), c.chain.size());
    for (std::size_t i = 0; i < track.size(); ++i) {
      const engine::Vector2 centre = manager->board().getBubbleLocalPosition(c.chain[i].first, c.chain[i].second);
      EXPECT_FLOAT_EQ(track[i].x, centre.x) << i;
      EXPECT_FLOAT_EQ(track[i].y, centre.y) << i;
      EXPECT_EQ(track[i].z, 0.0f);
    }
  }
}

// The cross is one of the bomb's six neighbours, so it goes at 0.05 and starts its own range from
// there. Cell (0, 10) is five columns from it: 0.05 + 5 * 0.05 = 0.30.
TEST_F(RangeTest, ABombSetsOffACrossWhoseRowFollowsFromTheCrossOwnTime) {
  StartBoard(FullRows(3));
  Type(1, 4, BubbleType::Bomb);
  Type(0, 5, BubbleType::Cross);
  // Taken before the wave starts, since the wave clears the cells and At would then find nothing
  // there.
  const Watched watched = Watch({{1, 4}, {0, 4}, {0, 5}, {2, 5}, {0, 6}, {0, 10}, {0, 0}, {0, 3}});
  const double from = engine::Time::time();
  manager->eraseEffectItems({{Key(1, 4), EraseType::Effect, 0.0f}}, 0.0f, -1, -1);
  // Row 0 has 11 cells. Without the cross itself and (0, 4), which comes before the cross in the
  // bomb's neighbour order, 9 are left, so 16 bubbles are under way in all.
  EXPECT_EQ(manager->processObjectCount(), 1u + 6u + 9u) << "the bomb, its ring, the cross's row less (0, 4)";
  const auto starts = EraseStarts(watched, 0.6);
  ExpectStart(starts, {1, 4}, from, 0.0);
  for (const auto& cell : Cells{{0, 4}, {0, 5}, {2, 5}}) ExpectStart(starts, cell, from, 0.05);
  // The cross's row, less (0, 4) that the bomb took first: from the cross's 0.05, 0.05 a column.
  ExpectStart(starts, {0, 6}, from, 0.10);
  ExpectStart(starts, {0, 10}, from, 0.30);
  ExpectStart(starts, {0, 3}, from, 0.15);
  ExpectStart(starts, {0, 0}, from, 0.30);

  const auto ranges = Events("range");
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0]["type"], 4);
  EXPECT_EQ(ranges[0]["cells"], 6);
  EXPECT_EQ(ranges[1]["type"], 7);
  EXPECT_EQ(ranges[1]["row"], 0);
  EXPECT_EQ(ranges[1]["col"], 5);
  EXPECT_EQ(ranges[1]["cells"], 9);
  // The wave began as EraseType::Effect, and the bubbles reached through the cross carry the same
  // cause, 4, as the bomb itself.
  for (const auto& erase : Events("erase")) EXPECT_EQ(erase["cause"], 4);
  EXPECT_EQ(Events("erase").size(), 16u);
}

TEST_F(RangeTest, AThunderChainIsDrawnFromTheWaveDelayNotTheThunderOwnTime) {
  GameObject* poolObject = GameObject::Create("ThunderChainPool");
  poolObject->SetActive(false);
  auto* pool = poolObject->AddComponent<ThunderChainPool>();
  pool->poolPref = engine::Prefab("segment", [](GameObject&) {});
  poolObject->SetActive(true);
  // The manager collects the path and later shows its segments as children of its own transform,
  // which is where the loop below looks for them.
  auto* thunder = GameObject::Create("thunder manager", content)->AddComponent<_ThunderManager>();
  StartBoard({{0, 4}, {1, 5}, {2, 4}, {2, 5}, {1, 3}});
  // The bomb goes at 0.3 and sets the thunder off at 0.35; its chain counts from 0.3. The path
  // runs right, then up-right, and ends where nothing lies above or beside.
  Type(1, 3, BubbleType::Bomb);
  Type(2, 4, BubbleType::Thunder);
  const double from = engine::Time::time();
  // The wave is worked out inside this call, so the thunder event is there before a frame has run.
  // The bomb at (1, 3) lies up-left of the thunder but has already left the board, so the path
  // turns right to (2, 5) instead.
  manager->eraseEffectItems({{Key(1, 3), EraseType::Effect, 0.0f}}, 0.3f, -1, -1);
  const auto chains = Events("thunder");
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(chains[0]["cells"], nlohmann::ordered_json::parse("[[2, 4], [2, 5], [1, 5]]"));
  EXPECT_TRUE(thunder->trackPositions.empty()) << "the chain was handed on to be drawn";
  double first = -1.0;
  while (engine::Time::time() - from < 0.6 && first < 0.0) {
    RunFrames(1);
    // A segment counts as drawn once its object is active; the first frame that shows one ends the
    // search.
    for (Transform* child : thunder->transform()->children()) {
      if (child->gameObject()->activeSelf()) first = engine::Time::time();
    }
  }
  ASSERT_GE(first, 0.0);
  const double expected = 0.3 + StepTimeCurve::GetStepTime(1.0f);
  EXPECT_GE(first - from, expected - 1e-6);
  // Two frames are about 0.033 s, less than the 0.05 s between the bomb and the thunder. A chain
  // timed from the thunder's 0.35 would therefore fall outside this range.
  EXPECT_LE(first - from, expected + 2 * kFrame + 1e-6);
}

TEST_F(RangeTest, AShotThatHitsAnEclipseIsSwallowedByIt) {
  WriteLevel(0, {{0, 0, 2, Y}, {1, 0, 2, B}, {3, 0, 2, Y}, {5, 0, 2, B}}, 10, 0, 7, {1, 1, 1});
  StartLevel();
  // A blue that a hit cannot take stands in for the eclipse.
  Type(0, 1, BubbleType::Eclipse);
  const _BubbleBaseController* eclipse = At(0, 1);
  Shoot(0, 2);
  double landed = -1.0;
  for (int f = 0; f < 120 && landed < 0.0; ++f) {
    RunFrames(1);
    // The time comes from the event and not from the frame in which it was noticed, so the erase
    // can be measured from the landing itself.
    if (!Events("landed").empty()) landed = Events("landed").back()["t"].get<double>();
  }
  ASSERT_GE(landed, 0.0);
  ASSERT_NE(At(0, 2), nullptr);
  // At the landing the shot is still on the board, so it can be watched from here. It leaves 0.13
  // s later.
  const auto starts = EraseStarts(Watch({{0, 2}}), 0.4);
  ExpectStart(starts, {0, 2}, landed, 0.13);
  const auto erases = Events("erase");
  ASSERT_EQ(erases.size(), 1u);
  EXPECT_EQ(erases[0]["row"], 0);
  EXPECT_EQ(erases[0]["col"], 2);
  // Cause 16 marks a bubble swallowed by an eclipse, apart from 2 for a hit and 4 for a range. No
  // range follows, since the eclipse does not go off.
  EXPECT_EQ(erases[0]["cause"], 16);
  EXPECT_EQ(At(0, 1), eclipse) << "the eclipse stays";
  EXPECT_TRUE(Events("range").empty());
}

// Whole shots on levels of the shipped types: the hit sets the special bubble off.
class RangeShotTest : public RangeTest {
 protected:
  static constexpr int kColor = 2;
  static constexpr int kBomb = 4;
  static constexpr int kCross = 7;
  static constexpr int kEclipse = 24;

  // Fires at the cell, waits for the landing there and returns its time.
  double ShootAndLand(int row, int col) {
    Shoot(row, col);
    // At most 180 frames, 3 s of game time, so a shot that never lands ends in a failure and not
    // in an endless loop.
    for (int f = 0; f < 180; ++f) {
      RunFrames(1);
      const auto landed = Events("landed");
      if (!landed.empty()) {
        EXPECT_EQ(landed.back()["row"], row);
        EXPECT_EQ(landed.back()["col"], col);
        return landed.back()["t"].get<double>();
      }
    }
    // A function that returns a value cannot use the ASSERT macros, so the failure is recorded and
    // -1 handed back.
    ADD_FAILURE() << "no landing";
    return -1.0;
  }

  // Erase causes in the order they were scheduled, by cell.
  static std::vector<std::tuple<int, int, int>> Causes() {
    std::vector<std::tuple<int, int, int>> causes;
    for (const auto& e : Events("erase")) {
      causes.emplace_back(e["row"].get<int>(), e["col"].get<int>(), e["cause"].get<int>());
    }
    return causes;
  }
};

// The shot lands between a yellow and the bomb. The bomb goes by the hit at 0.13, and its range
// follows one spread step later, 0.13 + 0.05 = 0.18. The shot is part of that range, being a
// neighbour of the bomb.
TEST_F(RangeShotTest, ABombHitByTheShotTakesItsNeighboursAndTheShotOneStepLater) {
  WriteLevel(0, {{0, 0, kColor, Y}, {3, 0, kColor, Y}, {5, 0, kBomb, 0}, {6, 0, kColor, B}, {9, 0, kColor, B}}, 10, 0,
             7, {1, 1, 1});
  StartLevel();
  const double landed = ShootAndLand(0, 4);
  const Watched watched = Watch({{0, 4}, {0, 5}, {0, 6}});
  const auto starts = EraseStarts(watched, 0.5);
  ExpectStart(starts, {0, 5}, landed, 0.13);
  ExpectStart(starts, {0, 4}, landed, 0.18);
  ExpectStart(starts, {0, 6}, landed, 0.18);
  // The order is that of scheduling: first the bomb with cause 2 for the hit, then its two
  // neighbours with cause 4, in neighbour order.
  EXPECT_EQ(Causes(), (std::vector<std::tuple<int, int, int>>{{0, 5, 2}, {0, 4, 4}, {0, 6, 4}}));
  EXPECT_NE(At(0, 3), nullptr) << "a hit does not take a colour bubble";
}

// The shot at (1, 4) lies below the cross and so outside its row. The closing step takes it
// instead, with an earlier time than the cross: 0.08 against 0.13.
TEST_F(RangeShotTest, ACrossAboveTheShotTakesItsRowAndTheShotGoesByTheClosingStep) {
  std::vector<std::vector<int>> level;
  for (int col = 0; col < 11; ++col) {
    // Yellow and blue alternate around the cross, so no two neighbours in the row share a colour.
    level.push_back({col, 0, col == 5 ? kCross : kColor, col == 5 ? 0 : (col % 2 == 0 ? Y : B)});
  }
  WriteLevel(0, level, 10, 0, 7, {1, 1, 1});
  StartLevel();
  const double landed = ShootAndLand(1, 4);
  const Watched watched = Watch({{1, 4}, {0, 5}, {0, 4}, {0, 6}, {0, 0}, {0, 10}});
  const auto starts = EraseStarts(watched, 0.6);
  ExpectStart(starts, {1, 4}, landed, 0.08);
  ExpectStart(starts, {0, 5}, landed, 0.13);
  ExpectStart(starts, {0, 4}, landed, 0.18);
  ExpectStart(starts, {0, 6}, landed, 0.18);
  // Column 0 is five columns from the cross: 0.13 + 5 * 0.05 = 0.38. Column 10 is just as far on
  // the other side.
  ExpectStart(starts, {0, 0}, landed, 0.38);
  ExpectStart(starts, {0, 10}, landed, 0.38);
  const auto causes = Causes();
  // The cross, the ten others in its row and the shot. The shot is scheduled last although it is
  // the first to leave the board, so the order of the events is not the order of the erases in
  // time.
  ASSERT_EQ(causes.size(), 12u);
  EXPECT_EQ(causes.front(), std::make_tuple(0, 5, 2));
  EXPECT_EQ(causes.back(), std::make_tuple(1, 4, 4)) << "the shot last, by the closing step";
}

// Three links in a row: the hit takes the bomb at 0.13, the bomb takes the cross at 0.18, and the
// cross takes its row from its own time. Its ends, five columns away, go at 0.18 + 0.25 = 0.43.
TEST_F(RangeShotTest, ABombSetsOffACrossInTheRowAbove) {
  // Row 0 a cross among yellows and blues; below it the bomb and a yellow hold the shot.
  std::vector<std::vector<int>> level{{5, 1, kBomb, 0}, {6, 1, kColor, Y}};
  for (int col = 0; col < 11; ++col) {
    level.push_back({col, 0, col == 5 ? kCross : kColor, col == 5 ? 0 : (col % 2 == 0 ? Y : B)});
  }
  WriteLevel(0, level, 10, 0, 7, {1, 1, 1});
  StartLevel();
  const double landed = ShootAndLand(2, 6);
  const Watched watched = Watch({{1, 5}, {0, 5}, {2, 6}, {0, 4}, {0, 7}, {0, 0}, {0, 10}});
  const auto starts = EraseStarts(watched, 0.7);
  ExpectStart(starts, {1, 5}, landed, 0.13);
  ExpectStart(starts, {0, 5}, landed, 0.18);
  ExpectStart(starts, {2, 6}, landed, 0.18);
  // The cross's row from the cross's own time.
  ExpectStart(starts, {0, 4}, landed, 0.23);
  ExpectStart(starts, {0, 7}, landed, 0.28);
  ExpectStart(starts, {0, 0}, landed, 0.43);
  ExpectStart(starts, {0, 10}, landed, 0.43);
  const auto ranges = Events("range");
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0]["type"], kBomb);
  // Two of the bomb's six neighbours, (1, 4) and (2, 5), are empty. Left are the cross, (0, 6),
  // the yellow beside the bomb and the shot.
  EXPECT_EQ(ranges[0]["cells"], 4);
  EXPECT_EQ(ranges[1]["type"], kCross);
  // (0, 6) was still there when the cross went; the bomb's list takes it first.
  EXPECT_EQ(ranges[1]["cells"], 10);
  // The bomb, its four neighbours, and nine from the cross. The cross reported ten cells, but (0,
  // 6) is erased once only, as part of the bomb's range.
  EXPECT_EQ(Events("erase").size(), 1u + 4u + 9u);
}

// Here the eclipse comes from the level file, unlike the earlier test that changes the type of a
// blue bubble. Time and cause must agree with that one.
TEST_F(RangeShotTest, AnEclipseSwallowsTheShotThatHitsIt) {
  WriteLevel(0, {{0, 0, kColor, Y}, {1, 0, kEclipse, 0}, {3, 0, kColor, Y}, {5, 0, kColor, B}}, 10, 0, 7, {1, 1, 1});
  StartLevel();
  const _BubbleBaseController* eclipse = At(0, 1);
  ASSERT_NE(eclipse, nullptr);
  const double landed = ShootAndLand(0, 2);
  const auto starts = EraseStarts(Watch({{0, 2}}), 0.4);
  ExpectStart(starts, {0, 2}, landed, 0.13);
  EXPECT_EQ(Causes(), (std::vector<std::tuple<int, int, int>>{{0, 2, 16}}));
  EXPECT_EQ(At(0, 1), eclipse);
}

class AddStepMotionTest : public RangeTest {
 protected:
  void SetUp() override {
    RangeTest::SetUp();
    pool = PlaceStepPool();
    StartBoard(FullRows(1));
  }

  std::vector<GameObject*> Flying() const {
    std::vector<GameObject*> out;
    for (const auto& ref : pool->poolSet) {
      // The pool keeps its objects between uses, so only the active ones are in flight. A
      // reference whose object is gone gives null and is skipped.
      if (ref.Get() != nullptr && ref.Get()->activeSelf()) out.push_back(ref.Get());
    }
    return out;
  }

  AddStepMotionPool* pool = nullptr;
};

// Granted steps are booked in two parts. The total and the ObtainStep flag change inside the call,
// while the surplus grows by one whenever a step reaches the shooter, at about 0.8 s and 0.9 s.
TEST_F(AddStepMotionTest, StepsCountAtOnceAndArriveOneByOneAtTheShooter) {
  // ObtainStep returns a reference, so the flag is cleared here to show that the call sets it.
  _ApplicationModel::ObtainStep() = false;
  const int total = _ApplicationModel::TotalStep();
  const int surplus = _ApplicationModel::SurplusStep();
  const double from = engine::Time::time();
  manager->SetAddStepMotion({1.0f, 4.0f}, 2);
  EXPECT_TRUE(_ApplicationModel::ObtainStep());
  EXPECT_EQ(_ApplicationModel::TotalStep(), total + 2);
  EXPECT_EQ(_ApplicationModel::SurplusStep(), surplus);
  ASSERT_EQ(Events("steps granted").size(), 1u);
  EXPECT_EQ(Events("steps granted")[0]["count"], 2);
  // Taken while both are in flight. The pointers remain of use after a step has gone back to the
  // pool, and their order is the order of arrival.
  const std::vector<GameObject*> steps = Flying();
  ASSERT_EQ(steps.size(), 2u);

  std::vector<double> arrivals;
  int seen = surplus;
  bool burstChecked = false;
  while (engine::Time::time() - from < 1.2) {
    RunFrames(1);
    if (!burstChecked && engine::Time::time() - from >= 0.3 + kFrame) {
      // Out 1.25 units: the first to the right, the second to the left.
      burstChecked = true;
      // The burst starts at x = 1, so 1.25 units out is 2.25 on the right and -0.25 on the left,
      // with the height unchanged.
      EXPECT_NEAR(steps[0]->transform()->position().x, 2.25f, 1e-3f);
      EXPECT_NEAR(steps[1]->transform()->position().x, -0.25f, 1e-3f);
      EXPECT_NEAR(steps[1]->transform()->position().y, 4.0f, 1e-3f);
    }
    // A loop and not a single check, so two arrivals in one frame would each get their own entry.
    // The entry's index also picks the step that must now be at the shooter.
    while (_ApplicationModel::SurplusStep() > seen) {
      ++seen;
      arrivals.push_back(engine::Time::time() - from);
      GameObject* arrived = steps[arrivals.size() - 1];
      const engine::Vector3 at = arrived->transform()->position();
      const engine::Vector3 target = shooter->transform()->position();
      EXPECT_NEAR(at.x, target.x, 1e-3f);
      EXPECT_NEAR(at.y, target.y, 1e-3f);
      EXPECT_TRUE(arrived->GetComponent<engine::Animator>()->IsInState(_GameManager::kAddStepGetState));
    }
  }
  ASSERT_EQ(arrivals.size(), 2u);
  EXPECT_NEAR(arrivals[0], 0.8, 2 * kFrame);
  EXPECT_NEAR(arrivals[1], 0.9, 2 * kFrame);
  EXPECT_EQ(_ApplicationModel::TotalStep(), total + 2) << "arrivals add to what is left, not to the total";
  // Each goes back to the pool 1.5 s after its arrival.
  RunSeconds(2.3 - (engine::Time::time() - from));
  EXPECT_EQ(Flying().size(), 1u);
  RunSeconds(0.2);
  EXPECT_TRUE(Flying().empty());
}

// A grant of zero moves no counter and takes nothing from the pool, yet it still raises the flag.
// The 1.5 s wait goes beyond the arrival times of real steps, so a late change to the surplus
// would show.
TEST_F(AddStepMotionTest, NoStepsStillHoldTheTurnEndOpen) {
  _ApplicationModel::ObtainStep() = false;
  const int total = _ApplicationModel::TotalStep();
  const int surplus = _ApplicationModel::SurplusStep();
  manager->SetAddStepMotion({0.0f, 0.0f}, 0);
  EXPECT_TRUE(_ApplicationModel::ObtainStep());
  EXPECT_EQ(_ApplicationModel::TotalStep(), total);
  EXPECT_TRUE(Flying().empty());
  RunSeconds(1.5);
  EXPECT_EQ(_ApplicationModel::SurplusStep(), surplus);
}

class StepScanTest : public RangeTest {
 protected:
  static constexpr int kAddStep = 13;
  // Freeze (64) as level files store it.
  static constexpr int kFreezeCode = 1 << (15 - 6);

  // Null when the cell is empty or holds a bubble of another class.
  _TypeStepController* StepAt(int row, int col) const { return dynamic_cast<_TypeStepController*>(At(row, col)); }
};

// A count starts at 5 and drops by one with each scan of the window. Four scans leave 1, and the
// fifth spends the bubble and puts a colour bubble in its place. The add-step bubble at (0, 3)
// lies above the window and stays at 5.
TEST_F(StepScanTest, VisibleAddStepBubblesCountDownAndASpentOneBecomesAColorBubbleWithItsStates) {
  // A column down to row 12 puts row 0 above the window (rows 2..12).
  std::vector<std::vector<int>> level;
  // The colours alternate down the column, and red and yellow are the only ones on the board, so a
  // spent bubble can turn into nothing else.
  for (int row = 0; row <= 12; ++row) level.push_back({0, row, 2, row % 2 == 0 ? R : Y});
  level.push_back({3, 0, kAddStep, 0});
  level.push_back({3, 5, kAddStep, 0});
  level.push_back({5, 5, kAddStep, 0, kFreezeCode});
  WriteLevel(0, level, 10, 0, 7, {1, 1, 1});
  StartLevel();
  // The rest depends on row 0 being out of view, so a window that begins elsewhere stops the test
  // here.
  ASSERT_EQ(manager->board().baseRow, 2);
  const _BubbleBaseController* plain = At(5, 3);
  std::vector<std::pair<int, int>> replaced;
  manager->board().onBubbleReplaced.Add([&](int row, int col) { replaced.emplace_back(row, col); });
  const int target = _ApplicationModel::ClassicModeTargetCnt();

  for (int step = 1; step <= 4; ++step) manager->scanVisibleStageBubblesAfterStep();
  ASSERT_NE(StepAt(5, 3), nullptr);
  EXPECT_EQ(StepAt(5, 3)->StepCnt(), 1);
  EXPECT_EQ(StepAt(5, 5)->StepCnt(), 1) << "a frozen one counts too";
  EXPECT_EQ(StepAt(0, 3)->StepCnt(), 5) << "none counts above the window";
  EXPECT_TRUE(replaced.empty());
  // The dump shows the count of add-step bubbles only.
  for (const auto& cell : BoardInPlay::Dump()) {
    const bool step = cell["type"] == kAddStep;
    EXPECT_EQ(cell.contains("stepCnt"), step) << cell.dump();
    if (step) {
      EXPECT_EQ(cell["stepCnt"], cell["row"] == 0 ? 5 : 1) << cell.dump();
    }
  }

  manager->scanVisibleStageBubblesAfterStep();
  // The scan reports its replacements in column order within the row, and the freeze on (5, 5)
  // does not hold it back.
  EXPECT_EQ(replaced, (std::vector<std::pair<int, int>>{{5, 3}, {5, 5}}));
  for (const auto& [row, col] : replaced) {
    SCOPED_TRACE(col);
    const _BubbleBaseController* now = At(row, col);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->BubbleType(), BubbleType::Color);
    const int color = static_cast<int>(now->BubbleColor());
    EXPECT_TRUE(color == R || color == Y) << "a colour of the board: " << color;
    EXPECT_TRUE(now->IsOnStage());
  }
  EXPECT_EQ(static_cast<int>(At(5, 3)->StateMask()), 0);
  // The freeze is carried over to the new bubble, and the one without a state gets none.
  EXPECT_EQ(At(5, 5)->StateMask(), StateType::freeze);
  // The spent bubble is exchanged for another object and not just given a new type, so a pointer
  // kept from before no longer leads to what is on the board.
  EXPECT_NE(At(5, 3), plain);
  EXPECT_EQ(_ApplicationModel::ClassicModeTargetCnt(), target + 2) << "colour bubbles count towards the goal";
  const auto events = Events("replaced");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["row"], 5);
  EXPECT_EQ(events[0]["col"], 3);
  EXPECT_EQ(events[0]["type"], 2);
  // The spent bubble went back to its pool.
  RunFrames(2);
  EXPECT_TRUE(Parked(plain, "add step"));
}

// The landing uses up the last step, so the surplus is 0 while two granted steps are still on
// their way. The level must not end in that gap, and the shooter has to open before the first of
// them arrives.
TEST_F(StepScanTest, TheLastStepSpentOnAnAddStepBubbleOpensTheShooterAndItsStepsArrive) {
  PlaceStepPool();
  // One step; the red shot lands between the add-step bubble and a blue, matching nothing.
  WriteLevel(0, {{0, 0, 2, Y}, {1, 0, 2, B}, {2, 0, kAddStep, 0}, {4, 0, 2, B}}, 1, 0, 7, {1, 1, 1});
  StartLevel();
  // Spent down to "+2".
  for (int i = 0; i < 3; ++i) StepAt(0, 2)->ChangeStepCnt();
  const int total = _ApplicationModel::TotalStep();
  Shoot(0, 3);
  double landed = -1.0;
  for (int f = 0; f < 120 && landed < 0.0; ++f) {
    RunFrames(1);
    if (!Events("landed").empty()) landed = Events("landed").back()["t"].get<double>();
  }
  ASSERT_GE(landed, 0.0);
  EXPECT_EQ(_ApplicationModel::SurplusStep(), 0);
  std::vector<double> arrivals;
  int seen = 0;
  double open = -1.0;
  while (engine::Time::time() - landed < 2.0) {
    RunFrames(1);
    // Only the first moment counts; later frames leave the stored time alone.
    if (open < 0.0 && manager->CanAcceptShot()) open = engine::Time::time() - landed;
    // The surplus was 0 at the landing, so each rise above seen is one granted step arriving.
    for (; _ApplicationModel::SurplusStep() > seen; ++seen) arrivals.push_back(engine::Time::time() - landed);
  }
  ASSERT_EQ(Events("steps granted").size(), 1u);
  EXPECT_EQ(Events("steps granted")[0]["count"], 2);
  EXPECT_EQ(_ApplicationModel::TotalStep(), total + 2);
  // Steps on their way hold off the end of the level, even though none was left when the shot
  // landed.
  EXPECT_TRUE(Events("game over").empty());
  EXPECT_EQ(_ApplicationModel::CurrGameState(), GameState::Playing);
  EXPECT_GE(open, 0.0) << "the shooter opens while the steps are on their way";
  // The hit erases it at 0.13 s; its steps arrive 0.8 s and 0.9 s later.
  ASSERT_EQ(arrivals.size(), 2u);
  // 0.13 + 0.8 = 0.93 s after the landing for the first step and 1.03 s for the second, well
  // inside the 2 s watched above.
  EXPECT_NEAR(arrivals[0], 0.13 + 0.8, 2 * kFrame);
  EXPECT_NEAR(arrivals[1], 0.13 + 0.9, 2 * kFrame);
  EXPECT_LT(open, arrivals[0]);
}

} // namespace
} // namespace Test_Version::testing
