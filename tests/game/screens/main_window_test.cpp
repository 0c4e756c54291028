#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "framework/windows/window_manger.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/main_window/main_window.hpp"
#include "tests/support/engine_test.hpp"
#include "tests/support/temp_path.hpp"

namespace Test_Version::testing {
namespace {

class OpenedWindow final : public UIWindowBase {};

class MainWindowTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    assets = TestTempPath("main_window_");
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets / "Data");
    engine::Resources::SetBaseDirectory(assets);

    engine::GameObject* root = engine::GameObject::CreateUI("windows");
    root->SetActive(false);
    engine::GameObject* mainObject = engine::GameObject::CreateUI("main window", root->transform());
    mainObject->AddComponent<engine::CanvasGroup>();
    auto* window = mainObject->AddComponent<_MainWindow>();
    play = engine::GameObject::CreateUI("play button", mainObject->transform())->AddComponent<engine::Button>();
    window->playBtn = play;
    engine::GameObject* gameObject = engine::GameObject::CreateUI("game window", root->transform());
    gameObject->AddComponent<engine::CanvasGroup>();
    gameObject->AddComponent<OpenedWindow>();
    windows = root->AddComponent<WindowManger>();
    root->SetActive(true);
    windows->ShowWindow("main window");
    _ApplicationModel::SetLevelID(3);
  }

  void TearDown() override {
    EngineTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(assets, ec);
  }

  std::string Current() const {
    UIWindowBase* current = nullptr;
    return windows->TryGetCurrent(current) ? current->name() : "";
  }

  std::filesystem::path assets;
  WindowManger* windows = nullptr;
  engine::Button* play = nullptr;
};

TEST_F(MainWindowTest, PlayOpensTheCurrentLevelOnlyWhenItLoads) {
  ASSERT_TRUE(play->Press());
  EXPECT_EQ(Current(), "main window");  // no file for level 4

  const std::string level = R"({"i":3,"m":0,"d":0,"sc":17,"cm":7,"si":[{"x":0,"y":0,"t":2,"c":1,"s":0}]})";
  std::ofstream(assets / "Data" / "level4.json") << level;
  ASSERT_TRUE(play->Press());
  EXPECT_EQ(Current(), "game window");
  EXPECT_EQ(_ApplicationModel::TotalStep(), 17);
}

} // namespace
} // namespace Test_Version::testing
