#include "app/scenes/scenes.hpp"

#include <string>

#include "app/prefabs/bubble_prefabs.hpp"
#include "app/prefabs/effect_prefabs.hpp"
#include "app/prefabs/overlay_prefabs.hpp"
#include "app/scenes/screens_scene.hpp"
#include "app/scenes/skin.hpp"
#include "app/scenes/stage_scene.hpp"
#include "app/scenes/ui_parts.hpp"
#include "engine/core/find.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_scaler.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "framework/fly/coin_flights.hpp"
#include "framework/loading/loading_page_ctrl.hpp"
#include "framework/screen/orthographic_camera_auto_fix.hpp"
#include "framework/services/ab_test_utils.hpp"
#include "framework/services/qorv_ad_manager.hpp"
#include "framework/services/statistics_controller.hpp"
#include "game/board/types/bubble_type_index.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/lives/life_timer_manager.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/data/sound/sound_bank.hpp"
#include "game/data/timers/copter_infinity_timer.hpp"
#include "game/data/timers/free_coin_wait_timer.hpp"
#include "game/data/timers/pixie_infinity_timer.hpp"
#include "game/data/timers/thunder_infinity_timer.hpp"
#include "game/data/timers/timer_manager.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/screens/game_window/game_window.hpp"

namespace app {
namespace {

constexpr engine::Color kBackdrop = skin::kBackdrop;

engine::Camera* MakeCamera() {
  engine::GameObject* object = engine::GameObject::Create("Main Camera");
  object->SetTag("MainCamera");
  object->transform()->SetLocalPosition({0, 0, -10});
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(9.6f);  // half of the 19.2-unit design height
  camera->SetBackgroundColor(kBackdrop);
  return camera;
}

void BuildLoading() {
  MakeCamera();
  engine::GameObject* canvas = ui::MakeCanvas("loading canvas");
  engine::Transform* root = canvas->transform();

  ui::Stretch(ui::Panel("background", root, kBackdrop)->gameObject());

  skin::TextAt("title", root, "Bubble Shooter", skin::kHuge, {0.5f, 0.5f}, {0, 360}, {1000, 160}, skin::kTextGold)
      ->SetFontStyle(engine::FontStyle::Bold);

  skin::InsetBox("bar back", root, {0.5f, 0.5f}, {0, -300}, {760, 56});
  engine::Image* fill = ui::Panel("bar", root, {0.3f, 0.78f, 0.98f, 1.0f});
  fill->SetSprite("UI/round bar");
  fill->SetType(engine::Image::Type::Filled);
  fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
  fill->SetFillAmount(0.0f);
  ui::Place(fill->gameObject(), {0.5f, 0.5f}, {0, -300}, {740, 40});

  engine::Text* percent = skin::TextAt("percent", root, "", skin::kBody, {0.5f, 0.5f}, {0, -390}, {400, 80});

  // The service wrappers live for the whole run; they keep themselves across scene loads.
  engine::GameObject::Create("StatisticsController")->AddComponent<StatisticsController>();
  engine::GameObject::Create("QORVADManager")->AddComponent<QORVADManager>();

  auto* page = engine::GameObject::Create("LoadingPageCtrl")->AddComponent<LoadingPageCtrl>();
  page->loadingProcessTex = percent;
  page->barValue = fill;
}

void BuildMain() {
  // The whole design view stays in sight whatever the window's shape; fitted before the
  // stage and the shooter place themselves from it.
  MakeCamera()->gameObject()->AddComponent<OrthographicCameraAutoFix>()->fixType = OrthographicCameraFixMode::Expand;

  // Interface sounds go through the game's sound player.
  Test_Version::_MusicManager::InstallUISound();
  Test_Version::DefineSoundGroups();

  // Draws the player's variant before its first frame, once per data folder; it keeps itself
  // across scene loads.
  engine::GameObject::Create("ABTestUtils")->AddComponent<ABTestUtils>();

  engine::GameObject::Create("life timer manager")->AddComponent<Test_Version::_LifeTimerManager>();
  // Coins still flying into a counter are credited when the game is paused.
  engine::GameObject::Create("coin flights")->AddComponent<VelmoUtils::CoinFlightsGuard>();

  // Built inactive so the countdown list is filled before the manager wakes and reads it.
  engine::GameObject* timerRoot = engine::GameObject::Create("timer manager");
  timerRoot->SetActive(false);
  auto* timerManager = timerRoot->AddComponent<Test_Version::_TimerManager>();
  using Consts = Test_Version::_GameConstants;
  // Each countdown is a child named by its key: the manager registers it under that name.
  auto timerObject = [timerRoot](const char* key) { return engine::GameObject::Create(key, timerRoot->transform()); };
  timerManager->timers = {
      timerObject(Consts::PIXIE_PROP_TIMER_KEY)->AddComponent<Test_Version::_PixieInfinityTimer>(),
      timerObject(Consts::THUNDER_PROP_TIMER_KEY)->AddComponent<Test_Version::_ThunderInfinityTimer>(),
      timerObject(Consts::COPTER_PROP_TIMER_KEY)->AddComponent<Test_Version::_CopterInfinityTimer>(),
      timerObject(Consts::FREE_COIN_WAIT_TIMER_KEY)->AddComponent<Test_Version::_FreeCoinWaitTimer>(),
  };
  timerRoot->SetActive(true);

  // The board's object sources: every bubble, overlay and effect comes from these and goes back.
  engine::Transform* pools = engine::GameObject::Create("board pools")->transform();
  PlaceBubbleFactory(pools);
  PlaceOverlayPools(pools);
  PlaceEffectPools(pools);

  // The stage in the world, the windows over it; the controller's first frame opens a window.
  Test_Version::_GameManager* manager = PlaceStage();
  PlaceScreens();
  manager->gameWindow = engine::FindObjectOfType<Test_Version::_GameWindow>();
  manager->gameObject()->SetActive(true);
}

} // namespace

void RegisterScenes() {
  RegisterBubblePrefabs();
  RegisterOverlayPrefabs();
  RegisterEffectPrefabs();
  Test_Version::RegisterColorTypes();
  engine::SceneManager::RegisterScene("loading", BuildLoading);
  engine::SceneManager::RegisterScene("main", BuildMain);
}

} // namespace app
