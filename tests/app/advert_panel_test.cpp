/*
 * Runs the advert panel through the engine's advert service. The fixture installs a
 * WindowAdvertProvider, and Show opens the panel and counts the answers that come back. One test
 * lets the watch time run out, the other closes the panel or destroys it, and both check that a
 * show gives a single answer.
 */
#include "app/scenes/advert_panel.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/find.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/services/adverts.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "tests/support/engine_test.hpp"

namespace app {
namespace {

class AdvertPanelTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Adverts::SetProvider(std::make_unique<WindowAdvertProvider>());
  }
  void TearDown() override {
    engine::Adverts::Reset();
    EngineTest::TearDown();
  }

  void Show() {
    ASSERT_TRUE(engine::Adverts::IsReady("game_double"));
    engine::Adverts::Show("game_double", [this](bool e) {
      ++answers;
      earned = e;
    });
    RunFrames(1);
  }
  static bool PanelShown() { return engine::FindObjectOfType<AdvertPanel>() != nullptr; }

  int answers = 0;
  // Empty until an answer comes, which keeps no answer apart from an answer of false.
  std::optional<bool> earned;
};

TEST_F(AdvertPanelTest, WatchedToItsEndItEarnsOnceAndGoes) {
  Show();
  EXPECT_TRUE(PanelShown());
  RunSeconds(WindowAdvertProvider::kWatchSeconds - 0.5);
  EXPECT_EQ(answers, 0);
  // Its clock runs on while the game is paused.
  engine::Time::SetTimeScale(0.0f);
  // Half a second of watching is left here, so this second ends the advert only if the panel's
  // clock ignores the time scale of zero.
  RunSeconds(1.0);
  engine::Time::SetTimeScale(1.0f);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(earned, true);
  RunFrames(2);
  EXPECT_FALSE(PanelShown());
  // Checked again after the panel has gone, since its removal must not send a second answer.
  EXPECT_EQ(answers, 1);
}

TEST_F(AdvertPanelTest, ClosedEarlyOrTakenAwayItEarnsNothing) {
  Show();
  ASSERT_EQ(engine::Button::PressPath("advert/panel/close button"), engine::Button::PressResult::Pressed);
  RunFrames(2);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(earned, false);
  EXPECT_FALSE(PanelShown());

  // A panel that goes away with its scene answers as closed.
  answers = 0;
  Show();
  engine::Object::Destroy(engine::FindObjectOfType<AdvertPanel>()->gameObject());
  RunFrames(2);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(earned, false);
}

} // namespace
} // namespace app
