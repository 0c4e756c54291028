/*
 * Checks a boss on its own, without a level: which look it shows, how hits lower its hit points,
 * and when an attack fires. UseBoss sets the boss data and InitializeBoss then takes up the look
 * and hit points, after which tests call HitBoss, SetIsInjured or BossAttack and step frames.
 * Results are read from the animator's state, the audio and haptics recorders, and the bullet
 * counts that the attack callback collects in fired. RestBoss ends a level and must also stop a
 * bullet still due.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/core/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/services/haptics.hpp"
#include "game/play/boss/boss_controller.hpp"
#include "tests/game/play/boss/boss_scene.hpp"
#include "tests/support/engine_test.hpp"

namespace Test_Version::testing {
namespace {

// A boss with two looks, each an animator with the boss's states; the hurt and attack clips
// go back to idle, "die" is reached by its trigger.
class BossTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Sounds are counted through the recorder, so they have to be switched on first.
    _ApplicationModel::SetSoundTrigger(true);
    UseBoss(BossHurtType::MatchBubble);
    engine::GameObject* object = engine::GameObject::Create("boss");
    boss = object->AddComponent<_BossController>();
    // The order matters: boss index 1 stands for the first entry of bossStateSet and index 2 for
    // the second.
    for (const char* name : {"boss 1", "boss 2"}) {
      engine::GameObject* look = engine::GameObject::Create(name, object->transform());
      engine::AnimatorController controller;
      controller.AddState("idle", 1.0f, true);
      controller.AddState(_BossController::kInjuredState, 0.5f, false).nextState = "idle";
      controller.AddState(_BossController::kAttackState, 0.5f, false).nextState = "idle";
      // Has no next state, unlike the hurt and attack clips, so a dead boss stays in it.
      controller.AddState("dead", 1.0f, false);
      controller.AddTransition("", _BossController::kDieTrigger, "dead");
      auto* animator = look->AddComponent<engine::Animator>();
      animator->SetController(std::move(controller));
      boss->bossStateSet.emplace_back(animator);
      // Both looks start switched off, so an active one proves that InitializeBoss turned it on.
      look->SetActive(false);
    }
    boss->onBossAttack = [this](int count) { fired.push_back(count); };
    engine::Audio::recorder().Clear();
  }

  int Sounds(const std::string& name) const {
    int count = 0;
    // Matches the start of the call only. The space after the name keeps a longer name from
    // counting: "play boss_hurt " does not match "play boss_hurt_2 ".
    for (const std::string& call : engine::Audio::recorder().calls()) count += call.rfind("play " + name + " ", 0) == 0;
    return count;
  }
  engine::Animator* Look() const { return boss->currBossStates.Get(); }

  _BossController* boss = nullptr;
  std::vector<int> fired;
};

TEST_F(BossTest, TheBossIndexPicksItsLookAndAnIndexOffTheListTakesTheFirst) {
  struct Case {
    int bossIdx;
    int look;
  };
  for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{0, 0}, Case{-3, 0}, Case{3, 0}}) {
    SCOPED_TRACE("index " + std::to_string(c.bossIdx));
    // Switches off the look of the case before. On the first pass no boss has been initialized
    // yet, so RestBoss has to cope with that too.
    boss->RestBoss();
    UseBoss(BossHurtType::MatchBubble, c.bossIdx, 7);
    // Both flags are set on purpose, to show that InitializeBoss clears what an earlier level left
    // behind.
    boss->isInjured = true;
    boss->isDie = true;
    boss->InitializeBoss();
    EXPECT_EQ(Look(), boss->bossStateSet[static_cast<std::size_t>(c.look)].Get());
    EXPECT_TRUE(Look()->gameObject()->activeSelf());
    EXPECT_FALSE(boss->bossStateSet[static_cast<std::size_t>(1 - c.look)].Get()->gameObject()->activeSelf());
    EXPECT_EQ(boss->bossHp, 7);
    EXPECT_FALSE(boss->isInjured);
    EXPECT_FALSE(boss->isDie);
  }
  boss->RestBoss();
  // The current look is still remembered after RestBoss; it is only inactive.
  EXPECT_FALSE(Look()->gameObject()->activeSelf());
}

TEST_F(BossTest, HitsLowerItsHitPointsAndOneHurtAnimationPlaysAtATime) {
  boss->InitializeBoss();
  RunFrames(1);
  // SetUp clears the audio recorder but not this one, so pulses are counted as a difference from
  // here.
  const int pulses = engine::Haptics::recorder().mediumCount();

  boss->HitBoss(2);
  EXPECT_EQ(boss->bossHp, 3);
  EXPECT_TRUE(Look()->IsInState(_BossController::kInjuredState));
  EXPECT_EQ(Sounds("boss_hurt"), 1);
  EXPECT_EQ(engine::Haptics::recorder().mediumCount() - pulses, 1);

  boss->HitBoss(1);
  EXPECT_EQ(boss->bossHp, 2) << "a hit during the hurt animation still counts";
  EXPECT_EQ(Sounds("boss_hurt"), 1) << "but plays no second pulse or sound";
  EXPECT_EQ(engine::Haptics::recorder().mediumCount() - pulses, 1);

  // Longer than the 0.5 s hurt clip, so the animator is back in idle and the next hit may play
  // again.
  RunSeconds(0.6);
  ASSERT_TRUE(Look()->IsInState("idle"));
  boss->HitBoss(1);
  EXPECT_EQ(Sounds("boss_hurt"), 2);
  EXPECT_FALSE(boss->isDie);
  // Lands while the hurt clip of the hit before is running, so death must also be reachable from
  // that state. The hit points went 5, 3, 2, 1, 0.
  boss->HitBoss(1);
  EXPECT_TRUE(boss->isDie) << "at 0 hit points";
  RunFrames(2);
  EXPECT_TRUE(Look()->IsInState("dead"));

  boss->HitBoss(5);
  EXPECT_EQ(boss->bossHp, 0) << "a dead boss takes no more hits";
  EXPECT_TRUE(Look()->IsInState("dead"));
  boss->BossAttack();
  // More than the 15 frames a bullet takes, so a late one would show up.
  RunFrames(20);
  EXPECT_TRUE(fired.empty()) << "nor attacks";
}

TEST_F(BossTest, AnAttackFiresOneBulletFifteenFramesAfterItsAnimationStarts) {
  boss->InitializeBoss();
  RunFrames(1);
  boss->BossAttack();
  EXPECT_TRUE(Look()->IsInState(_BossController::kAttackState));
  EXPECT_EQ(Sounds("boss_attack"), 1);
  RunFrames(14);
  EXPECT_TRUE(fired.empty());
  RunFrames(1);
  EXPECT_EQ(fired, (std::vector<int>{1}));

  // Only 15 frames into the 0.5 s clip, so this call is dropped whole: the 20 frames that follow
  // bring no second bullet.
  boss->BossAttack();
  EXPECT_EQ(Sounds("boss_attack"), 1) << "the attack animation is still playing";
  RunFrames(20);
  EXPECT_EQ(fired.size(), 1u);
}

TEST_F(BossTest, AHitSkipsTheNextAttackHoweverManyHitsTheTurnHad) {
  boss->InitializeBoss();
  RunFrames(1);
  // The mark is a flag and not a count, so three hits leave the same state as one, and the next
  // BossAttack uses it up.
  for (int i = 0; i < 3; ++i) boss->SetIsInjured(true);
  boss->BossAttack();
  EXPECT_FALSE(boss->IsInjured());
  EXPECT_EQ(Sounds("boss_attack"), 0);
  RunFrames(20);
  EXPECT_TRUE(fired.empty());

  boss->BossAttack();
  RunFrames(15);
  EXPECT_EQ(fired.size(), 1u) << "only one attack was skipped";
}

TEST_F(BossTest, NoAttackWithoutAttackKindsOrAfterTheLevelEnded) {
  UseBoss(BossHurtType::MatchBubble, 1, 5, std::nullopt);
  boss->InitializeBoss();
  RunFrames(1);
  boss->BossAttack();
  EXPECT_EQ(Sounds("boss_attack"), 0);

  // The boss is not initialized again, so BossAttack has to look up the attack kinds at the moment
  // it is called.
  UseBoss(BossHurtType::MatchBubble);
  boss->BossAttack();
  EXPECT_EQ(Sounds("boss_attack"), 1);
  // Comes after the attack has begun, as its sound shows, but before the bullet's frame, so the
  // pending bullet has to be dropped.
  boss->RestBoss();
  RunFrames(20);
  EXPECT_TRUE(fired.empty()) << "a bullet due after the level ended is not fired";
}

} // namespace
} // namespace Test_Version::testing
