/*
 * Brings up a complete game level on a headless backend and takes it down again, so that
 * benchmarks can time real play code. StartLevel resets the process state, builds camera, pools,
 * windows and stage in that order, then steps the frame loop while the shooter fills. The manager
 * it returns must not be used after TearDownLevel, which callers run even when StartLevel gave
 * nullptr.
 */
#include "bench/bench_stage.hpp"

#include <functional>
#include <memory>

#include "app/prefabs/bubble_prefabs.hpp"
#include "app/prefabs/effect_prefabs.hpp"
#include "app/prefabs/overlay_prefabs.hpp"
#include "app/prefabs/sprite_looks.hpp"
#include "app/scenes/stage_scene.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/core/transform.hpp"
#include "engine/headless/headless_backend.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/util/log.hpp"
#include "framework/windows/ui_window_base.hpp"
#include "framework/windows/window_manger.hpp"
#include "game/board/types/bubble_type_index.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/controller/game_window_play.hpp"

namespace bench {
namespace {

using namespace Test_Version;

// Begins the level as it is shown and shows no banner: the benchmark starts play itself.
class BenchGameWindow final : public UIWindowBase, public GameWindowPlay {
 public:
  void LockOperation() override {}
  void UnlockOperation() override {}
  // Runs the callback at once, inside the call, so whatever waits for the pop goes on without a
  // frame passing.
  void ShowTargetPop(std::function<void()> afterShow) override { afterShow(); }
  void afterShow(const ParamMapPtr& /*parameter*/) override {
    _GameManager::Instance()->BeginGame(_ApplicationModel::CurrGameMode());
  }
};

class BenchMainWindow final : public UIWindowBase {};

} // namespace

void RunFrames(int n) {
  for (int i = 0; i < n; ++i) engine::FrameLoop::Step();
}

_GameManager* StartLevel(const std::filesystem::path& base) {
  engine::ResetProcessState();
  engine::FrameLoop::SetBackend(std::make_unique<engine::HeadlessBackend>());
  engine::Log::SetStderrEnabled(false);
  engine::Resources::SetBaseDirectory(base);
  // The game's art, so the bubbles wear the sprites a run gives them.
  app::RegisterSpriteLooks();
  app::RegisterBubblePrefabs();
  app::RegisterOverlayPrefabs();
  app::RegisterEffectPrefabs();
  RegisterColorTypes();

  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform()->SetLocalPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(9.6f);

  engine::Transform* pools = engine::GameObject::Create("board pools")->transform();
  app::PlaceBubbleFactory(pools);
  app::PlaceOverlayPools(pools);
  app::PlaceEffectPools(pools);

  engine::GameObject* windowsObject = engine::GameObject::CreateUI("windows");
  // Kept inactive until both windows and the WindowManger are attached, so the tree goes live
  // complete and not piece by piece.
  windowsObject->SetActive(false);
  for (const char* name : {"game window", "main window"}) {
    engine::GameObject* window = engine::GameObject::CreateUI(name, windowsObject->transform());
    window->AddComponent<engine::CanvasGroup>();
  }
  // Children stand in the order the loop made them: 0 is the game window, 1 the main window.
  auto* gameWindow = windowsObject->transform()->children()[0]->gameObject()->AddComponent<BenchGameWindow>();
  windowsObject->transform()->children()[1]->gameObject()->AddComponent<BenchMainWindow>();
  WindowManger* windows = windowsObject->AddComponent<WindowManger>();
  windowsObject->SetActive(true);

  _ApplicationModel::SetIsFirstOpen(false);
  _ApplicationModel::SetLevelID(0);
  _ApplicationModel::SetCurrGameState(GameState::Null);
  if (!_ApplicationModel::LoadLevelJson(0)) return nullptr;
  _GameManager* manager = app::PlaceStage();
  // Handed over before the stage goes active, so the manager has its window from the first frame.
  manager->gameWindow = gameWindow;
  manager->gameObject()->SetActive(true);
  RunFrames(1);
  // Showing the window leads to afterShow above, which begins the game; the frames that follow let
  // the shooter fill.
  windows->ShowWindow("game window");
  RunFrames(_GameManager::kShooterFillFrames + 80);
  // Set by hand after the fill, so the caller gets the level back in Playing.
  _ApplicationModel::SetCurrGameState(GameState::Playing);
  return manager;
}

void TearDownLevel() {
  engine::ResetProcessState();
  engine::FrameLoop::SetBackend(nullptr);
}

} // namespace bench
