/*
 * Builds the stage from its prefabs and checks which look a boss shows, hides and swaps, and that
 * the two boss effect pools hand out playable effects. The fixture registers looks and effects,
 * places the pools and the stage, then runs one frame before a test begins. The boss tests first
 * put a BossData in the application model, because InitializeBoss takes no argument, and then
 * follow one boss through InitializeBoss, HitBoss and RestBoss.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/prefabs/boss_prefabs.hpp"
#include "app/prefabs/effect_prefabs.hpp"
#include "app/prefabs/sprite_looks.hpp"
#include "app/scenes/stage_scene.hpp"
#include "engine/core/game_object.hpp"
#include "engine/raster/sprite_look.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/data/levels/boss_data.hpp"
#include "game/data/levels/boss_param.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/boss/boss_mode_manager.hpp"
#include "game/play/boss/boss_pools.hpp"
#include "game/play/controller/game_manager.hpp"
#include "tests/support/engine_test.hpp"

namespace app {
namespace {

using Test_Version::_ApplicationModel;

class BossPrefabsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterSpriteLooks();
    RegisterEffectPrefabs();
    // ExpectBurstingEffect reaches the pools through Pool::Instance(), so they have to be placed
    // before any test body runs. They hang under an object of their own, apart from the stage.
    PlaceEffectPools(engine::GameObject::Create("board pools")->transform());
    manager = PlaceStage();
    RunFrames(1);
  }
  // Set by SetUp from PlaceStage and only borrowed: nothing in the fixture deletes it.
  Test_Version::_GameManager* manager = nullptr;
};

// The manager hangs at the content's origin, inactive until a Boss level; each boss index shows
// its own drawn look, any index off the list the first.
TEST_F(BossPrefabsTest, TheBossSitsInTheContentsFrameWithALookPerIndex) {
  Test_Version::_BossModeManager* mode = manager->bossModeManager.Get();
  ASSERT_NE(mode, nullptr);
  ASSERT_NE(mode->transform()->parent(), nullptr);
  EXPECT_EQ(mode->transform()->parent()->gameObject()->name(), "stage content");
  EXPECT_EQ(mode->transform()->localPosition(), engine::Vector3::zero());
  EXPECT_FALSE(mode->gameObject()->activeSelf());
  Test_Version::_BossController* boss = mode->currBossCtrl();
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(boss->bossStateSet.size(), static_cast<std::size_t>(kBossLooks));

  struct Case {
    int bossIdx;
    const char* look;
  };
  // Valid indices run from 1 to 3, so 0 and 4 test both sides of the range. Case 0 follows case 3
  // directly, so a look left over from "boss 3" would show up as a wrong name.
  for (const Case& c : {Case{1, "boss 1"}, Case{2, "boss 2"}, Case{3, "boss 3"}, Case{0, "boss 1"}, Case{4, "boss 1"}}) {
    SCOPED_TRACE(c.bossIdx);
    Test_Version::BossData data;
    data.bossIdx = c.bossIdx;
    data.hitPoint = 4;
    _ApplicationModel::SetCurrBossData(data);
    boss->InitializeBoss();
    engine::Animator* look = boss->currBossStates.Get();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->gameObject()->name(), c.look);
    EXPECT_TRUE(look->gameObject()->activeSelf());
    const auto* picture = look->GetComponentInChildren<engine::SpriteRenderer>(true);
    ASSERT_NE(picture, nullptr);
    // Finding a sprite name on the renderer is not enough: the name must also have a registered
    // look.
    EXPECT_NE(engine::SpriteLook::Named(picture->sprite()), nullptr) << picture->sprite();
    look->Play(Test_Version::_BossController::kInjuredState);
    EXPECT_TRUE(look->IsInState(Test_Version::_BossController::kInjuredState));
    // The same boss serves each case, so its look is put away before the next index is set.
    boss->RestBoss();
    EXPECT_FALSE(look->gameObject()->activeSelf());
  }
}

// A boss killed shows its beaten face; the next Boss level's boss shows its own again.
TEST_F(BossPrefabsTest, ADeadBossShowsItsBeatenFaceUntilTheNextBossLevel) {
  Test_Version::_BossController* boss = manager->bossModeManager->currBossCtrl();
  ASSERT_NE(boss, nullptr);
  // The manager is placed inactive, and the face is read only after frames have run, so it is
  // switched on first.
  manager->bossModeManager->gameObject()->SetActive(true);
  Test_Version::BossData data;
  data.bossIdx = 2;
  data.hitPoint = 3;
  _ApplicationModel::SetCurrBossData(data);
  // The same index and hit points as the data above.
  _ApplicationModel::SetCurrBossParam(Test_Version::BossParam(2, 3));
  boss->InitializeBoss();
  // Taken once and kept to the end: the beaten face and the restored one are sprite changes on
  // this same renderer.
  const auto* face = boss->currBossStates->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(face, nullptr);
  RunFrames(1);
  EXPECT_EQ(face->sprite(), "Sprites/Creatures/boss 2");
  // Uses up all the hit points in one call: 3 - 3 = 0.
  boss->HitBoss(3);
  RunFrames(2);
  EXPECT_TRUE(boss->isDie);
  EXPECT_EQ(face->sprite(), "Sprites/Creatures/boss 2 dead");
  EXPECT_NE(engine::SpriteLook::Named(face->sprite()), nullptr);

  // The model still holds index 2, so the fresh face has to come from the restart itself and not
  // from a change of boss.
  boss->RestBoss();
  boss->InitializeBoss();
  RunFrames(1);
  EXPECT_EQ(face->sprite(), "Sprites/Creatures/boss 2");
}

// Takes one effect from the pool, plays its burst state, checks that its picture has a registered
// look, and gives it back. A failed ASSERT returns from this helper only, so the caller still goes
// on to its next pool.
template <class Pool>
void ExpectBurstingEffect() {
  Pool* pool = Pool::Instance();
  ASSERT_NE(pool, nullptr);
  engine::GameObject* effect = pool->GetPoolObject(nullptr);
  ASSERT_NE(effect, nullptr);
  auto* animator = effect->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  animator->Play(Test_Version::kBossEffectState);
  EXPECT_TRUE(animator->IsInState(Test_Version::kBossEffectState));
  const auto* picture = effect->GetComponentInChildren<engine::SpriteRenderer>();
  ASSERT_NE(picture, nullptr);
  EXPECT_NE(engine::SpriteLook::Named(picture->sprite()), nullptr) << picture->sprite();
  pool->RecyclePoolObject(effect);
}

TEST_F(BossPrefabsTest, TheBulletAndHitTemplatesBurstOnArrival) {
  ExpectBurstingEffect<BossBulletPool>();
  ExpectBurstingEffect<HitBossPool>();
}

} // namespace
} // namespace app
