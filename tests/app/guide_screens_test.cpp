// The guides as the game's scene builds them: shown, touched and closed the way a player does.

#include "app/scenes/guide_screens.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/prefabs/sprite_looks.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/raster/sprite_look.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_layout.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/screens/guides/bubble_guide_pop.hpp"
#include "game/screens/guides/game_mode_guide_pop.hpp"
#include "tests/support/engine_test.hpp"

namespace app {
namespace {

using Test_Version::_BubbleGuidePop;
using Test_Version::_GameModeGuidePop;

// Holds the guide popups on one canvas. The sprite looks are registered first, since a test
// resolves the bubble pictures by name.
class GuideScreensTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    RegisterSpriteLooks();
    engine::GameObject* canvas = ui::MakeCanvas("popups", 10);
    PlaceGuideScreens(canvas->transform());
    popups = canvas->AddComponent<PopupManager>();
  }

  // Throws for a name the manager does not hold and returns null when the popup is of another
  // type.
  template <class Pop>
  Pop* Get(const std::string& name) const {
    return dynamic_cast<Pop*>(popups->popups().at(name).Get());
  }

  PopupManager* popups = nullptr;
};

TEST_F(GuideScreensTest, TheBubbleGuideShowsTheBoardsBubblesAndClosesAfterItsIntro) {
  auto* guide = Get<_BubbleGuidePop>("bubble guide pop");
  ASSERT_NE(guide, nullptr);
  ASSERT_EQ(guide->bubbleSprites.size(), 16u);
  // Each picture is a ball the board draws, so the icon is drawn as that bubble.
  for (const std::string& sprite : guide->bubbleSprites) {
    const engine::SpriteLook* look = engine::SpriteLook::Named(sprite);
    // Stops the test on a missing picture, because the shape is read through this pointer next.
    ASSERT_NE(look, nullptr) << sprite;
    EXPECT_EQ(look->shape, engine::SpriteLook::Shape::Circle) << sprite;
  }
  // The intro's 2.5 seconds set the two checks below: at 2.4 the guide is still up, and at 2.6 it
  // has closed by itself.
  EXPECT_FLOAT_EQ(guide->popStates->GetClipLength(_BubbleGuidePop::kIntroClip), 2.5f);

  ParamMapPtr parameter = MakeParams();
  // The bubble type travels in the parameter map under this key, and both the name and the icon
  // must follow from it.
  parameter->Add("bubble guide type", Test_Version::BubbleGuideType::golemState);
  ASSERT_TRUE(popups->ShowPop("bubble guide pop", parameter));
  EXPECT_EQ(guide->bubbleNameTex->text(), "Golem");
  EXPECT_EQ(guide->bubbleIcon->sprite(), "Sprites/Guides/golem");
  RunSeconds(2.4);
  EXPECT_EQ(popups->CurrShowCount(), 1);
  RunSeconds(0.2);
  EXPECT_EQ(popups->CurrShowCount(), 0);
}

TEST_F(GuideScreensTest, EachModeGuidePagesToPlayByItsContinueButtonAndCloses) {
  // Pairs a popup's name in the scene with its page count. The names have to match the scene's
  // spelling exactly, since they also form the button path.
  struct Case {
    const char* name;
    int pages;
  };
  for (const Case& c : {Case{"resuce mode guide pop", 3}, Case{"soar mode guide pop", 2},
                        Case{"boss mode guide A pop", 2}, Case{"boss mode guide B pop", 2}}) {
    SCOPED_TRACE(c.name);
    auto* guide = Get<_GameModeGuidePop>(c.name);
    ASSERT_NE(guide, nullptr);
    const std::string button = std::string("popups/") + c.name + "/panel/continue button";
    // NotInteractable shows that the button exists at its path but refuses a press while its popup
    // is hidden.
    EXPECT_EQ(engine::Button::PressPath(button), engine::Button::PressResult::NotInteractable) << "hidden";

    ASSERT_TRUE(popups->ShowPop(c.name));
    RunSeconds(0.5);
    EXPECT_EQ(guide->pageCnt(), c.pages);
    // One mark per page, so the row of marks agrees with the pages that can be reached.
    EXPECT_EQ(guide->pageMarks.size(), static_cast<std::size_t>(c.pages));
    // The panel fits the 1080 pixels of the reference width around its pages.
    const engine::Rect panel = engine::UILayout::WorldRect(guide->wrap.Get());
    EXPECT_GE(panel.xMin(), 0.0f);
    EXPECT_LE(panel.xMax(), 1080.0f);
    const engine::Rect view = engine::UILayout::WorldRect(guide->guideView->gameObject()->rectTransform());
    // The view has a fixed size for all four guides, whatever their number of pages.
    EXPECT_FLOAT_EQ(view.width, 790.0f);
    EXPECT_FLOAT_EQ(view.height, 1085.0f);

    // Starts at 1 because page 0 is already showing. A guide of three pages gets two Next presses
    // and then Play, a guide of two pages gets one.
    for (int page = 1; page < c.pages; ++page) {
      EXPECT_EQ(guide->btnTex->text(), "Next");
      ASSERT_EQ(engine::Button::PressPath(button), engine::Button::PressResult::Pressed);
      RunSeconds(0.3);
      // The page shown fills the view.
      auto* shown = dynamic_cast<engine::RectTransform*>(guide->guideView->content()->GetChild(page));
      ASSERT_NE(shown, nullptr);
      // The page and the view share their left edge within a hundredth of a unit, so the scroll
      // has come to rest on this page and not between two.
      EXPECT_NEAR(engine::UILayout::WorldRect(shown).xMin(), view.xMin(), 0.01f);
    }
    EXPECT_EQ(guide->btnTex->text(), "Play");
    ASSERT_EQ(engine::Button::PressPath(button), engine::Button::PressResult::Pressed);
    // Play is the last press: it closes the guide instead of turning to a further page.
    RunSeconds(0.2);
    EXPECT_EQ(popups->CurrShowCount(), 0);
  }
}

} // namespace
} // namespace app
