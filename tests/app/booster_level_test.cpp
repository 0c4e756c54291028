// An in-level booster in the game's own scenes run headless: the Bang on its unlock level (a
// board of the test's own laid over the shipped level of that number), selected with its
// button after its introduction, aimed and used by touch, read back through the state dump.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/prefabs/sprite_looks.hpp"
#include "app/scenes/scenes.hpp"
#include "app/script/script_bindings.hpp"
#include "app/state_dump.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/input/input.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/log.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/controller/game_manager.hpp"
#include "tests/support/engine_test.hpp"

namespace app {
namespace {

using Json = nlohmann::ordered_json;
using Test_Version::_ApplicationModel;
using Test_Version::_GameManager;
using Test_Version::PropType;

// Level 18, where the Bang unlocks and is free.
constexpr int kBangLevelIndex = 17;

// A Classic board: rows 0 to 3 full in four colours, row 4 columns 3 to 7 under them.
Json BangBoard() {
  Json si = Json::array();
  for (int row = 0; row <= 4; ++row) {
    const int first = row < 4 ? 0 : 3;
    const int last = row < 4 ? (row % 2 == 0 ? 10 : 9) : 7;
    for (int col = first; col <= last; ++col) {
      si.push_back({{"x", col}, {"y", row}, {"t", 2}, {"c", 1 << ((col / 3 + row) % 4)}, {"s", 0}});
    }
  }
  return {{"i", kBangLevelIndex}, {"m", 0}, {"d", 0}, {"sc", 28}, {"ts", 0}, {"cm", 15}, {"si", si}};
}

class BoosterLevelTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Log::SetStderrEnabled(false);
    engine::PlayerPrefs::OpenInMemory();
    engine::Resources::SetBaseDirectory(BUBBLE_SOURCE_ASSETS);
    overlay_ = std::filesystem::temp_directory_path() / ("booster_level_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(overlay_ / "Data");
    std::ofstream(overlay_ / "Data" / ("level" + std::to_string(kBangLevelIndex + 1) + ".json")) << BangBoard().dump();
    engine::Resources::AddOverlay(overlay_);
    RegisterSpriteLooks();
    RegisterScenes();
    _ApplicationModel::SetIsFirstOpen(false);
    _ApplicationModel::SetLevelID(kBangLevelIndex);
    _GameManager::OpenLevelOnStart(true);
    engine::SceneManager::LoadScene(kFirstScene);
  }
  void TearDown() override {
    engine::Log::SetStderrEnabled(true);
    EngineTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(overlay_, ec);
  }

  // Runs frames until the test holds, at most the seconds given.
  static bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
      if (done()) return true;
      RunFrames(1);
    }
    return done();
  }

  static void TouchAt(engine::TouchPhase phase, engine::Vector3 world) {
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    engine::Input::QueueTouch(phase, {screen.x, screen.y});
    RunFrames(1);
  }

  static Json Events(const Json& dump, const std::string& name) {
    Json found = Json::array();
    for (const Json& event : dump["events"]) {
      if (event["name"] == name) found.push_back(event);
    }
    return found;
  }

  LogRing log;
  std::filesystem::path overlay_;
};

TEST_F(BoosterLevelTest, ABangShotAtAnEmptyCellBesideTheBubblesErasesThemFreeAndSpendsNoStep) {
  ASSERT_TRUE(RunUntil([] { return engine::Button::PressPath("popups/game target pop/panel/play button") ==
                                   engine::Button::PressResult::Pressed; },
                       20.0));
  // The Bang's introduction: the gift, then its button through the mask's hole selects it.
  ASSERT_TRUE(RunUntil([] { return engine::Button::PressPath("popups/gaming prop guide pop/panel/claim button") ==
                                   engine::Button::PressResult::Pressed; },
                       20.0));
  const int bangs = _ApplicationModel::GetPropCnt(PropType::Bang);
  ASSERT_TRUE(RunUntil([] { return engine::Button::PressPath("windows/game window/normal layout/bang button") ==
                                   engine::Button::PressResult::Pressed; },
                       20.0));
  _GameManager* game = nullptr;
  ASSERT_TRUE(RunUntil(
      [&game] {
        game = _GameManager::Instance();
        return game != nullptr && game->CanAcceptShot();
      },
      20.0));
  const int steps = _ApplicationModel::SurplusStep();
  // The board's lowest bubbles are in row 4; the window reaches one row below them.
  EXPECT_EQ(BuildDump(log)["boardWindow"], Json({{"baseRow", 0}, {"topRow", 5}}));
  EXPECT_EQ(BuildDump(log)["boosters"]["selected"], 32);
  EXPECT_EQ(BuildDump(log)["boosters"]["manager"], "shown");
  // Row 4 is the board's lowest, columns 3 to 7: below its middle is free.
  ASSERT_EQ(game->board().GetBubbleCtrlAt(5, 5), nullptr);
  ASSERT_NE(game->board().GetBubbleCtrlAt(4, 5), nullptr);
  const engine::Vector3 target = game->CellWorldPosition(5, 5);
  TouchAt(engine::TouchPhase::Began, target);
  TouchAt(engine::TouchPhase::Moved, target);
  const Json aimed = BuildDump(log);
  const Json preview = aimed["boosters"]["preview"];
  ASSERT_FALSE(preview.empty());
  for (std::size_t i = 1; i < preview.size(); ++i) {
    const auto key = [](const Json& cell) { return std::make_pair(cell["row"].get<int>(), cell["col"].get<int>()); };
    EXPECT_LT(key(preview[i - 1]), key(preview[i])) << "sorted by row, then column";
  }
  TouchAt(engine::TouchPhase::Ended, target);

  const Json used = Events(BuildDump(log), "booster used");
  ASSERT_EQ(used.size(), 1u);
  EXPECT_EQ(used[0]["prop"], 32);
  EXPECT_EQ(used[0]["row"], 5);
  ASSERT_TRUE(RunUntil([game] { return !game->waitShoot(); }, 10.0)) << "the turn ends";

  const Json after = BuildDump(log);
  const Json erases = Events(after, "erase");
  ASSERT_FALSE(erases.empty());
  int thorough = 0;
  for (const Json& erase : erases) thorough += erase["cause"] == 2048 ? 1 : 0;
  EXPECT_EQ(thorough, static_cast<int>(preview.size())) << "every lit cell went, each with cause 2048";
  EXPECT_EQ(after["steps"]["surplus"], steps);
  EXPECT_EQ(_ApplicationModel::GetPropCnt(PropType::Bang), bangs) << "free on its unlock level";
  EXPECT_EQ(after["boosters"]["selected"], 0);
  EXPECT_EQ(after["boosters"]["preview"], Json::array());
  EXPECT_EQ(Events(after, "step after").size(), 1u);
  EXPECT_TRUE(Events(after, "shot").empty());
}

} // namespace
} // namespace app
