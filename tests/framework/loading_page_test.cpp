#include "framework/loading/loading_page_ctrl.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/input/input.hpp"
#include "engine/util/random.hpp"
#include "engine/core/application.hpp"
#include "tests/support/engine_test.hpp"

namespace framework_test {
namespace {

class LoadingPageTest : public engine::testing::EngineTest {
 protected:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> bar;

  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneManager::RegisterScene("main", [] { engine::GameObject::Create("main marker"); });
    engine::SceneManager::RegisterScene("loading", [this] {
      engine::GameObject* canvas = engine::GameObject::CreateUI("canvas");
      auto* t = engine::GameObject::CreateUI("percent", canvas->transform())->AddComponent<engine::Text>();
      auto* b = engine::GameObject::CreateUI("bar", canvas->transform())->AddComponent<engine::Image>();
      auto* page = engine::GameObject::Create("LoadingPageCtrl")->AddComponent<LoadingPageCtrl>();
      page->loadingProcessTex = t;
      page->barValue = b;
      text = t;
      bar = b;
    });
    engine::SceneManager::LoadScene("loading");
  }

  // The percentages shown, one a frame, until scene "main" takes over.
  std::vector<std::string> ShownUntilMain() {
    std::vector<std::string> shown;
    for (int i = 0; i < 1000 && engine::SceneManager::GetActiveScene().name() != "main"; ++i) {
      engine::FrameLoop::Step();
      if (text.IsAlive() && (shown.empty() || shown.back() != text->text())) shown.push_back(text->text());
    }
    return shown;
  }
};

int Percent(const std::string& s) { return std::stoi(s.substr(0, s.size() - 1)); }

TEST_F(LoadingPageTest, WakeSetsTheRunWideSettings) {
  engine::Log::Capture capture;
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);
  EXPECT_FALSE(engine::Input::multiTouchEnabled());
  engine::Log::Info("after the page woke");
  EXPECT_FALSE(capture.Contains("after the page woke"));
}

TEST_F(LoadingPageTest, StartsAtZeroCrawlsToAQuarterAndNeverShowsTheGapBeforeThreeQuarters) {
  engine::FrameLoop::Step();  // Start: the first step shows 0% and the first crawl
  std::vector<std::string> shown = ShownUntilMain();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "100%");
  for (const auto& s : shown) {
    int p = Percent(s);
    EXPECT_FALSE(p > 25 && p < 75) << s;
  }
  EXPECT_NE(std::find(shown.begin(), shown.end(), "25%"), shown.end());
  EXPECT_NE(std::find(shown.begin(), shown.end(), "75%"), shown.end());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "main");
  EXPECT_FALSE(text.IsAlive());  // the page went with its scene
}

TEST_F(LoadingPageTest, FirstFrameShowsZeroPercent) {
  // Frame 1 runs Start; its first step sets 0% and the bar to 0 before the first crawl.
  EXPECT_EQ(text->text(), "");
  engine::Random::InitState(7);
  engine::FrameLoop::Step();
  EXPECT_LE(Percent(text->text()), 1);
  EXPECT_LE(bar->fillAmount(), 0.0075f);
}

TEST_F(LoadingPageTest, ALoadAtNinetyPercentShowsFullAndActivatesAtOnce) {
  engine::SceneManager::SetLoadProgressPerFrame(0.9f);
  // Read the text at the end of each frame's work, before the scene switch can take it away.
  std::vector<std::string> shown;
  engine::FrameLoop::SetPhaseObserver([&](engine::FramePhase phase) {
    if (phase == engine::FramePhase::Destroy && text.IsAlive()) shown.push_back(text->text());
  });
  while (shown.empty() || shown.back() != "75%") {
    ASSERT_LT(shown.size(), 1000u);
    engine::FrameLoop::Step();
  }
  // The next frame sees the load at 0.9: it shows 100% and the scene switches at its end.
  engine::FrameLoop::Step();
  EXPECT_EQ(shown.back(), "100%");
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "main");
}

TEST(LoadingPageFormatTest, PercentWithoutDecimals) {
  struct Case { float value; const char* text; };
  const Case cases[] = {{0.0f, "0%"}, {0.25f, "25%"}, {0.0049f, "0%"}, {0.125f, "13%"}, {0.75f, "75%"}, {1.0f, "100%"}};
  for (const auto& c : cases) EXPECT_EQ(LoadingPageCtrl::FormatPercent(c.value), c.text) << c.value;
}

} // namespace
} // namespace framework_test
