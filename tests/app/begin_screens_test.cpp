/*
 * Builds the begin popups, the shop and the guide masks on one canvas, then checks them as a
 * player would meet them. The fixture places the screens and adds a PopupManager, and the tests
 * look popups up by name in it or press buttons by their path from the canvas. Layout is compared
 * with the holes of the guide masks, the shop's return is followed through the popup cache, and
 * the booster pictures and streak meter are checked against their sprites, colours and scales.
 */
#include "app/scenes/begin_screens.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/prefabs/sprite_looks.hpp"
#include "app/scenes/main_window_screens.hpp"
#include "app/scenes/mask_screens.hpp"
#include "app/scenes/shop_screens.hpp"
#include "app/scenes/skin.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/raster/sprite_look.hpp"
#include "engine/render/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_layout.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/screens/begin/game_begin_pop.hpp"
#include "game/screens/begin/purchase_item_pop.hpp"
#include "game/screens/begin/win_streak_display.hpp"
#include "game/screens/masks/prep_prop_guide_mask.hpp"
#include "game/screens/masks/win_streak_guide_mask.hpp"
#include "tests/support/engine_test.hpp"

namespace app {
namespace {

using Test_Version::_GameBeginPop;

// The begin popups and the in-game shop they lead to as the scene builds them, the mask overlay
// above them.
class BeginScreensTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* canvas = ui::MakeCanvas("popups", 10);
    PlaceBeginScreens(canvas->transform());
    PlaceGameShopPop(canvas->transform(), FlyingCoin());
    PlaceMaskScreens(canvas->transform());
    // Added after the popups are built, so they are already under the canvas when the manager
    // joins it.
    popups = canvas->AddComponent<PopupManager>();
  }

  // A hole of this size centred this far above the reference screen's centre, in its pixels.
  static bool Inside(const engine::Rect& r, float width, float height, float y) {
    // The screen's centre is taken as (540, 960). A hole 200 wide therefore spans x from 440 to
    // 640, and a positive y moves it up. A rect that just touches an edge still counts as inside.
    const float cy = 960.0f + y;
    return r.xMin() >= 540.0f - width / 2 && r.xMax() <= 540.0f + width / 2 && r.yMin() >= cy - height / 2 &&
           r.yMax() <= cy + height / 2;
  }

  PopupManager* popups = nullptr;
};

TEST_F(BeginScreensTest, BothBeginPopupsHaveTheirButtonsWhereTheGuideHolesAre) {
  for (const std::string name : {"game begin pop", "game retry pop"}) {
    SCOPED_TRACE(name);
    auto* pop = dynamic_cast<_GameBeginPop*>(popups->popups().at(name).Get());
    ASSERT_NE(pop, nullptr);
    for (const char* button : {"play button", "close button", "pixie toggle", "thunder toggle", "copter toggle"}) {
      // Found, and hidden with its popup.
      EXPECT_EQ(engine::Button::PressPath("popups/" + name + "/panel/" + button),
                engine::Button::PressResult::NotInteractable)
          << button;
    }
    ASSERT_EQ(pop->propCtrls.size(), 3u);
    for (const auto& toggle : pop->propCtrls) {
      // The mask has one hole for all the toggles, so each of the three must fit within the same
      // rectangle.
      EXPECT_TRUE(Inside(engine::UILayout::WorldRect(toggle.Get()->gameObject()->rectTransform()),
                         Test_Version::_PrepPropGuideMask::kWidth, Test_Version::_PrepPropGuideMask::kHeight,
                         Test_Version::_PrepPropGuideMask::kY))
          << toggle.Get()->gameObject()->name();
    }
    // The popup is still hidden here, so the search has to take in inactive children.
    auto* meter = pop->GetComponentInChildren<Test_Version::_WinStreakDisplay>(true);
    ASSERT_NE(meter, nullptr);
    EXPECT_TRUE(Inside(engine::UILayout::WorldRect(meter->gameObject()->rectTransform()), Test_Version::_WinStreakGuideMask::kWidth,
                       Test_Version::_WinStreakGuideMask::kHeight, Test_Version::_WinStreakGuideMask::kY));
  }
}

TEST_F(BeginScreensTest, TheShopReturnsOnceThroughTheCacheToThePurchaseItCovered) {
  // The order matters: the purchase popup goes into the cache first and the shop covers it, so
  // closing the shop must bring the purchase popup back.
  PopupExtensions::ShowPopWithCache(popups, "purchase item pop");
  PopupExtensions::ShowPopWithCache(popups, "game shop pop");
  RunSeconds(0.5);
  const std::string shopReturn = "popups/game shop pop/panel/return button";
  // While a pack's coins fly, the popup takes no presses.
  ASSERT_EQ(engine::Button::PressPath("popups/game shop pop/panel/scroll/content/TINY COIN PACK/buy button"),
            engine::Button::PressResult::Pressed);
  EXPECT_EQ(engine::Button::PressPath(shopReturn), engine::Button::PressResult::NotInteractable);
  // Long enough for the coins to land and the popup to take presses again.
  RunSeconds(4.0);
  // Two presses handled in one frame, before the popup locks itself: the second must not close
  // the purchase below as well.
  engine::GameObject* returnObject = engine::GameObject::Find(shopReturn);
  ASSERT_NE(returnObject, nullptr);
  auto* returnButton = returnObject->GetComponent<engine::Button>();
  // Raising the event directly skips the interactable check in PressPath, which could turn the
  // second press away before it reached the handler.
  returnButton->onClick.Raise();
  returnButton->onClick.Raise();
  RunSeconds(0.5);
  // One name must be left. If both presses had closed a popup, the cache and the shown list would
  // be empty here.
  EXPECT_EQ(PopupExtensions::PopCacheNames(), std::vector<std::string>{"purchase item pop"});
  EXPECT_EQ(popups->showedLst(), std::vector<std::string>{"purchase item pop"});

  ASSERT_EQ(engine::Button::PressPath("popups/purchase item pop/panel/close button"),
            engine::Button::PressResult::Pressed);
  RunSeconds(0.5);
  EXPECT_TRUE(PopupExtensions::PopCacheNames().empty());
  EXPECT_TRUE(popups->showedLst().empty());
}

// Each booster's picture is drawn, and no two boosters share one.
TEST_F(BeginScreensTest, EveryBoosterOnOfferHasAPictureOfItsOwn) {
  // The fixture does not register the looks, and the lookups by name below need them.
  RegisterSpriteLooks();
  auto* pop = dynamic_cast<Test_Version::_PurchaseItemPop*>(popups->popups().at("purchase item pop").Get());
  ASSERT_NE(pop, nullptr);
  ASSERT_NE(pop->shownProp.Get(), nullptr);
  std::vector<std::string> seen;
  for (const std::string& sprite : pop->propSprites) {
    EXPECT_NE(engine::SpriteLook::Named(sprite), nullptr) << sprite;
    // The count is taken before the sprite is added, so anything above zero means an earlier
    // booster has the same picture.
    EXPECT_EQ(std::ranges::count(seen, sprite), 0) << sprite;
    seen.push_back(sprite);
  }
}

// The meter's states have no pictures: its pips show the streak, the one being won larger.
TEST_F(BeginScreensTest, TheMeterLightsAPipPerWinAndTheRisingOneGlows) {
  auto* pop = dynamic_cast<_GameBeginPop*>(popups->popups().at("game begin pop").Get());
  ASSERT_NE(pop, nullptr);
  auto* meter = pop->GetComponentInChildren<Test_Version::_WinStreakDisplay>(true);
  ASSERT_NE(meter, nullptr);
  // The popup and the layout are switched on by hand, without the manager, so that the meter's
  // animator can play on active objects.
  pop->gameObject()->SetActive(true);
  meter->unlockLayout.Get()->SetActive(true);
  engine::Transform* progress = meter->unlockLayout.Get()->transform()->Find("progress");
  ASSERT_NE(progress, nullptr);
  struct Case {
    const char* state;
    std::vector<bool> lit;
    int glowing;
  };
  // The last value is the zero-based index of the enlarged pip, or -1 for none. For drelwynG_2t3
  // it is 2, so "pip 3" must be larger while all three are lit. An i from 0 to 2 never equals -1,
  // so the other states allow no enlarged pip.
  const std::vector<Case> cases = {{"drelwynG_0", {false, false, false}, -1},
                                   {"drelwynG_2", {true, true, false}, -1},
                                   {"drelwynG_2t3", {true, true, true}, 2},
                                   {"drelwynG_3t0", {false, false, false}, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    meter->progressStates.Get()->Play(c.state);
    RunFrames(2);
    for (int i = 0; i < 3; ++i) {
      engine::Transform* pip = progress->Find("pip " + std::to_string(i + 1));
      ASSERT_NE(pip, nullptr);
      // Comparing two booleans checks both directions: a lit pip must be gold, and an unlit one
      // must not be.
      EXPECT_EQ(pip->GetComponent<engine::Image>()->color() == skin::kTextGold, c.lit[static_cast<std::size_t>(i)])
          << "pip " << i + 1;
      EXPECT_EQ(pip->localScale().x > 1.0f, i == c.glowing) << "pip " << i + 1;
    }
  }
}

} // namespace
} // namespace app
