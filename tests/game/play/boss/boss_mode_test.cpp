// Boss levels in level play: the tracks' bubbles on the board, hits on the boss and when they
// count, the boss's bullets, the boss's cell, and a level that ends with work still under way.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/animator.hpp"
#include "engine/time/time.hpp"
#include "game/board/creatures/bee_controller.hpp"
#include "game/play/boss/boss_mode_manager.hpp"
#include "game/play/boss/boss_pools.hpp"
#include "tests/game/board/creatures/creature_scene.hpp"
#include "tests/game/play/controller/level_scene.hpp"

namespace Test_Version::testing {
namespace {

using Json = nlohmann::json;
constexpr double kFrame = 1.0 / 60.0;
constexpr int kRed = 1;

// Two five-point tracks along row 0 that enter beside the boss at (1, 5) and close up towards
// the side walls; every bubble red, every bullet a freeze state.
Json BossFile(int hurtType = 0, int hitPoint = 5, const Json& attachType = {1}) {
  return {{"index", 1},
          {"hit_point", hitPoint},
          {"hurt_type", hurtType},
          {"position", {1, 5}},
          {"tracks", {{{0, 4}, {0, 3}, {0, 2}, {0, 1}, {0, 0}}, {{0, 6}, {0, 7}, {0, 8}, {0, 9}, {0, 10}}}},
          {"bubble_color", {1}},
          {"bubble_type", {2}},
          {"type_weight", {1}},
          {"attach_type", attachType},
          {"attach_state", 1 << (15 - 6)}};
}

engine::Prefab EffectTemplate(const std::string& name) {
  return engine::Prefab(name, [](engine::GameObject& root) {
    engine::AnimatorController controller;
    controller.AddState("fly", 1.0f, true);
    controller.AddState(kBossEffectState, 0.5f, false);
    root.AddComponent<engine::Animator>()->SetController(std::move(controller));
  });
}

class BossLevelTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    PlaceOverlayTestPools();
    PlaceCreaturePools();
    PlacePool<BossBulletPool>(EffectTemplate("bullet"), 2);
    PlacePool<HitBossPool>(EffectTemplate("hit"), 2);
    engine::GameObject* object = engine::GameObject::Create("boss mode manager", content);
    object->SetActive(false);
    mode = object->AddComponent<_BossModeManager>();
    mode->bossCtrl = engine::GameObject::Create("boss", object->transform())->AddComponent<_BossController>();
    manager->bossModeManager = mode;
  }

  void WriteBoss(int index, const Json& boss) const {
    std::filesystem::create_directories(assets / "Data" / "Boss");
    std::ofstream(assets / "Data" / "Boss" / ("level" + std::to_string(index + 1) + ".json")) << boss.dump();
  }

  // Level 1 as a Boss level, run until its shooter is filled and play is on.
  void StartBoss(const Json& boss = BossFile(), int steps = 10) {
    WriteLevel(0, {}, steps, 3, 1);
    WriteBoss(0, boss);
    StartLevel();
  }

  _BubbleBaseController* At(int row, int col) const { return manager->board().GetBubbleCtrlAt(row, col); }
  int HitPoint() const { return _ApplicationModel::CurrBossParam().hitPoint; }
  _BossController* Boss() const { return mode->currBossCtrl(); }

  // Freezes every track bubble but the listed cells', so only those are bullet targets.
  void KeepTargets(const std::vector<std::pair<int, int>>& targets) const {
    for (int col = 0; col < 11; ++col) {
      _BubbleBaseController* bubble = At(0, col);
      if (bubble == nullptr) continue;
      bool keep = false;
      for (const auto& [r, c] : targets) keep = keep || (r == 0 && c == col);
      if (!keep) bubble->AttachState(StateType::freeze);
    }
  }

  std::vector<int> Keys() const {
    std::vector<int> keys;
    for (const int key : manager->board().bubbleMatrix.GetKeys()) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
  }

  _BossModeManager* mode = nullptr;
};

TEST_F(BossLevelTest, TheTracksFillTheBoardAndTheBossStandsOverItsCell) {
  StartBoss();
  for (int col = 0; col < 11; ++col) {
    SCOPED_TRACE(col);
    _BubbleBaseController* bubble = At(0, col);
    if (col == 4 || col == 5 || col == 6) {
      // The entries (point 0) never hold a bubble; (0, 5) is on no track.
      EXPECT_EQ(bubble, nullptr);
      continue;
    }
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->RowCol().row(), 0);
    EXPECT_EQ(bubble->RowCol().col(), col);
    EXPECT_EQ(static_cast<int>(bubble->BubbleColor()), kRed);
    const engine::Vector3 cell = manager->CellWorldPosition(0, col);
    EXPECT_LT((bubble->transform()->position() - cell).magnitude(), 1e-4f) << "the track's frame is the content's";
  }
  EXPECT_LT((mode->bossPosition() - manager->CellWorldPosition(1, 5)).magnitude(), 1e-4f);
  EXPECT_EQ(_ApplicationModel::gameTarget(), 5);
  EXPECT_EQ(manager->board().topRow, 1);
  EXPECT_EQ(Events("tracks filled").size(), 1u);
  EXPECT_FLOAT_EQ(Events("tracks filled")[0]["seconds"].get<float>(), 5 * 0.15f) << "five points from empty";

  // No shot or landing takes the boss's cell; it opens again once the level ends.
  int row = -1;
  int col = -1;
  EXPECT_FALSE(manager->board().tryGetSettableRowCol(manager->board().getBubbleLocalPosition(1, 5), row, col));
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 5);
  EXPECT_FALSE(manager->board().tryGetSettableBeside({0.0f, 0.0f}, 0, 5, row, col) && row == 1 && col == 5);
  for (const auto& [key, colors] : manager->getPlaceableEdgeColorInfo()) {
    EXPECT_NE(key, HexGrid::rowColToHashKey(1, 5));
  }
  manager->EndGame();
  EXPECT_FALSE(mode->gameObject()->activeSelf());
  EXPECT_TRUE(manager->board().tryGetSettableRowCol(manager->board().getBubbleLocalPosition(1, 5), row, col));
}

// A turn that took two middle bubbles ends in the refill: the outer survivor closes up at once
// and leaves its old cell; new bubbles take the near cells as they arrive.
TEST_F(BossLevelTest, TheTurnEndClosesUpATrackAndRefillsItsNearCells) {
  StartBoss();
  _BubbleBaseController* near = At(0, 3);
  _BubbleBaseController* far = At(0, 0);
  for (const int col : {2, 1}) {
    _BubbleBaseController* bubble = At(0, col);
    manager->board().eraseBubbleFromStage(0, col);
    ASSERT_TRUE(bubble->CheckCanErased(EraseType::Match, 0, 0.0f));
  }
  // The hits leave the turn, which ends in the refill.
  while (Events("tracks filled").size() < 2 && engine::Time::time() < 10.0) RunFrames(1);
  ASSERT_EQ(Events("tracks filled").size(), 2u);
  EXPECT_EQ(At(0, 1), near);
  EXPECT_EQ(At(0, 0), far);
  EXPECT_EQ(At(0, 3), nullptr) << "the survivor is in one cell only";
  EXPECT_EQ(At(0, 2), nullptr);
  RunSeconds(1.0);
  std::vector<_BubbleBaseController*> row;
  for (const int col : {0, 1, 2, 3}) row.push_back(At(0, col));
  EXPECT_EQ(row[0], far);
  EXPECT_EQ(row[1], near);
  EXPECT_NE(row[2], nullptr);
  EXPECT_NE(row[3], nullptr);
  EXPECT_NE(row[2], row[3]);
  EXPECT_EQ(row[3]->RowCol().col(), 3);
}

// Tracks are kept from level to level: the next Boss level takes the ones it needs and leaves
// the rest off, and the ended level's boss no longer answers the turn end.
TEST_F(BossLevelTest, TheNextBossLevelReusesTheTracksAndTheEndedOneStaysQuiet) {
  StartBoss();
  ASSERT_EQ(mode->trackCtrls.size(), 2u);
  _TrackController* first = mode->trackCtrls[0].Get();
  _TrackController* second = mode->trackCtrls[1].Get();
  _ApplicationModel::SetCurrGameState(GameState::Quit);
  manager->EndGame();
  EXPECT_FALSE(first->gameObject()->activeSelf());
  PlayEventLog::Clear();
  manager->onStepAfter().Raise();
  RunSeconds(1.0);
  EXPECT_TRUE(Events("bullet").empty());

  Json boss = BossFile();
  boss["tracks"] = {{{0, 2}, {0, 1}, {0, 0}}};
  WriteBoss(1, boss);
  WriteLevel(1, {}, 10, 3, 1);
  ASSERT_TRUE(_ApplicationModel::LoadLevelJson(1));
  manager->BeginGame(GameMode::Boss);
  RunSeconds(1.0);
  EXPECT_EQ(mode->trackCnt, 1);
  ASSERT_EQ(mode->trackCtrls.size(), 2u);
  EXPECT_EQ(mode->trackCtrls[0].Get(), first);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_FALSE(second->gameObject()->activeSelf());
  EXPECT_NE(At(0, 0), nullptr);
  EXPECT_NE(At(0, 1), nullptr);
  EXPECT_EQ(At(0, 3), nullptr);
  EXPECT_EQ(At(0, 8), nullptr);
  manager->onStepAfter().Raise();
  RunSeconds(1.0);
  EXPECT_EQ(Events("bullet").size(), 1u) << "one boss, one bullet";
}

// The hit leaves as the bubble's erase runs, waits 0.2 s and flies 20 units a second: from 4
// units away the live hit points drop 0.4 s after the erase, and not before.
TEST_F(BossLevelTest, AMatchedTrackBubbleFourUnitsAwayHurtsTheBossAfterFourTenths) {
  StartBoss();
  _BubbleBaseController* bubble = At(0, 2);
  bubble->transform()->SetPosition(mode->bossPosition() + engine::Vector3(0.0f, 4.0f, 0.0f));
  double erasedAt = -1.0;
  bubble->onEraseCallback.Add([&erasedAt] { erasedAt = engine::Time::time(); });
  manager->board().eraseBubbleFromStage(0, 2);
  ASSERT_TRUE(bubble->CheckCanErased(EraseType::Match, 0, 0.0f));
  while (erasedAt < 0.0 && engine::Time::time() < 5.0) RunFrames(1);
  ASSERT_GE(erasedAt, 0.0);
  EXPECT_EQ(manager->processObjectCount(), 1u) << "the hit holds the turn";
  while (Events("boss hurt").empty() && engine::Time::time() < erasedAt + 2.0) {
    EXPECT_EQ(HitPoint(), 5);
    RunFrames(1);
  }
  const auto hurts = Events("boss hurt");
  ASSERT_EQ(hurts.size(), 1u);
  EXPECT_NEAR(hurts[0]["t"].get<double>() - erasedAt, 0.4, 1.5 * kFrame);
  EXPECT_EQ(hurts[0]["damage"], 1);
  EXPECT_EQ(hurts[0]["hitPoint"], 4);
  EXPECT_EQ(HitPoint(), 4);
  EXPECT_TRUE(Boss()->isInjured);
  RunFrames(2);
  EXPECT_EQ(Boss()->bossHp, 4) << "the boss plays the hit the next frame";
  EXPECT_EQ(Out<HitBossPool>().size(), 1u);
  RunSeconds(0.6);
  EXPECT_TRUE(Out<HitBossPool>().empty()) << "the hit goes back to its pool";
}

// The older hit form takes the hit points at once, plays the hit as its effect arrives after
// d / 20 s, and holds no turn open.
TEST_F(BossLevelTest, TheOlderHitFormHurtsAtOnceAndHoldsNoTurn) {
  StartBoss(BossFile(1));
  _BubbleBaseController* bubble = At(0, 2);
  bubble->transform()->SetPosition(mode->bossPosition() + engine::Vector3(0.0f, 4.0f, 0.0f));
  double erasedAt = -1.0;
  bubble->onEraseCallback.Add([this, bubble, &erasedAt] {
    erasedAt = engine::Time::time();
    mode->BubbleErased(bubble->gameObject());
  });
  manager->board().eraseBubbleFromStage(0, 2);
  ASSERT_TRUE(bubble->CheckCanErased(EraseType::Match, 0, 0.0f));
  while (erasedAt < 0.0 && engine::Time::time() < 5.0) RunFrames(1);
  ASSERT_GE(erasedAt, 0.0);
  EXPECT_EQ(HitPoint(), 4);
  EXPECT_EQ(manager->processObjectCount(), 0u);
  EXPECT_EQ(Out<HitBossPool>().size(), 1u);
  RunSeconds(0.2 - 2 * kFrame);
  EXPECT_EQ(Boss()->bossHp, 5);
  RunSeconds(4 * kFrame);
  EXPECT_EQ(Boss()->bossHp, 4);
}

// Only a match hurts the boss: effects, boosters and drops do not.
TEST_F(BossLevelTest, OnlyAMatchEraseSendsAHit) {
  StartBoss();
  struct Case {
    EraseType cause;
    std::size_t hurts;
  };
  const int cols[] = {0, 1, 2, 3};
  int next = 0;
  std::size_t expected = 0;
  for (const Case& c : {Case{EraseType::Effect, 0}, Case{EraseType::Drop, 0},
                        Case{EraseType::Thorough, 0}, Case{EraseType::Match, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.cause));
    const int col = cols[next++];
    _BubbleBaseController* bubble = At(0, col);
    ASSERT_NE(bubble, nullptr);
    if (c.cause == EraseType::Drop) {
      manager->board().removeBubbleFromStage(0, col);
      bubble->PlayDropAnim(1, 0.0f);
    } else {
      manager->board().eraseBubbleFromStage(0, col);
      ASSERT_TRUE(bubble->CheckCanErased(c.cause, 0, 0.0f));
    }
    RunSeconds(1.0);
    expected += c.hurts;
    EXPECT_EQ(Events("boss hurt").size(), expected);
  }
}

// A boss hurt by pixies takes no hits from matches, its track bubbles' or a landed shot's; a bee
// flies at it instead and hurts it by 3, holding the turn until it stings.
TEST_F(BossLevelTest, APixieBossIsHurtOnlyByBeesByThree) {
  StartBoss(BossFile(1));
  Shoot(1, 2);
  RunSeconds(4.0);
  EXPECT_FALSE(Events("erase").empty()) << "the shot matched the reds";
  EXPECT_TRUE(Events("boss hurt").empty());
  EXPECT_EQ(HitPoint(), 5);

  const std::vector<int> before = Keys();
  PlayEventLog::Clear();
  engine::GameObject* bee = BeePool::Instance()->GetPoolObject(nullptr);
  bee->transform()->SetPosition({0.0f, -2.0f, 0.0f});
  bee->GetComponent<_BeeController>()->ReleaseBee(0);
  ASSERT_TRUE(manager->checkPixiePerform(bee));
  EXPECT_EQ(manager->processObjectCount(), 1u);
  for (int frame = 0; frame < 600 && Events("boss hurt").empty(); ++frame) RunFrames(1);
  const auto hurts = Events("boss hurt");
  ASSERT_EQ(hurts.size(), 1u);
  EXPECT_EQ(hurts[0]["damage"], _GameManager::kPixieBossDamage);
  EXPECT_EQ(HitPoint(), 2);
  EXPECT_EQ(manager->processObjectCount(), 0u);
  EXPECT_EQ(Keys(), before) << "the bee stung the boss, not the board";
}

// Every hit marks the boss injured; the next attack is skipped and clears the mark, so several
// hits in one turn skip one attack. A dead boss takes no hits and never fires.
TEST_F(BossLevelTest, HitsSkipOneAttackAndADeadBossDoesNothing) {
  StartBoss();
  for (int i = 0; i < 3; ++i) mode->HurtBoss(1, 0.0f);
  RunFrames(2);
  EXPECT_EQ(HitPoint(), 2);
  EXPECT_EQ(Boss()->bossHp, 2);
  manager->onStepAfter().Raise();
  RunSeconds(1.0);
  EXPECT_TRUE(Events("bullet").empty()) << "the hit turn's attack is skipped";
  manager->onStepAfter().Raise();
  RunSeconds(1.0);
  EXPECT_EQ(Events("bullet").size(), 1u);

  mode->HurtBoss(2, 0.0f);
  RunFrames(2);
  EXPECT_TRUE(Boss()->isDie);
  EXPECT_TRUE(_ApplicationModel::IsBossDie());
  mode->HurtBoss(1, 0.0f);
  RunFrames(2);
  EXPECT_EQ(Boss()->bossHp, 0);
  for (int i = 0; i < 2; ++i) manager->onStepAfter().Raise();
  RunSeconds(1.0);
  EXPECT_EQ(Events("bullet").size(), 1u);
}

// The bullets: one per target while there are enough, every target when fewer, none without;
// a state bullet attaches its state on arrival, any other kind replaces the bubble and the
// track follows the new one.
TEST_F(BossLevelTest, BulletsLayAStateOrReplaceTheirTargetOnArrival) {
  struct Case {
    const char* name;
    Json attachType;
    std::vector<std::pair<int, int>> targets;
    int bullets;
  };
  for (const Case& c : {Case{"no target", {1}, {}, 3}, Case{"fewer targets than bullets", {1}, {{0, 1}, {0, 9}}, 3},
                        Case{"state", {1}, {{0, 2}, {0, 8}}, 1}, Case{"replacing", {5}, {{0, 3}}, 1}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    StartBoss(BossFile(0, 5, c.attachType));
    KeepTargets(c.targets);
    std::vector<_BubbleBaseController*> old;
    for (const auto& [r, col] : c.targets) old.push_back(At(r, col));
    PlayEventLog::Clear();
    manager->onBossAttack(c.bullets);
    const std::size_t fired = std::min<std::size_t>(static_cast<std::size_t>(c.bullets), c.targets.size());
    EXPECT_EQ(Out<BossBulletPool>().size(), fired);
    RunSeconds(_GameManager::kBossBulletSeconds - 0.05);
    EXPECT_TRUE(Events("bullet").empty()) << "nothing changes during the flight";
    RunSeconds(0.1);
    const auto bullets = Events("bullet");
    ASSERT_EQ(bullets.size(), fired);
    std::size_t changed = 0;
    for (std::size_t i = 0; i < c.targets.size(); ++i) {
      const auto [r, col] = c.targets[i];
      _BubbleBaseController* now = At(r, col);
      ASSERT_NE(now, nullptr);
      if (c.attachType[0] == 1) {
        changed += HasFlag(now->StateMask(), StateType::freeze) ? 1 : 0;
        EXPECT_EQ(now, old[i]) << "a state bullet never replaces";
      } else {
        EXPECT_NE(now, old[i]);
        EXPECT_EQ(now->BubbleType(), BubbleType::Stone);
        EXPECT_FALSE(old[i]->gameObject()->activeSelf()) << "the old bubble is recycled";
        // (0, 3) is point 1 of the first track.
        EXPECT_EQ(mode->trackCtrls[0].Get()->trackNodes.Item(1), now);
        ++changed;
      }
    }
    EXPECT_EQ(changed, fired);
    for (const auto& bullet : bullets) {
      EXPECT_EQ(bullet["skipped"], false);
      EXPECT_EQ(bullet["kind"], c.attachType[0]);
    }
    RunSeconds(0.6);
    EXPECT_TRUE(Out<BossBulletPool>().empty());
  }
}

// A later shot may empty the target's cell during the flight: the bullet then attaches and
// replaces nothing, still bursts, and goes back to its pool.
TEST_F(BossLevelTest, ABulletWhoseCellEmptiedInFlightHitsNothing) {
  for (const int kind : {1, 5}) {
    SCOPED_TRACE(kind);
    TearDown();
    SetUp();
    StartBoss(BossFile(0, 5, {kind}));
    KeepTargets({{0, 2}});
    manager->onBossAttack(1);
    ASSERT_EQ(Out<BossBulletPool>().size(), 1u);
    engine::GameObject* bullet = Out<BossBulletPool>()[0];
    RunSeconds(0.3);
    manager->board().eraseBubbleFromStage(0, 2);
    const std::vector<int> before = Keys();
    while (Events("bullet").empty() && engine::Time::time() < 10.0) RunFrames(1);
    const auto bullets = Events("bullet");
    ASSERT_EQ(bullets.size(), 1u);
    EXPECT_EQ(bullets[0]["skipped"], true);
    EXPECT_EQ(bullets[0]["row"], 0);
    EXPECT_EQ(bullets[0]["col"], 2);
    EXPECT_EQ(At(0, 2), nullptr);
    EXPECT_EQ(Keys(), before);
    EXPECT_TRUE(bullet->GetComponent<engine::Animator>()->IsInState(kBossEffectState));
    RunSeconds(0.6);
    EXPECT_FALSE(bullet->activeSelf());
  }
}

// A Boss level that ends while a bullet and a hit are in flight, followed by a Classic level
// with a bubble on the bullet's cell: nothing of the first level touches the second's board or
// its hit points, and the effects still go back to their pools.
TEST_F(BossLevelTest, ALevelEndedWithABulletInFlightLeavesTheNextBoardAlone) {
  StartBoss(BossFile(0, 5, {5}));
  _BubbleBaseController* matched = At(0, 8);
  manager->board().eraseBubbleFromStage(0, 8);
  ASSERT_TRUE(matched->CheckCanErased(EraseType::Match, 0, 0.0f));
  KeepTargets({{0, 2}});
  manager->onBossAttack(1);
  RunSeconds(0.2);
  ASSERT_EQ(Out<BossBulletPool>().size(), 1u);
  _ApplicationModel::SetCurrGameState(GameState::Quit);
  manager->EndGame();

  WriteLevel(1, {{2, 0, 2, 2}, {3, 0, 2, 2}, {8, 0, 2, 2}});
  ASSERT_TRUE(_ApplicationModel::LoadLevelJson(1));
  PlayEventLog::Clear();
  manager->BeginGame(GameMode::Classic);
  RunFrames(2);
  _BubbleBaseController* bubble = At(0, 2);
  ASSERT_NE(bubble, nullptr);
  RunSeconds(2.0);
  EXPECT_EQ(At(0, 2), bubble);
  EXPECT_EQ(bubble->BubbleType(), BubbleType::Color);
  EXPECT_EQ(static_cast<int>(bubble->StateMask()), 0);
  EXPECT_TRUE(Events("bullet").empty());
  EXPECT_TRUE(Events("boss hurt").empty());
  EXPECT_TRUE(Events("tracks filled").empty());
  EXPECT_TRUE(Out<BossBulletPool>().empty());
  EXPECT_TRUE(Out<HitBossPool>().empty());
  EXPECT_FALSE(mode->gameObject()->activeSelf());
}

} // namespace
} // namespace Test_Version::testing
