// The choice of the next shooter colour: the probe fan, the colour scores, the normal and anti
// rules, the checkpoints that switch between them and the XOR fallback.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/physics2d/box_collider_2d.hpp"
#include "engine/util/log.hpp"
#include "game/board/geometry/hex_grid.hpp"
#include "game/data/levels/boss_param.hpp"
#include "tests/game/play/controller/level_scene.hpp"

namespace Test_Version::testing {
namespace {

constexpr int R = 1;  // red
constexpr int Y = 2;  // yellow
constexpr int B = 4;  // blue
constexpr int kColor = 2;
// State codes as the level files store them: bit-reversed over 16 bits.
constexpr int kCobwebCode = 1 << (15 - 5);
constexpr int kFreezeCode = 1 << (15 - 6);

// Row weight of a landing cell one row below the top of the window.
const float kRowOneWeight = (1.0f / -11.0f + 1.0f) * 0.2f + 1.0f;

struct Score {
  float value = -1.0f;
  int counted = -1;
};

class NextColorTest : public LevelSceneTest {
 protected:
  // The score lines of one rule's run, by colour name.
  static std::map<std::string, Score> Scores(const engine::Log::Capture& log) {
    std::map<std::string, Score> scores;
    for (const auto& line : log.lines()) {
      const std::size_t at = line.text.find(" score: ");
      const std::size_t cnt = line.text.find(" cache cnt: ");
      if (at == std::string::npos || cnt == std::string::npos) continue;
      Score score;
      score.value = std::stof(line.text.substr(at + 8, cnt - at - 8));
      score.counted = std::stoi(line.text.substr(cnt + 12));
      scores[line.text.substr(0, at)] = score;
    }
    return scores;
  }

  static int Key(int row, int col) { return HexGrid::rowColToHashKey(row, col); }

  engine::Vector2 ShootPosition() const {
    const engine::Vector3 world = manager->shootPoint->position();
    return {world.x, world.y};
  }

  // One probe ray from the shoot point through the centre of a cell.
  bool ProbeAt(int row, int col, int& hitRow, int& hitCol) const {
    const engine::Vector3 target = manager->CellWorldPosition(row, col);
    return manager->tryFindEdgeSettablePosition(ShootPosition(), {target.x, target.y}, hitRow, hitCol);
  }

  // Fresh controller and model for the next case of a table.
  void Restart() {
    TearDown();
    SetUp();
  }
};

// ---------------------------------------------------------------------------------------------
// Probe rays

// Row 0: B Y B Y R _ R B Y Y Y. The gap joins the two reds; the three yellows would make a
// larger group from the free cell below them, but that cell lies below the visible window.
std::vector<std::vector<int>> FanBoard() {
  const int colors[11] = {B, Y, B, Y, R, 0, R, B, Y, Y, Y};
  std::vector<std::vector<int>> cells;
  for (int col = 0; col < 11; ++col) {
    if (colors[col] != 0) cells.push_back({col, 0, kColor, colors[col]});
  }
  return cells;
}

TEST_F(NextColorTest, ProbeRaysEndOnlyOnFreeCellsInsideTheWindow) {
  WriteLevel(0, FanBoard());
  StartLevel();
  const BubbleBoard& board = manager->board();
  ASSERT_EQ(board.baseRow, 0);
  ASSERT_EQ(board.topRow, 1);

  int row = -1;
  int col = -1;
  // Through the gap: the strip behind the row is hit on the gap's own cell.
  ASSERT_TRUE(ProbeAt(0, 5, row, col));
  EXPECT_EQ(row, 0);
  EXPECT_EQ(col, 5);
  // Under the yellows: a free cell, but one row below the window.
  ASSERT_TRUE(ProbeAt(1, 8, row, col));
  EXPECT_EQ(row, 1);

  // A bubble whose collider is off lets the ray through to the strip on its own, occupied cell.
  manager->board().GetBubbleCtrlAt(0, 3)->SetCollisionEnable(false);
  EXPECT_FALSE(ProbeAt(0, 3, row, col));
  EXPECT_EQ(row, -1);
  EXPECT_EQ(col, -1);
  manager->board().GetBubbleCtrlAt(0, 3)->SetCollisionEnable(true);

  // Straight down nothing is hit.
  EXPECT_FALSE(manager->tryFindEdgeSettablePosition(ShootPosition(), ShootPosition() + engine::Vector2{0.0f, -1.0f},
                                                    row, col));

  // Every ray of the fan that answers true names a free cell on the board.
  int found = 0;
  for (int k = 0; k <= 40; ++k) {
    const float radians = (-60.0f + 3.0f * static_cast<float>(k)) * 0.017453292f;
    const engine::Vector2 direction{-std::sin(radians), std::cos(radians)};
    if (!manager->tryFindEdgeSettablePosition(ShootPosition(), ShootPosition() + direction, row, col)) continue;
    ++found;
    EXPECT_TRUE(HexGrid::isVaildRowCol(row, col)) << k;
    EXPECT_EQ(board.GetBubbleCtrlAt(row, col), nullptr) << k;
  }
  EXPECT_GT(found, 0);

  // Only the gap is reachable inside the window: red, from the gap, wins; the yellows below
  // the window add nothing.
  engine::Log::Capture log;
  EXPECT_EQ(manager->calculateEdgeColor(), R);
  const auto scores = Scores(log);
  EXPECT_EQ(scores.at("Red").counted, 2);
  EXPECT_EQ(scores.at("Yellow").value, 0.0f);
  EXPECT_EQ(scores.at("Blue").value, 0.0f);
  EXPECT_TRUE(log.Contains("using anti rule: False"));
}

TEST_F(NextColorTest, AnUnplaceableColliderStopsTheProbe) {
  WriteLevel(0, FanBoard());
  StartLevel();
  const engine::Vector3 gap = manager->CellWorldPosition(0, 5);
  engine::GameObject* blocker = engine::GameObject::Create("blocker");
  blocker->SetTag("Unplaceable");
  blocker->transform()->SetPosition({gap.x, gap.y - 3.0f, 0.0f});
  blocker->AddComponent<engine::BoxCollider2D>()->SetSize({2.0f, 0.5f});
  int row = -1;
  int col = -1;
  EXPECT_FALSE(ProbeAt(0, 5, row, col));
}

TEST_F(NextColorTest, ProbeRaysBounceOffTheWalls) {
  WriteLevel(0, FanBoard());
  StartLevel();
  // Aimed at the left wall low down: only the reflection reaches the board.
  const engine::Vector2 s = ShootPosition();
  const engine::Vector2 wallPoint{-kWallX, s.y + 4.0f};
  int row = -1;
  int col = -1;
  ASSERT_TRUE(manager->tryFindEdgeSettablePosition(s, wallPoint, row, col));
  const engine::Vector3 cell = manager->CellWorldPosition(row, col);
  // The ray left the wall heading right.
  EXPECT_GT(cell.x, wallPoint.x + 1.0f);
  EXPECT_EQ(manager->board().GetBubbleCtrlAt(row, col), nullptr);
}

// ---------------------------------------------------------------------------------------------
// The one-colour shortcut and the fallback

TEST_F(NextColorTest, OneColorLeftIsReturnedWithoutCheckpoints) {
  WriteLevel(0, {{4, 0, kColor, R}, {5, 0, kColor, R}, {7, 0, kColor, R}});
  StartLevel();
  // A progress that would fire every checkpoint.
  _ApplicationModel::SetClassicModeTargetCnt(0);
  engine::Log::Capture log;
  EXPECT_EQ(manager->calculateEdgeColor(), R);
  EXPECT_FALSE(manager->checkPoint(1));
  EXPECT_FALSE(manager->checkPoint(3));
  EXPECT_FALSE(log.Contains("check point"));
  EXPECT_FALSE(log.Contains("using anti rule"));
  EXPECT_TRUE(log.Contains("Red"));
}

struct FallbackCase {
  const char* name;
  BubbleColor shoot;
  int expected;
};

TEST_F(NextColorTest, WithoutAScoringColorTheShootColorIsToggledInTheRemainingMask) {
  // Red and yellow alternate with no group anywhere: nothing scores.
  std::vector<std::vector<int>> cells;
  for (int col = 0; col < 11; ++col) cells.push_back({col, 0, kColor, col % 2 == 0 ? R : Y});
  const std::vector<FallbackCase> cases = {
      {"no shot yet", BubbleColor::Null, R | Y},
      {"shoot colour still on the board", BubbleColor::Red, Y},
      {"shoot colour gone from the board", BubbleColor::Blue, R | Y | B},
  };
  for (const FallbackCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    WriteLevel(0, cells);
    StartLevel();
    manager->SetShootColor(c.shoot);
    EXPECT_EQ(manager->calculateEdgeColor(), c.expected);
  }
}

TEST_F(NextColorTest, WithNoColorLeftTheShootColorReturns) {
  for (const BubbleColor shoot : {BubbleColor::Null, BubbleColor::Blue}) {
    SCOPED_TRACE(static_cast<int>(shoot));
    Restart();
    WriteLevel(0, {});
    StartLevel();
    ASSERT_EQ(_ApplicationModel::SurplusColorCnt(), 0);
    manager->SetShootColor(shoot);
    engine::Log::Capture log;
    EXPECT_EQ(manager->calculateEdgeColor(), static_cast<int>(shoot));
    // An empty board has no target: the goal counts as reached, the last checkpoint decides.
    EXPECT_TRUE(manager->checkPoint(3));
    EXPECT_TRUE(log.Contains("using anti rule: True"));
    // The normal rule over the free row 0 finds nothing to score either.
    EXPECT_EQ(manager->getNormalResult({Key(0, 4), Key(0, 5)}), static_cast<int>(shoot));
  }
}

// ---------------------------------------------------------------------------------------------
// Scoring

struct ScoreCase {
  const char* name;
  int stateAt05;  // state code of the red at (0, 5)
  int stateAt06;  // and of the red at (0, 6)
  std::vector<std::pair<int, int>> reachable;
  BubbleColor shoot;
  float normalRed;
  float antiRed;
  int normalCounted;
};

// The free cell (1, 5) borders the reds (0, 5) and (0, 6) above it and a lone yellow (1, 4).
TEST_F(NextColorTest, ColorScoresFollowTheGroupsAtTheReachableCells) {
  const float pair = kRowOneWeight * 2.0f / 3.0f;
  const std::vector<ScoreCase> cases = {
      {"two reds count in both rules", 0, 0, {{1, 5}}, BubbleColor::Null, pair, pair, 2},
      {"normal rule shuns the shoot colour", 0, 0, {{1, 5}}, BubbleColor::Red, pair * 0.05f, pair * 100.0f, 2},
      {"a cobweb doubles the group", kCobwebCode, 0, {{1, 5}}, BubbleColor::Null, pair * 2.0f, pair * 2.0f, 2},
      {"two cobwebs multiply", kCobwebCode, kCobwebCode, {{1, 5}}, BubbleColor::Null, pair * 4.0f, pair * 4.0f, 2},
      {"a frozen bubble blocks the group", 0, kFreezeCode, {{1, 5}}, BubbleColor::Null, 0.0f, 0.0f, 0},
      {"a second cell on a counted group adds nothing", 0, 0, {{1, 5}, {1, 6}}, BubbleColor::Null, pair, pair, 2},
  };
  for (const ScoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    WriteLevel(0, {{0, 0, kColor, B}, {5, 0, kColor, R, c.stateAt05}, {6, 0, kColor, R, c.stateAt06},
                   {4, 1, kColor, Y}});
    StartLevel();
    ASSERT_EQ(manager->board().topRow, 2);
    manager->SetShootColor(c.shoot);
    std::vector<int> reachable;
    for (const auto& [row, col] : c.reachable) reachable.push_back(Key(row, col));

    engine::Log::Capture normalLog;
    manager->getNormalResult(reachable);
    const auto normal = Scores(normalLog);
    EXPECT_NEAR(normal.at("Red").value, c.normalRed, 1e-4f * (1.0f + c.normalRed));
    EXPECT_EQ(normal.at("Red").counted, c.normalCounted);
    // A lone partner makes no group in either rule.
    EXPECT_EQ(normal.at("Yellow").value, 0.0f);

    engine::Log::Capture antiLog;
    manager->getAntiResult(reachable);
    const auto anti = Scores(antiLog);
    EXPECT_NEAR(anti.at("Red").value, c.antiRed, 1e-4f * (1.0f + c.antiRed));
    EXPECT_EQ(anti.at("Yellow").value, 0.0f);
  }
}

TEST_F(NextColorTest, AnAntiRuleCellNeedsTwoNewBubbles) {
  // (1, 5) counts the reds (0, 5) and (0, 6); (1, 6) reaches them too and adds only (1, 7):
  // enough for the normal rule's size test, too few new bubbles for the anti rule.
  WriteLevel(0, {{0, 0, kColor, B}, {5, 0, kColor, R}, {6, 0, kColor, R}, {7, 1, kColor, R}, {4, 1, kColor, Y}});
  StartLevel();
  const std::vector<int> reachable = {Key(1, 5), Key(1, 6)};
  engine::Log::Capture normalLog;
  manager->getNormalResult(reachable);
  EXPECT_EQ(Scores(normalLog).at("Red").counted, 3);
  EXPECT_NEAR(Scores(normalLog).at("Red").value, kRowOneWeight * 3.0f / 3.0f, 1e-4f);
  engine::Log::Capture antiLog;
  manager->getAntiResult(reachable);
  EXPECT_EQ(Scores(antiLog).at("Red").counted, 2);
  EXPECT_NEAR(Scores(antiLog).at("Red").value, kRowOneWeight * 2.0f / 3.0f, 1e-4f);
}

struct ChoiceCase {
  const char* name;
  std::vector<std::vector<int>> yellows;
  int normal;
  int anti;
};

TEST_F(NextColorTest, NormalTakesTheBestAndAntiTheWeakestPositiveTiesToTheLowerBit) {
  // Two reds above (1, 5); the yellows sit around (1, 1). Blue has no group at all.
  const std::vector<ChoiceCase> cases = {
      {"yellow larger", {{1, 0, kColor, Y}, {2, 0, kColor, Y}, {0, 1, kColor, Y}}, Y, R},
      {"equal groups", {{1, 0, kColor, Y}, {2, 0, kColor, Y}}, R, R},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    std::vector<std::vector<int>> cells = {{9, 0, kColor, B}, {5, 0, kColor, R}, {6, 0, kColor, R}};
    cells.insert(cells.end(), c.yellows.begin(), c.yellows.end());
    WriteLevel(0, cells);
    StartLevel();
    const std::vector<int> reachable = {Key(1, 5), Key(1, 1)};
    EXPECT_EQ(manager->getNormalResult(reachable), c.normal);
    EXPECT_EQ(manager->getAntiResult(reachable), c.anti);
  }
}

TEST_F(NextColorTest, GroupsStopAtFrozenBubbles) {
  WriteLevel(0, {{5, 0, kColor, R}, {6, 0, kColor, R, kFreezeCode}, {7, 0, kColor, R}, {4, 1, kColor, R}});
  StartLevel();
  const std::vector<int> group = manager->getMatchItems(1, 5, BubbleColor::Red);
  // The start cell first, then its red neighbours; the frozen red and what lies behind it stay out.
  ASSERT_FALSE(group.empty());
  EXPECT_EQ(group.front(), Key(1, 5));
  EXPECT_EQ(std::vector<int>(group.begin() + 1, group.end()), (std::vector<int>{Key(0, 5), Key(1, 4)}));
}

TEST_F(NextColorTest, EdgeColorsAreThoseBorderingTheOpenSpaceBelow) {
  // A full red row 0; below it a yellow, and a frozen blue that the open space passes through.
  std::vector<std::vector<int>> cells;
  for (int col = 0; col < 11; ++col) cells.push_back({col, 0, kColor, R});
  cells.push_back({0, 1, kColor, Y});
  cells.push_back({3, 1, kColor, B, kFreezeCode});
  WriteLevel(0, cells);
  StartLevel();
  ASSERT_EQ(manager->board().topRow, 2);
  EXPECT_EQ(manager->getEdgeColorMask(), R | Y);
}

// ---------------------------------------------------------------------------------------------
// Progress and checkpoints

struct CheckpointCase {
  const char* name;
  int surplusStep;  // of 10
  int targetLeft;   // of 10
  bool cp1;
  bool cp2;
  bool cp3;
  bool anti;
};

TEST_F(NextColorTest, CheckpointsFireOnceAtTheirThresholdAndTheLastFiredDecides) {
  const std::vector<CheckpointCase> cases = {
      {"below the first threshold", 6, 6, false, false, false, false},
      {"ahead at 0.6", 6, 4, true, false, false, true},
      {"behind at 0.6", 4, 4, true, false, false, false},
      {"ahead past 0.7", 6, 2, true, true, false, true},
      {"all three, 6 steps left", 6, 0, true, true, true, true},
      {"all three, 5 steps left", 5, 0, true, true, true, false},
      {"all three, 7 steps left", 7, 0, true, true, true, true},
  };
  for (const CheckpointCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    _ApplicationModel::SetCurrGameMode(GameMode::Classic);
    _ApplicationModel::SetTotalStep(10);
    _ApplicationModel::SetSurplusStep(c.surplusStep);
    _ApplicationModel::gameTarget() = 10;
    _ApplicationModel::SetClassicModeTargetCnt(c.targetLeft);
    engine::Log::Capture log;
    manager->checkColorRule();
    EXPECT_EQ(manager->checkPoint(1), c.cp1);
    EXPECT_EQ(manager->checkPoint(2), c.cp2);
    EXPECT_EQ(manager->checkPoint(3), c.cp3);
    EXPECT_EQ(manager->isAntiRuleOn(), c.anti);
    EXPECT_NEAR(manager->stepProgressValue(), 1.0f - static_cast<float>(c.surplusStep) / 10.0f, 1e-6f);
    EXPECT_EQ(log.Contains("check point 1: "), c.cp1);
    EXPECT_EQ(log.Contains("check point 3"), c.cp3);
  }
}

TEST_F(NextColorTest, BetweenCheckpointsTheRuleAndTheBestProgressStay) {
  _ApplicationModel::SetCurrGameMode(GameMode::Classic);
  _ApplicationModel::SetTotalStep(10);
  _ApplicationModel::SetSurplusStep(6);
  _ApplicationModel::gameTarget() = 10;
  _ApplicationModel::SetClassicModeTargetCnt(4);
  manager->checkColorRule();
  ASSERT_TRUE(manager->isAntiRuleOn());

  // Behind now, and the goal slipped back: no checkpoint is due, nothing changes.
  _ApplicationModel::SetSurplusStep(2);
  _ApplicationModel::SetClassicModeTargetCnt(8);
  engine::Log::Capture log;
  manager->checkColorRule();
  EXPECT_TRUE(manager->isAntiRuleOn());
  EXPECT_FLOAT_EQ(manager->gameProgressValue(), 0.6f);
  EXPECT_FALSE(log.Contains("check point"));
  EXPECT_TRUE(log.Contains("step: 0.8 game: "));
}

struct ProgressCase {
  const char* name;
  GameMode mode;
  int totalStep;
  int surplusStep;
  int gameTarget;  // for Rescue its target count
  int left;        // Classic target count, Soar row, boss hit points or Rescue score
  float step;
  float game;
};

TEST_F(NextColorTest, ZeroDivisorsTakeTheLimitValues) {
  const std::vector<ProgressCase> cases = {
      {"no steps in total", GameMode::Classic, 0, 0, 10, 10, 1.0f, 0.0f},
      {"no steps in total, steps granted", GameMode::Classic, 0, 5, 10, 10, 1.0f, 0.0f},
      {"classic without target", GameMode::Classic, 10, 10, 0, 0, 0.0f, 1.0f},
      {"soar without target", GameMode::Soar, 10, 10, 0, 0, 0.0f, 1.0f},
      {"boss without target", GameMode::Boss, 10, 10, 0, 0, 0.0f, 1.0f},
      {"rescue without target", GameMode::Rescue, 10, 10, 0, 0, 0.0f, 1.0f},
      {"rescue half way", GameMode::Rescue, 10, 10, 8, 4, 0.0f, 0.5f},
      {"boss half way", GameMode::Boss, 10, 10, 8, 4, 0.0f, 0.5f},
      {"nothing at all", GameMode::Classic, 0, 0, 0, 0, 1.0f, 1.0f},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    _ApplicationModel::SetCurrGameMode(c.mode);
    _ApplicationModel::SetTotalStep(c.totalStep);
    _ApplicationModel::SetSurplusStep(c.surplusStep);
    _ApplicationModel::gameTarget() = c.gameTarget;
    switch (c.mode) {
      case GameMode::Classic:
        _ApplicationModel::SetClassicModeTargetCnt(c.left);
        break;
      case GameMode::Soar:
        _ApplicationModel::SetSoarModeCurrRow(c.left);
        break;
      case GameMode::Boss:
        _ApplicationModel::SetCurrBossParam(BossParam(0, c.left));
        break;
      case GameMode::Rescue:
        _ApplicationModel::SetRecusTarget(c.gameTarget);
        _ApplicationModel::SetRescueModeScore(c.left);
        break;
    }
    engine::Log::Capture log;
    manager->checkColorRule();
    EXPECT_FLOAT_EQ(manager->stepProgressValue(), c.step);
    EXPECT_FLOAT_EQ(manager->gameProgressValue(), c.game);
    for (const auto& line : log.lines()) {
      EXPECT_EQ(line.text.find("nan"), std::string::npos) << line.text;
      EXPECT_EQ(line.text.find("inf"), std::string::npos) << line.text;
    }
    // A reached goal fires every checkpoint; the last decides by the steps left.
    if (c.game == 1.0f) {
      EXPECT_TRUE(manager->checkPoint(3));
      EXPECT_EQ(manager->isAntiRuleOn(), c.surplusStep > 5);
    }
  }
}

} // namespace
} // namespace Test_Version::testing
