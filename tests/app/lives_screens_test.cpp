// The lives popups as the game's scene builds them: buttons where scripts and touches find
// them, the flying heart aimed at the begin popups' Play, and the advert's heart that goes.

#include "app/scenes/lives_screens.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/scenes/begin_screens.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/core/game_object.hpp"
#include "engine/services/adverts.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/services/qorv_ad_manager.hpp"
#include "game/data/lives/life_timer_manager.hpp"
#include "game/screens/begin/game_begin_pop.hpp"
#include "game/screens/lives/flying_item_pop.hpp"
#include "game/screens/lives/purchase_life_pop.hpp"
#include "tests/support/engine_test.hpp"

namespace app {
namespace {

using Press = engine::Button::PressResult;
using Test_Version::_FlyingItemPop;

// Places the begin popups beside the lives popups because the flying heart's target is compared
// with their Play buttons. The manager is added last, once both sets are under the canvas.
class LivesScreensTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Log::SetStderrEnabled(false);
    engine::GameObject* canvas = ui::MakeCanvas("popups", 10);
    PlaceBeginScreens(canvas->transform());
    PlaceLivesScreens(canvas->transform());
    popups = canvas->AddComponent<PopupManager>();
  }

  PopupManager* popups = nullptr;
};

TEST_F(LivesScreensTest, EveryButtonIsAtItsPathAndHiddenWithItsPopup) {
  // Popup and button names are joined into the full path below, so this table also records the
  // names that scripts rely on.
  const std::pair<const char*, const char*> buttons[] = {
      {"purchase life pop", "purchase button"}, {"purchase life pop", "reward button"},
      {"purchase life pop", "close button"},    {"full life pop", "play button"},
      {"full life pop", "close button"},        {"unlimited life pop", "play button"},
      {"unlimited life pop", "close button"},
  };
  for (const auto& [pop, button] : buttons) {
    // Hidden popups must still answer with NotInteractable, which tells a button that is present
    // but closed from one that cannot be found.
    EXPECT_EQ(engine::Button::PressPath(std::string("popups/") + pop + "/panel/" + button), Press::NotInteractable)
        << pop << " " << button;
  }
  auto* purchase = dynamic_cast<Test_Version::_PurchaseLifePop*>(popups->popups().at("purchase life pop").Get());
  ASSERT_NE(purchase, nullptr);
  EXPECT_EQ(purchase->costCoinsTex->text(), "900");
  // The hint starts switched off by its own flag. Its popup is hidden at this point, so
  // activeInHierarchy would prove nothing.
  EXPECT_FALSE(purchase->rewardFailHint->activeSelf());
}

TEST_F(LivesScreensTest, TheFlyingHeartLandsOnThePlayOfBothBeginPopups) {
  auto* flying = dynamic_cast<_FlyingItemPop*>(popups->popups().at("flying item pop").Get());
  ASSERT_NE(flying, nullptr);
  // Exactly one group is expected, and the checks below index it directly.
  ASSERT_EQ(flying->flyingGroups.size(), 1u);
  EXPECT_EQ(flying->flyingGroups[0].eventKey, "fly heart");
  EXPECT_TRUE(flying->flyingGroups[0].pref.ui());
  // Both positions are turned into canvas points, so they can be compared although the objects sit
  // under different parents.
  const engine::Vector2 target = _FlyingItemPop::CanvasPoint(flying->flyingGroups[0].target.Get());
  for (const char* name : {"game begin pop", "game retry pop"}) {
    auto* begin = dynamic_cast<Test_Version::_GameBeginPop*>(popups->popups().at(name).Get());
    ASSERT_NE(begin, nullptr);
    const engine::Vector2 play = _FlyingItemPop::CanvasPoint(begin->playBtn->transform());
    // Half a unit of tolerance on each axis, for both popups. Moving Play in one of them without
    // moving the target fails here.
    EXPECT_NEAR(play.x, target.x, 0.5f) << name;
    EXPECT_NEAR(play.y, target.y, 0.5f) << name;
  }
}

TEST_F(LivesScreensTest, TheAdvertsHeartShowsOverThePopupsAndRemovesItself) {
  // Made here and not in the fixture, as this is the one test that changes lives and plays an
  // advert.
  auto* lives = engine::GameObject::Create("life timer manager")->AddComponent<Test_Version::_LifeTimerManager>();
  engine::GameObject::Create("ads")->AddComponent<QORVADManager>();
  // Two lives leave room for another, so the reward shows as a step from 2 to 3.
  lives->SetCachedLifeCnt(2);
  PopupExtensions::ShowPopWithCache(popups, "purchase life pop");
  RunSeconds(0.5);
  engine::Adverts::SetNextOutcome(engine::AdvertOutcome::Complete);
  ASSERT_EQ(engine::Button::PressPath("popups/purchase life pop/panel/reward button"), Press::Pressed);
  RunFrames(3);
  EXPECT_EQ(lives->CachedLifeCnt(), 3);
  // The heart is looked up directly under the canvas, beside the popups and not inside one, so it
  // does not depend on the purchase popup staying open.
  engine::GameObject* heart = engine::GameObject::Find("popups/life puff");
  ASSERT_NE(heart, nullptr);
  RunSeconds(1.0);
  // A second later the lookup finds nothing: the heart has removed itself, with no call from the
  // test.
  EXPECT_EQ(engine::GameObject::Find("popups/life puff"), nullptr);
}

} // namespace
} // namespace app
