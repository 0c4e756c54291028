#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/physics2d/box_collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas_group.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/popups/ui_pop_base.hpp"
#include "framework/windows/ui_window_base.hpp"
#include "framework/windows/window_manger.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/play/controller/game_window_play.hpp"
#include "game/play/controller/play_event_log.hpp"
#include "game/play/input/input_manager.hpp"
#include "tests/game/board/types/color_scene.hpp"
#include "tests/support/design_camera.hpp"
#include "tests/support/temp_path.hpp"

namespace Test_Version::testing {

// The game window as level play sees it: it counts the locks and the booster layout calls, shows the banner at once and,
// when shown, begins the level of the model's mode as the real window's page does.
class FakeGameWindow final : public UIWindowBase, public GameWindowPlay {
 public:
  int locks = 0;
  int unlocks = 0;
  int banners = 0;
  int propLayouts = 0;
  int normalLayouts = 0;
  int cancelHides = 0;
  bool beginOnShow = true;

  void LockOperation() override { ++locks; }
  void UnlockOperation() override { ++unlocks; }
  void ShowUseGamePropLayout() override { ++propLayouts; }
  void HideUseGamePropLayout() override { ++normalLayouts; }
  void HideCancelBtn() override { ++cancelHides; }
  void ShowTargetPop(std::function<void()> afterShow) override {
    ++banners;
    afterShow();
  }
  void afterShow(const ParamMapPtr&) override {
    if (beginOnShow) _GameManager::Instance()->BeginGame(_ApplicationModel::CurrGameMode());
  }
};

class PlainWindow final : public UIWindowBase {};
class PlainPop final : public UIPopBase {};

// A level like the game's: the camera of the design view, the windows, the stage with its
// strip and walls, the shooter and the controller, over the colour family's factory. Level
// files are written into a folder of the test's own.
class LevelSceneTest : public ColorSceneTest {
 protected:
  static constexpr float kWallX = 5.4f;

  void SetUp() override {
    ColorSceneTest::SetUp();
    assets = TestTempPath("level_scene_");
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets / "Data");
    engine::Resources::SetBaseDirectory(assets);

    engine::testing::MakeDesignCamera();

    engine::GameObject* managerObject = engine::GameObject::Create("windows");
    managerObject->SetActive(false);
    windows = managerObject->AddComponent<WindowManger>();
    gameWindow = AddWindow<FakeGameWindow>("game window");
    mainWindow = AddWindow<PlainWindow>("main window");
    windows->elementList = {gameWindow, mainWindow};
    managerObject->SetActive(true);
    // The result popups level play opens; the screens give them their content.
    engine::GameObject* popupObject = engine::GameObject::CreateUI("popups");
    for (const char* name : {"congratulate pop", "game over banner"}) {
      engine::GameObject* pop = engine::GameObject::CreateUI(name, popupObject->transform());
      pop->AddComponent<engine::CanvasGroup>();
      engine::GameObject::CreateUI("panel", pop->transform());
      pop->AddComponent<PlainPop>();
    }
    popups = popupObject->AddComponent<PopupManager>();

    engine::GameObject::Create("input")->AddComponent<_InputManager>();
    engine::GameObject* controllerObject = engine::GameObject::Create("game manager");
    controllerObject->SetActive(false);
    manager = controllerObject->AddComponent<_GameManager>();
    engine::Transform* gameStage = engine::GameObject::Create("game stage")->transform();
    content = engine::GameObject::Create("stage content", gameStage)->transform();
    manager->SetStage(gameStage, content);
    engine::GameObject* strip = engine::GameObject::Create("strip", content);
    strip->SetTag("Placeable");
    strip->transform()->SetLocalPosition({0.0f, -0.49f + 2.0f, 0.0f});
    strip->AddComponent<engine::BoxCollider2D>()->SetSize({10.8f, 4.0f});
    for (const float side : {-1.0f, 1.0f}) {
      engine::GameObject* wall = engine::GameObject::Create("wall");
      wall->transform()->SetPosition({side * (kWallX + 0.5f), 0.0f, 0.0f});
      wall->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 60.0f});
    }
    shooter = _OperationsAreaController::Place(nullptr);
    manager->operationsCtrl = shooter;
    engine::Transform* shootPoint = engine::GameObject::Create("shoot point", shooter->transform())->transform();
    shootPoint->SetLocalPosition(shooter->getSettablePosition(0));
    manager->shootPoint = shootPoint;
    manager->hintLine = engine::GameObject::Create("hint line")->AddComponent<engine::LineRenderer>();
    manager->previewCursor = engine::GameObject::Create("cursor", content);
    guide = engine::GameObject::Create("guide");
    guide->SetActive(false);
    manager->guideArea = guide->transform();
    manager->gameWindow = gameWindow;
    manager->under11Row = engine::GameObject::Create("under 11 row")->transform();

    _ApplicationModel::SetIsFirstOpen(false);
    _ApplicationModel::SetLevelID(0);
    _ApplicationModel::SetCurrGameState(GameState::Null);
  }

  void TearDown() override {
    ColorSceneTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(assets, ec);
  }

  template <class W>
  W* AddWindow(const std::string& name) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, windows->transform());
    object->AddComponent<engine::CanvasGroup>();
    return object->AddComponent<W>();
  }

  // Writes "Data/level{index + 1}" with the cells given as {x, y, type, colour} or {x, y, type,
  // colour, state code as the files store it}; guides are the shooter's first colours (1 red,
  // 2 yellow, 3 blue, ...).
  void WriteLevel(int index, const std::vector<std::vector<int>>& cells, int steps = 10, int mode = 0,
                  int colorMask = 7, const std::vector<int>& guides = {}) {
    nlohmann::json si = nlohmann::json::array();
    for (const auto& c : cells) {
      si.push_back({{"x", c[0]}, {"y", c[1]}, {"t", c[2]}, {"c", c[3]}, {"s", c.size() > 4 ? c[4] : 0}});
    }
    nlohmann::json level = {{"i", index}, {"m", mode}, {"d", 0}, {"sc", steps}, {"cm", colorMask}, {"si", si}};
    if (!guides.empty()) level["gs"] = guides;
    std::ofstream(assets / "Data" / ("level" + std::to_string(index + 1) + ".json")) << level.dump();
  }

  // Wakes the controller: its first frame opens a window.
  void StartController() {
    manager->gameObject()->SetActive(true);
    RunFrames(1);
  }

  // Loads level 1 and opens the game window, then runs until the shooter is filled and
  // sets the state Playing as the window's chain would.
  void StartLevel() {
    ASSERT_TRUE(_ApplicationModel::LoadLevelJson(0));
    StartController();
    windows->ShowWindow("game window");
    RunFrames(_GameManager::kShooterFillFrames + 80);
    _ApplicationModel::SetCurrGameState(GameState::Playing);
  }

  // A touch in world units, down, held and released over three frames.
  static void Touch(engine::Vector2 world) {
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0.0f});
    for (const auto phase : {engine::TouchPhase::Began, engine::TouchPhase::Moved, engine::TouchPhase::Ended}) {
      engine::Input::QueueTouch(phase, {screen.x, screen.y});
      RunFrames(1);
    }
  }

  // A shot through the centre of a cell, as a player's finger would make it.
  void Shoot(int row, int col) const {
    const engine::Vector3 target = manager->CellWorldPosition(row, col);
    Touch({target.x, target.y});
  }

  // Game time at which each watched bubble left the board (its erase started), by its cell,
  // over the seconds run.
  static std::map<std::pair<int, int>, double> LeaveTimes(
      const std::map<std::pair<int, int>, const _BubbleBaseController*>& bubbles, double seconds) {
    std::map<std::pair<int, int>, double> starts;
    const double end = engine::Time::time() + seconds;
    while (engine::Time::time() < end) {
      RunFrames(1);
      for (const auto& [cell, bubble] : bubbles) {
        if (!starts.contains(cell) && !bubble->IsOnStage()) starts[cell] = engine::Time::time();
      }
    }
    return starts;
  }

  // Events of the dump's record with this name.
  static std::vector<nlohmann::ordered_json> Events(const std::string& name) {
    std::vector<nlohmann::ordered_json> found;
    for (const auto& entry : PlayEventLog::Dump()) {
      if (entry["name"] == name) found.push_back(entry);
    }
    return found;
  }

  std::filesystem::path assets;
  WindowManger* windows = nullptr;
  PopupManager* popups = nullptr;
  FakeGameWindow* gameWindow = nullptr;
  PlainWindow* mainWindow = nullptr;
  _GameManager* manager = nullptr;
  _OperationsAreaController* shooter = nullptr;
  engine::Transform* content = nullptr;
  engine::GameObject* guide = nullptr;
};

} // namespace Test_Version::testing
