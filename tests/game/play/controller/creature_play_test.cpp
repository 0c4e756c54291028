// The creatures' turn on small boards: where bees and copters strike and what they take, when
// they are sent off instead, how falling bird eggs come back, and Rescue levels won and lost.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/time/time.hpp"
#include "engine/util/random.hpp"
#include "game/board/creatures/bee_controller.hpp"
#include "game/board/types/type_bird_egg_controller.hpp"
#include "game/board/types/type_copter_controller.hpp"
#include "tests/game/board/creatures/creature_scene.hpp"
#include "tests/game/play/controller/level_scene.hpp"

namespace Test_Version::testing {
namespace {

constexpr int R = 1;  // red
constexpr int Y = 2;  // yellow
constexpr int B = 4;  // blue
constexpr int kColor = 2;
constexpr int kDiamond = 27;
constexpr int kPixie = 47;
constexpr int kBirdEgg = 49;
// State codes as the level files store them: bit-reversed over 16 bits.
constexpr int kFreezeCode = 1 << (15 - 6);
constexpr int kGolemOffCode = 1 << (15 - 9);
constexpr double kFrame = 1.0 / 60.0;

using Cell = std::pair<int, int>;

class CreaturePlayTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    PlaceOverlayTestPools();
    PlaceCreaturePools();
  }

  template <class Predicate>
  static double RunUntil(Predicate done, double seconds) {
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      RunFrames(1);
      if (done()) return engine::Time::time();
    }
    return -1.0;
  }

  // A seed whose first draw of 0..n-1 is k, so the next target choice sees k.
  static std::uint32_t SeedForDraw(int n, int k) {
    for (std::uint32_t seed = 1;; ++seed) {
      engine::Random::InitState(seed);
      if (engine::Random::Range(0, n) == k) return seed;
    }
  }

  _BubbleBaseController* At(int row, int col) const { return manager->board().GetBubbleCtrlAt(row, col); }

  // A bee let out at the origin and queued, as an erased pixie does.
  engine::GameObject* QueueBee() const {
    engine::GameObject* bee = BeePool::Instance()->GetPoolObject(nullptr);
    bee->transform()->SetPosition({0.0f, -2.0f, 0.0f});
    bee->GetComponent<_BeeController>()->ReleaseBee(0);
    manager->AddPerformQueue("pixie", bee);
    return bee;
  }

  // A copter that has taken off below the board, queued.
  _TypeCopterController* QueueCopter() const {
    engine::GameObject* object = factory->GetPoolObject("copter");
    auto* copter = object->GetComponent<_TypeCopterController>();
    copter->InitalizeBubble(BubbleType::Copter, BubbleColor::Null, 0, 0, true);
    object->transform()->SetPosition({0.0f, -3.0f, 0.0f});
    manager->AddPerformQueue("copter", object);
    return copter;
  }

  // Runs the creatures' turn as the drop would, with the shooter closed.
  void CreatureTurn() const {
    manager->SetWaitShoot(true);
    manager->checkWaittingItems();
  }

  static std::set<Cell> Cells(const std::vector<nlohmann::ordered_json>& events) {
    std::set<Cell> cells;
    for (const auto& e : events) cells.emplace(e["row"].get<int>(), e["col"].get<int>());
    return cells;
  }
};

// --- The target ---

TEST_F(CreaturePlayTest, TheTargetIsTheFirstCandidateAtOrAfterTheDrawElseTheLastBeforeIt) {
  // Window rows 0..1, 22 positions. Candidates at positions 1, 7 and 13; a diamond at 3 and
  // a golem_off red at 5 are passed over, and position 21 (the odd row's eleventh) holds none.
  WriteLevel(0, {{1, 0, kColor, R}, {3, 0, kDiamond, 0}, {5, 0, kColor, R, kGolemOffCode}, {7, 0, kColor, Y},
                 {2, 1, kColor, B}},
             10, 0, 7, {1, 1, 1});
  StartLevel();
  struct Case {
    int k;
    Cell cell;
  };
  for (const Case& c : {Case{0, {0, 1}}, Case{1, {0, 1}}, Case{2, {0, 7}}, Case{3, {0, 7}}, Case{5, {0, 7}},
                        Case{7, {0, 7}}, Case{8, {1, 2}}, Case{13, {1, 2}}, Case{14, {1, 2}}, Case{21, {1, 2}}}) {
    SCOPED_TRACE(c.k);
    int row = 0;
    int col = 0;
    EXPECT_TRUE(manager->findPixieAttackPoint(c.k, row, col));
    EXPECT_EQ(Cell(row, col), c.cell);
  }
  // The draw comes from the game's random stream over the window's positions.
  for (const std::uint32_t seed : {3u, 17u, 40u}) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    const int k = engine::Random::Range(0, 22);
    engine::Random::InitState(seed);
    int row = 0;
    int col = 0;
    int expectedRow = 0;
    int expectedCol = 0;
    ASSERT_TRUE(manager->findPixieAttackPoint(row, col));
    manager->findPixieAttackPoint(k, expectedRow, expectedCol);
    EXPECT_EQ(Cell(row, col), Cell(expectedRow, expectedCol));
  }
}

TEST_F(CreaturePlayTest, WithOnlyDiamondsAndGolemOffBubblesBeesFlyOffAndCoptersExplode) {
  WriteLevel(0, {{0, 0, kDiamond, 0}, {1, 0, kColor, R, kGolemOffCode}, {2, 0, kDiamond, 0}}, 10, 0, 7, {1, 1, 1});
  StartLevel();
  int row = 0;
  int col = 0;
  EXPECT_FALSE(manager->findPixieAttackPoint(0, row, col));
  EXPECT_EQ(Cell(row, col), Cell(-1, -1));

  PlayEventLog::Clear();
  engine::GameObject* bee = QueueBee();
  _TypeCopterController* copter = QueueCopter();
  CreatureTurn();
  EXPECT_TRUE(manager->performQueue().empty());
  EXPECT_EQ(manager->processObjectCount(), 0u);
  ASSERT_EQ(Events("no attack").size(), 2u);
  EXPECT_EQ(Events("no attack")[0]["key"], "pixie");
  EXPECT_EQ(Events("no attack")[1]["key"], "copter");
  EXPECT_TRUE(Events("attack").empty());
  EXPECT_TRUE(copter->copterStates.Get()->IsInState(_TypeCopterController::kExploState));

  EXPECT_GE(RunUntil([this] { return manager->CanAcceptShot(); }, 1.0), 0.0);
  RunFrames(240);
  EXPECT_TRUE(Events("erase").empty());
  EXPECT_FALSE(bee->activeSelf()) << "the bee is back in its pool";
  EXPECT_FALSE(copter->gameObject()->activeSelf()) << "the copter is back in its pool";
  EXPECT_EQ(manager->board().bubbleMatrix.GetKeys().size(), 3u);
}

// --- The attacks ---

TEST_F(CreaturePlayTest, ABeeTakesItsTargetsWholeColorGroupAfterItsSting) {
  // One red group of four; the diamonds and the golem_off yellow (which keeps the level open)
  // are never a target.
  WriteLevel(0, {{0, 0, kColor, R}, {1, 0, kColor, R}, {2, 0, kColor, R}, {0, 1, kColor, R}, {5, 0, kDiamond, 0},
                 {6, 0, kDiamond, 0}, {8, 0, kColor, Y, kGolemOffCode}},
             10, 0, 7, {1, 1, 1});
  StartLevel();
  const std::map<Cell, const _BubbleBaseController*> reds = {
      {{0, 0}, At(0, 0)}, {{0, 1}, At(0, 1)}, {{0, 2}, At(0, 2)}, {{1, 0}, At(1, 0)}};
  PlayEventLog::Clear();
  QueueBee();
  const double from = engine::Time::time();
  CreatureTurn();
  ASSERT_EQ(Events("attack").size(), 1u);
  EXPECT_EQ(Events("attack")[0]["key"], "pixie");
  EXPECT_TRUE(reds.contains({Events("attack")[0]["row"].get<int>(), Events("attack")[0]["col"].get<int>()}));
  EXPECT_EQ(Cells(Events("erase")), (std::set<Cell>{{0, 0}, {0, 1}, {0, 2}, {1, 0}}));
  for (const auto& e : Events("erase")) EXPECT_EQ(e["cause"], static_cast<int>(EraseType::Effect));
  EXPECT_EQ(manager->processObjectCount(), 4u) << "the turn waits for the stung group";

  // Nothing goes before the needle has flown: the bee's release alone takes 0.35 s.
  const auto left = LeaveTimes(reds, 2.0);
  ASSERT_EQ(left.size(), 4u);
  for (const auto& [cell, at] : left) EXPECT_GT(at - from, _BeeController::kReleaseTime) << cell.first << ", " << cell.second;
  EXPECT_GE(RunUntil([this] { return manager->CanAcceptShot(); }, 2.0), 0.0);
  EXPECT_EQ(Cells(Events("fall")), std::set<Cell>{}) << "the diamonds hang from row 0";
}

TEST_F(CreaturePlayTest, ABeeStingingAFrozenBubbleLeavesItsColorGroup) {
  WriteLevel(0, {{0, 0, kColor, R, kFreezeCode}, {1, 0, kColor, R}, {2, 0, kColor, R}}, 10, 0, 7, {1, 1, 1});
  StartLevel();
  PlayEventLog::Clear();
  QueueBee();
  engine::Random::InitState(SeedForDraw(11, 0));
  CreatureTurn();
  ASSERT_EQ(Events("attack").size(), 1u);
  EXPECT_EQ(Events("attack")[0]["row"], 0);
  EXPECT_EQ(Events("attack")[0]["col"], 0);
  EXPECT_GE(RunUntil([this] { return manager->CanAcceptShot(); }, 3.0), 0.0);
  // Stung alone, by an effect.
  ASSERT_EQ(Events("erase").size(), 1u);
  EXPECT_EQ(Cells(Events("erase")), (std::set<Cell>{{0, 0}}));
  EXPECT_EQ(Events("erase")[0]["cause"], static_cast<int>(EraseType::Effect));
  EXPECT_NE(At(0, 1), nullptr);
  EXPECT_NE(At(0, 2), nullptr);
}

TEST_F(CreaturePlayTest, ACopterStrikesItsCellThenItsNeighboursAtItsArrival) {
  std::vector<std::vector<int>> level;
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 11; ++col) {
      if (HexGrid::isVaildRowCol(row, col)) level.push_back({col, row, kColor, row == 1 ? Y : R});
    }
  }
  WriteLevel(0, level, 10, 0, 7, {1, 1, 1});
  StartLevel();
  // Position 15 of the 33: (1, 4).
  std::map<Cell, const _BubbleBaseController*> watched;
  for (const auto& key : manager->board().bubbleMatrix.GetKeys()) {
    int row = 0;
    int col = 0;
    HexGrid::hashKeyToRowCol(key, row, col);
    watched[{row, col}] = At(row, col);
  }
  std::set<Cell> ring;
  for (int n = 0; n < 6; ++n) {
    int row = 0;
    int col = 0;
    HexGrid::neighborRowColAt(n, 1, 4, row, col);
    ring.emplace(row, col);
  }
  PlayEventLog::Clear();
  QueueCopter();
  engine::Random::InitState(SeedForDraw(33, 15));
  const double from = engine::Time::time();
  CreatureTurn();
  ASSERT_EQ(Events("attack").size(), 1u);
  EXPECT_EQ(Events("attack")[0]["key"], "copter");
  EXPECT_EQ(Cell(Events("attack")[0]["row"].get<int>(), Events("attack")[0]["col"].get<int>()), Cell(1, 4));

  const auto left = LeaveTimes(watched, 1.5);
  std::set<Cell> gone;
  for (const auto& [cell, at] : left) gone.insert(cell);
  std::set<Cell> expected = ring;
  expected.insert({1, 4});
  EXPECT_EQ(gone, expected);
  // A copter that has long taken off flies 0.7 s; its ring goes 0.05 s after its cell.
  const double flight = _TypeCopterController::kFlightTime;
  EXPECT_NEAR(left.at({1, 4}) - from, flight, 2 * kFrame);
  for (const Cell& cell : ring) EXPECT_NEAR(left.at(cell) - from, flight + 0.05, 2 * kFrame) << cell.first << ", " << cell.second;
}

TEST_F(CreaturePlayTest, AGoalMetByTheShotThatFreedTheBeeSendsItOff) {
  // The shot makes three reds with the pixie: the level's last targets.
  WriteLevel(0, {{0, 0, kPixie, R}, {1, 0, kColor, R}}, 10, 0, 1, {1, 1});
  StartLevel();
  Shoot(0, 2);
  ASSERT_GE(RunUntil([this] { return !Events("success").empty(); }, 4.0), 0.0);
  const auto queued = Events("queued");
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0]["queue"], "perform");
  EXPECT_EQ(queued[0]["key"], "pixie");
  EXPECT_TRUE(Events("attack").empty());
  ASSERT_EQ(Events("no attack").size(), 1u);
  RunFrames(240);
  EXPECT_TRUE(Out<BeePool>().empty()) << "the bee flew off and went back to its pool";
}

// --- Bird eggs ---

TEST_F(CreaturePlayTest, AFallingEggLandsBesideItsColor) {
  // The frozen egg hangs from the two reds; the shot takes them and the egg, its ice gone,
  // flies to the blue.
  WriteLevel(0, {{0, 0, kColor, R}, {1, 0, kColor, R}, {5, 0, kColor, B}, {9, 0, kColor, Y},
                 {0, 1, kBirdEgg, B, kFreezeCode}, {10, 0, kBirdEgg, Y}},
             10, 1, 7, {1, 1, 1});
  StartLevel();
  ASSERT_TRUE(HasFlag(At(1, 0)->StateMask(), StateType::freeze));
  Shoot(0, 2);
  ASSERT_GE(RunUntil([this] { return !Events("bird landed").empty(); }, 6.0), 0.0);
  EXPECT_EQ(Events("queued").size(), 1u);
  EXPECT_EQ(Events("queued")[0]["queue"], "landing");
  EXPECT_EQ(Events("queued")[0]["key"], "bird egg");
  const auto landing = Events("bird landed")[0];
  EXPECT_EQ(landing["color"], B);
  const Cell cell{landing["row"].get<int>(), landing["col"].get<int>()};
  EXPECT_TRUE(cell == Cell(0, 4) || cell == Cell(0, 6)) << cell.first << ", " << cell.second;
  auto* egg = dynamic_cast<_TypeBirdEggController*>(At(cell.first, cell.second));
  ASSERT_NE(egg, nullptr);
  EXPECT_EQ(egg->BubbleColor(), BubbleColor::Blue);
  EXPECT_EQ(static_cast<int>(egg->StateMask()), 0);
  EXPECT_GE(RunUntil([this] { return manager->CanAcceptShot(); }, 2.0), 0.0);
  EXPECT_EQ(_ApplicationModel::RescueModeScore(), 0);
  EXPECT_TRUE(Events("success").empty());
}

TEST_F(CreaturePlayTest, TwoEggsOfOnePassNeverShareACell) {
  // Both eggs hang from the reds; only (0, 5) and (0, 7) touch the blue.
  WriteLevel(0, {{0, 0, kColor, R}, {1, 0, kColor, R}, {6, 0, kColor, B}, {10, 0, kBirdEgg, Y}, {0, 1, kBirdEgg, B},
                 {1, 1, kBirdEgg, B}},
             10, 1, 7, {1, 1, 1});
  StartLevel();
  Shoot(0, 2);
  ASSERT_GE(RunUntil([this] { return Events("bird landed").size() == 2; }, 6.0), 0.0);
  EXPECT_EQ(Cells(Events("bird landed")), (std::set<Cell>{{0, 5}, {0, 7}}));
}

TEST_F(CreaturePlayTest, AnEggWithNowhereToLandBurstsAndItsBirdIsCounted) {
  // The shot clears the board: no edge cell is left, so the egg bursts and the last bird is free.
  WriteLevel(0, {{0, 0, kColor, R}, {1, 0, kColor, R}, {0, 1, kBirdEgg, Y}}, 10, 1, 7, {1, 1, 1});
  StartLevel();
  EXPECT_EQ(_ApplicationModel::RescueModeTargetCnt(), 1);
  Shoot(0, 2);
  ASSERT_GE(RunUntil([this] { return !Events("success").empty(); }, 6.0), 0.0);
  EXPECT_TRUE(Events("bird landed").empty());
  EXPECT_EQ(_ApplicationModel::RescueModeScore(), 1);
  ASSERT_GE(RunUntil([this] { return !Events("rescued").empty(); }, 3.0), 0.0);
  EXPECT_EQ(Events("rescued")[0]["score"], 1);
  EXPECT_EQ(_ApplicationModel::RescueModeDisplayScore(), 1);
}

TEST_F(CreaturePlayTest, BirdsFlyToTheGameWindowsCounterAndLeaveUncountedWithoutIt) {
  WriteLevel(0, {{0, 0, kBirdEgg, R}, {1, 0, kBirdEgg, Y}, {2, 0, kColor, B}}, 10, 1, 7, {1});
  StartLevel();
  ASSERT_TRUE(manager->BirdTarget().has_value());
  EXPECT_EQ(*manager->BirdTarget(), gameWindow->birdTarget());
  At(0, 0)->CheckCanErased(EraseType::Effect, 0, 0.0f);
  RunFrames(2);
  EXPECT_EQ(_ApplicationModel::RescueModeScore(), 1);
  EXPECT_TRUE(Events("bird out").empty());

  windows->ShowWindow("main window");
  EXPECT_FALSE(manager->BirdTarget().has_value());
  At(0, 1)->CheckCanErased(EraseType::Effect, 0, 0.0f);
  RunFrames(2);
  EXPECT_EQ(Events("bird out").size(), 1u);
  EXPECT_EQ(_ApplicationModel::RescueModeScore(), 1) << "a bird that leaves counts nothing";
  RunFrames(120);
  ASSERT_EQ(Events("rescued").size(), 1u);
  EXPECT_EQ(Events("rescued")[0]["score"], 1);
}

// --- Rescue levels ---

TEST_F(CreaturePlayTest, ARescueLevelKeepsItsEggsAndCountsThemAsItsTarget) {
  _ApplicationModel::SetRescueModeScore(4);
  _ApplicationModel::SetRescueModeDisplayScore(4);
  WriteLevel(0, {{0, 0, kBirdEgg, R}, {1, 0, kColor, Y}, {2, 0, kBirdEgg, B}, {3, 0, kBirdEgg, Y}}, 10, 1, 7, {1});
  StartLevel();
  EXPECT_EQ(Events("begin")[0]["mode"], 1);
  EXPECT_EQ(_ApplicationModel::RescueModeTargetCnt(), 3);
  EXPECT_EQ(_ApplicationModel::RescueModeScore(), 0);
  EXPECT_EQ(_ApplicationModel::RescueModeDisplayScore(), 0);
  for (const int col : {0, 2, 3}) EXPECT_NE(dynamic_cast<_TypeBirdEggController*>(At(0, col)), nullptr) << col;
  EXPECT_EQ(At(0, 2)->BubbleColor(), BubbleColor::Blue);
  EXPECT_EQ(gameWindow->banners, 1);
  EXPECT_TRUE(manager->CanAcceptShot());
}

TEST_F(CreaturePlayTest, ARescueLevelIsWonAsItsLastBirdIsFreedAndLostWithABirdLeft) {
  struct Case {
    const char* name;
    std::vector<std::vector<int>> cells;
    const char* outcome;
    int score;
  };
  // The red shot at (0, 2) makes three with the red egg; a blue egg far off stays or not.
  const Case cases[] = {
      {"last bird", {{0, 0, kColor, R}, {1, 0, kBirdEgg, R}, {6, 0, kColor, B}}, "success", 1},
      {"a bird left", {{0, 0, kColor, R}, {1, 0, kBirdEgg, R}, {6, 0, kBirdEgg, B}}, "game over", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    WriteLevel(0, c.cells, 1, 1, 1, {1});
    StartLevel();
    Shoot(0, 2);
    ASSERT_GE(RunUntil([this] { return !Events("success").empty() || !Events("game over").empty(); }, 5.0), 0.0);
    EXPECT_EQ(Events(c.outcome).size(), 1u);
    EXPECT_EQ(_ApplicationModel::RescueModeScore(), c.score);
    EXPECT_EQ(popups->showedLst(),
              std::vector<std::string>{std::string(c.outcome) == "success" ? "congratulate pop" : "game over banner"});
  }
}

} // namespace
} // namespace Test_Version::testing
