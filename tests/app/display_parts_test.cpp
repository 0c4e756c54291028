/*
 * Two scene tests build the app's display widgets through their maker functions and read back
 * texts, visibility and child order. The first keeps both life counters alive together and steps
 * one life timer manager into and out of unlimited time, so a counter that misses a change shows
 * up by name. The second places the pools, sets the model and then makes the displays, because the
 * star burst and the coin flare draw on those pools. Both tests parent their displays to the
 * canvas made in the fixture's set-up.
 */
#include "app/scenes/display_parts.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/scenes/skin.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/core/find.hpp"
#include "engine/core/game_object.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/log.hpp"
#include "game/data/lives/life_timer_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/displays/coins_collect_burst.hpp"
#include "game/screens/displays/coins_vfx_pool.hpp"
#include "game/screens/displays/star_pool.hpp"
#include "tests/support/engine_test.hpp"

namespace app {
namespace {

using Test_Version::_ApplicationModel;
using Test_Version::_LifeTimerManager;
using Test_Version::LifeDisplayBase;

class DisplayPartsTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    manager = engine::GameObject::Create("life timer manager")->AddComponent<_LifeTimerManager>();
    canvas = ui::MakeCanvas("canvas")->transform();
  }

  // Looks at the whole parent chain, so a part counts as hidden when an ancestor is switched off
  // even if its own flag is still on.
  static bool Shown(const engine::Component* part) { return part->gameObject()->activeInHierarchy(); }

  _LifeTimerManager* manager = nullptr;
  engine::Transform* canvas = nullptr;
};

// The count holds -1 while lives are unlimited; the unlimited heart takes the normal heart's
// place and the count goes with the normal heart.
TEST_F(DisplayPartsTest, TheUnlimitedHeartCoversTheCountOfBothLifeCounters) {
  // Makers are kept as functions so that one loop can build both kinds behind their common base.
  // The two are placed 200 units above and below the centre.
  const std::vector<std::function<LifeDisplayBase*()>> makers = {
      [this] { return MakeHomeLifeDisplay("home lives", canvas, {0.5f, 0.5f}, {0, 200}, {360, 100}); },
      [this] { return MakeLifeDisplay("lives", canvas, {0.5f, 0.5f}, {0, -200}, {360, 100}); },
  };
  std::vector<LifeDisplayBase*> displays;
  for (const auto& make : makers) displays.push_back(make());
  for (LifeDisplayBase* display : displays) {
    SCOPED_TRACE(display->name());
    EXPECT_TRUE(Shown(display->lifeNormal.Get()));
    EXPECT_FALSE(Shown(display->lifeInfinity.Get()));
    EXPECT_TRUE(Shown(display->lifeCntTex.Get()));
    EXPECT_EQ(display->lifeCntTex->text(), "5");
    EXPECT_EQ(display->lifeTimerTex->text(), "FULL");
    // Same spot, drawn later.
    EXPECT_EQ(display->lifeInfinity->rectTransform()->anchoredPosition(),
              display->lifeNormal->rectTransform()->anchoredPosition());
    // A higher sibling index draws later, so the unlimited heart paints over the normal one
    // instead of under it.
    EXPECT_GT(display->lifeInfinity->transform()->GetSiblingIndex(), display->lifeNormal->transform()->GetSiblingIndex());
  }

  // Two seconds of unlimited time must reach both counters within a single frame, while the timer
  // text still reads a full 00:02.
  manager->AppendInfinityTime(2);
  RunFrames(1);
  for (LifeDisplayBase* display : displays) {
    SCOPED_TRACE(display->name());
    EXPECT_EQ(display->lifeCntTex->text(), "-1");
    // The text really is -1 at this point, so hiding it is what keeps that number from the player.
    EXPECT_FALSE(Shown(display->lifeCntTex.Get()));
    EXPECT_TRUE(Shown(display->lifeInfinity.Get()));
    EXPECT_TRUE(Shown(display->lifeTimerTex.Get()));
    EXPECT_EQ(display->lifeTimerTex->text(), "00:02");
  }

  // Half a second past the two granted, so the unlimited time has run out and the counters must be
  // back to the count of 5.
  RunSeconds(2.5);
  for (LifeDisplayBase* display : displays) {
    SCOPED_TRACE(display->name());
    EXPECT_TRUE(Shown(display->lifeCntTex.Get()));
    EXPECT_EQ(display->lifeCntTex->text(), "5");
    EXPECT_FALSE(Shown(display->lifeInfinity.Get()));
  }
}

TEST_F(DisplayPartsTest, EachMakerWiresItsDisplayInTheSkin) {
  // The capture starts before the pools and displays are made, so errors logged while building
  // them count in the last check too.
  engine::Log::Capture log;
  PlaceDisplayPools(canvas);
  StarPool* stars = StarPool::Instance();
  CoinsVfxPool* flares = CoinsVfxPool::Instance();
  ASSERT_NE(stars, nullptr);
  ASSERT_NE(flares, nullptr);

  // The model is filled before the makers run because the texts are checked straight afterwards,
  // with no frame in between. The level is stored from zero: 9 reads as 10 in both level displays.
  _ApplicationModel::SetCoinsCnt(2500);
  _ApplicationModel::SetLevelID(9);
  auto* coins = MakeCoinsDisplay("coins", canvas, {0.5f, 1.0f}, {0, -100}, {360, 90});
  auto* level = MakeLevelIDDisplay("level", canvas, {0.5f, 0.5f}, {0, 0}, {500, 100});
  auto* gaming = MakeLevelIDGamingDisplay("gaming level", canvas, {0.0f, 1.0f}, {150, -60}, {220, 80});
  auto* creater = MakeStarCreater("stars", canvas, {0.5f, 0.5f}, {0, 0}, {10, 10}, 8, 300.0f);
  EXPECT_EQ(coins->coinsCntTex->text(), "2500");
  EXPECT_EQ(level->levelIDTex->text(), "Level 10");
  EXPECT_EQ(gaming->levelIDTex->DisplayText(), "Lv.10");
  EXPECT_EQ(creater->radius, 300.0f);
  // The burst played as the creator came on, from the pool's first twelve copies.
  EXPECT_EQ(stars->poolSet.size(), 12u);
  // Eight is the star count given to the maker, so four of the twelve pooled copies are not under
  // the creator.
  EXPECT_EQ(creater->transform()->childCount(), 8u);

  // A flare at the coin as a coin lands, back in its pool after the fly-in's delay.
  engine::Transform* coin = coins->transform()->Find("coin");
  ASSERT_NE(coin, nullptr);
  CoinsVfxPool::ShowCollect(coin, CoinsVfxPool::kFlyInRecycleDelay);
  ASSERT_EQ(coin->childCount(), 2u);  // the coin's inner disc, then the flare
  EXPECT_NE(coin->GetChild(1)->GetComponent<CoinsCollectBurst>(), nullptr);
  // Long enough to outlast the recycle delay. The coin is then down to its inner disc, which shows
  // that the flare was taken off it and not just hidden.
  RunSeconds(1.6);
  EXPECT_EQ(coin->childCount(), 1u);
  EXPECT_EQ(flares->poolSet.size(), 20u);

  // A lower bound on text size for whatever the makers created, with the name traced so that a
  // failure points at the text concerned.
  for (const engine::Text* text : engine::FindObjectsOfType<engine::Text>(true)) {
    SCOPED_TRACE(text->name());
    EXPECT_GE(text->fontSize(), skin::kSmall);
  }
  EXPECT_EQ(log.Count(engine::Log::Level::Error), 0);
}

} // namespace
} // namespace app
