#include "app/scenes/screens_scene.hpp"

#include "app/command_line.hpp"
#include "app/scenes/begin_screens.hpp"
#include "app/scenes/booster_screens.hpp"
#include "app/scenes/display_parts.hpp"
#include "app/scenes/fail_screens.hpp"
#include "app/scenes/free_coin_screens.hpp"
#include "app/scenes/guide_screens.hpp"
#include "app/scenes/lives_screens.hpp"
#include "app/scenes/lucky_step_screens.hpp"
#include "app/scenes/main_pages.hpp"
#include "app/scenes/main_window_screens.hpp"
#include "app/scenes/mask_screens.hpp"
#include "app/scenes/setting_screens.hpp"
#include "app/scenes/shop_screens.hpp"
#include "app/scenes/skin.hpp"
#include "app/scenes/ui_parts.hpp"
#include "app/scenes/use_prop_screens.hpp"
#include "app/scenes/won_screens.hpp"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/animator_controller.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/windows/window_manger.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/screens/begin/game_begin_pop.hpp"
#include "game/screens/game_window/game_boss_page.hpp"
#include "game/screens/game_window/game_classic_page.hpp"
#include "game/screens/game_window/game_rescue_page.hpp"
#include "game/screens/game_window/game_soar_page.hpp"
#include "game/screens/game_window/game_window.hpp"
#include "game/screens/guides/game_target_pop.hpp"
#include "game/screens/lucky_step/lucky_step_entry.hpp"
#include "game/screens/main_window/main_window.hpp"
#include "game/screens/results/congratulate_pop.hpp"
#include "game/screens/results/game_over_banner.hpp"

namespace app {
namespace {

using engine::Vector2;
using skin::ButtonStyle;
using Test_Version::GameMode;
using ui::Group;
using ui::Panel;
using ui::Place;
using ui::Stretch;

// The shooter sits 4.35 of the 19.2 world units of the view above its bottom edge.
constexpr float kShooterY = 4.35f / 19.2f * 1920.0f;

// A page of the game window's top bar: a caption above its goal text. Off until shown.
template <class Page>
Page* MakePage(const std::string& name, engine::Transform* parent, const std::string& caption) {
  engine::GameObject* object = Group(name, parent);
  object->SetActive(false);
  skin::TextAt("caption", object->transform(), caption, skin::kSmall, {0.5f, 1.0f}, {0, -26}, {600, 44},
               skin::kTextDim);
  return object->AddComponent<Page>();
}

engine::Text* GoalText(engine::Transform* page) {
  engine::Text* text = skin::TextAt("target count", page, "", skin::kHeading, {0.5f, 0.0f}, {0, 42}, {600, 70});
  text->SetFontStyle(engine::FontStyle::Bold);
  return text;
}

engine::AnimatorController OperationStates() {
  engine::AnimatorController controller;
  controller.name = "operations area";
  controller.AddState("operation_base_wait", 0.3f, false, 0);
  controller.AddState("operation_base_appear", 0.3f, false, 0).nextState = "operation_base_wait";
  controller.AddState("operation_rotate_once", 1.0f, false, 0).nextState = "operation_base_wait";
  controller.AddState("idle", 1.0f, true, 1);
  controller.AddState("operation_warning_wait", 0.3f, true, 2);
  controller.AddState("operation_warning_idle", 0.6f, true, 2);
  return controller;
}

engine::AnimatorController LastMovesStates() {
  engine::AnimatorController controller;
  controller.name = "last moves";
  controller.AddState("idle", 1.0f, true);
  controller.AddState("LastMoves_show", 1.2f, false).nextState = "idle";
  return controller;
}

// A bar along the top (pivot at its top) or the bottom of its parent, this high.
engine::Image* EdgeBar(const std::string& name, engine::Transform* parent, bool top, float height) {
  engine::Image* bar = Panel(name, parent, skin::kBar);
  engine::RectTransform* rect = bar->rectTransform();
  rect->SetAnchorMin({0, top ? 1.0f : 0.0f});
  rect->SetAnchorMax({1, top ? 1.0f : 0.0f});
  rect->SetPivot({0.5f, top ? 1.0f : 0.0f});
  rect->SetSizeDelta({0, height});
  return bar;
}

Test_Version::_GameWindow* PlaceGameWindow(engine::Transform* windows) {
  // Transparent but for its bars and buttons: the board is drawn behind it.
  engine::GameObject* object = Group(Test_Version::_UIConstants::WINDOW_GAME, windows);
  object->AddComponent<engine::CanvasGroup>();
  auto* window = object->AddComponent<Test_Version::_GameWindow>();
  engine::Transform* root = object->transform();

  // Short enough to leave row 0 of the board in view, also on screens under 1920 pixels high,
  // where the board hangs closer to the top.
  engine::Image* topBar = EdgeBar("top bar", root, true, 120);
  engine::Transform* pages = Group("pages", topBar->transform())->transform();
  // Left of the goal, clear of it in every mode.
  MakeLevelIDGamingDisplay("level id", topBar->transform(), {0.0f, 0.5f}, {120, 0}, {200, 100});
  // Right of the goal, as far from it as the level id.
  engine::Button* pause = skin::MakeButton("pause button", topBar->transform(), "", ButtonStyle::Secondary,
                                           {1.0f, 0.5f}, {-90, 0}, {100, 100});
  for (const float x : {-16.0f, 16.0f}) {
    engine::Image* bar = Panel("bar", pause->transform(), skin::kText);
    bar->SetRaycastTarget(false);
    Place(bar->gameObject(), {0.5f, 0.5f}, {x, 0}, {18, 52});
  }
  window->gamePauseBtn = pause;

  auto* classic = MakePage<Test_Version::_GameClassicPage>("classic page", pages, "Bubbles left");
  classic->targetCntTex = GoalText(classic->transform());

  auto* rescue = MakePage<Test_Version::_GameRescuePage>("rescue page", pages, "Birds rescued");
  rescue->targetCntTex = GoalText(rescue->transform());
  // Where rescued birds fly: on the goal text.
  engine::GameObject* birdTarget = engine::GameObject::CreateUI("bird target", rescue->transform());
  Place(birdTarget, {0.5f, 0.5f}, {0, -20}, {10, 10});
  rescue->birdTarget = birdTarget->transform();

  auto* soar = MakePage<Test_Version::_GameSoarPage>("soar page", pages, "Rows to the top");
  soar->targetCntTex = GoalText(soar->transform());

  auto* boss = MakePage<Test_Version::_GameBossPage>("boss page", pages, "Boss");
  skin::InsetBox("bar back", boss->transform(), {0.5f, 0.5f}, {0, -24}, {760, 40});
  engine::Image* bar = Panel("bar", boss->transform(), skin::kTextWarn);
  bar->SetRaycastTarget(false);
  bar->SetType(engine::Image::Type::Filled);
  bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
  Place(bar->gameObject(), {0.5f, 0.5f}, {0, -24}, {740, 30});
  boss->barProgress = bar;
  boss->hpTex = skin::TextAt("hp", boss->transform(), "", skin::kSmall, {0.5f, 0.5f}, {0, -24}, {740, 40});
  window->gamePages = {classic, rescue, soar, boss};

  engine::Image* bottomBar = EdgeBar("bottom bar", root, false, 150);
  skin::TextAt("steps caption", bottomBar->transform(), "Moves", skin::kSmall, {0.15f, 1.0f}, {0, -30}, {260, 44},
               skin::kTextDim);
  engine::Text* steps =
      skin::TextAt("stepCntTex", bottomBar->transform(), "", skin::kTitle, {0.15f, 0.0f}, {0, 55}, {260, 90});
  steps->SetFontStyle(engine::FontStyle::Bold);
  window->stepCntTex = steps;

  // The shooter lives in world space; this object only follows the window's show.
  engine::GameObject* area = Group("operations area", root);
  auto* states = area->AddComponent<engine::Animator>();
  states->SetController(OperationStates());
  window->operationsArea = area;
  window->operationsStates = states;

  engine::GameObject* normal = Group("normal layout", root);
  window->normalLayout = normal;
  // Over the shooter, clear so the bubbles show through; a tap there swaps them.
  window->swapBubbleBtn = skin::MakeButton("swap button", normal->transform(), "", ButtonStyle::Plain, {0.5f, 0},
                                           {0, kShooterY}, {230, 230});
  PlaceBoosterButtons(normal->transform());

  engine::GameObject* useProp = Group("use prop layout", root);
  useProp->SetActive(false);
  window->usePropLayout = useProp;
  window->propCancelBtn = skin::MakeButton("cancel button", useProp->transform(), "Cancel", ButtonStyle::Secondary,
                                           {0.82f, 0}, {0, 240}, {280, 110});

  engine::GameObject* lastMoves = engine::GameObject::CreateUI("last moves", root);
  Place(lastMoves, {0.5f, 0.5f}, {0, 0}, {600, 120});
  auto* lastMovesAnim = lastMoves->AddComponent<engine::Animator>();
  lastMovesAnim->SetController(LastMovesStates());
  window->last5StepAnim = lastMovesAnim;

  // Beside the step counter the player is watching when it runs low.
  engine::Button* luckyButton =
      skin::MakeButton("lucky step entry", root, "", ButtonStyle::Good, {0.85f, 0}, {0, 75}, {260, 110});
  skin::TextAt("label", luckyButton->transform(), "+3 Moves", skin::kBody, {0.5f, 0.5f}, {0, 0}, {240, 100});
  engine::GameObject* lucky = luckyButton->gameObject();
  lucky->AddComponent<Test_Version::_LuckyStepEntry>()->touchBtn = luckyButton;
  lucky->SetActive(false);
  window->luckyStepEntry = lucky;
  return window;
}

void PlaceTargetPop(engine::Transform* popups) {
  engine::GameObject* object = skin::PopupObject(Test_Version::_UIConstants::POP_GAME_TARGET, popups, true);
  // The first child is the panel the banner animation slides.
  engine::Image* panel = skin::PanelBox("panel", object->transform(), {0.5f, 0.5f}, {0, 120}, {1000, 560});
  engine::Transform* content = panel->transform();
  skin::Title(content, "Target");

  auto* pop = object->AddComponent<Test_Version::_GameTargetPop>();
  // The goal of each mode, as the level begin shows it.
  const GameMode modes[] = {GameMode::Classic, GameMode::Rescue, GameMode::Soar, GameMode::Boss};
  const char* names[] = {"classic content", "rescue content", "soar content", "boss content"};
  int i = 0;
  for (const GameMode mode : modes) {
    engine::GameObject* entry = engine::GameObject::CreateUI(names[i++], content);
    Place(entry, {0.5f, 0.5f}, {0, 30}, {860, 150});
    skin::InsetBox("box", entry->transform(), {0.5f, 0.5f}, {0, 0}, {860, 150});
    skin::TextAt("text", entry->transform(), Test_Version::_GameBeginPop::TargetText(mode), skin::kHeading,
                 {0.5f, 0.5f}, {0, 0}, {840, 130});
    entry->SetActive(false);
    pop->guideTable.list.emplace_back(mode, entry);
  }
  pop->playBtn = skin::MakeButton("play button", content, "Play", ButtonStyle::Primary, {0.5f, 0}, {0, 100},
                                  {380, 130});
}

// The whole celebration, as long as the clip that ends it.
constexpr float kVictorySeconds = 3.0f;

void PlaceResultPops(engine::Transform* popups) {
  // A tap anywhere on it, panel or shade, ends the celebration.
  engine::Transform* won = skin::ModalPanel(Test_Version::_UIConstants::POP_CONGRATULATE, popups, {1000, 520},
                                            "Victory!", {0, 120}, 170.0f);
  skin::TextAt("text", won, "Well played!", skin::kHeading, {0.5f, 0.5f}, {0, -30}, {900, 90}, skin::kTextGold);
  skin::TextAt("hint", won, "Tap to continue", skin::kSmall, {0.5f, 0}, {0, 80}, {900, 60}, skin::kTextDim);
  engine::GameObject* object = won->parent()->gameObject();
  auto victory = std::make_shared<engine::AnimatorController>();
  victory->name = Test_Version::_UIConstants::POP_CONGRATULATE;
  victory->AddState(Test_Version::_CongratulatePop::kVictoryClip, kVictorySeconds, false);
  object->AddComponent<engine::Animator>()->SetController(victory);
  object->AddComponent<Test_Version::_CongratulatePop>();

  engine::Transform* lost = skin::ModalPanel(Test_Version::_UIConstants::BANNER_GAME_OVER, popups, {1000, 360},
                                             "Out of moves", {0, 120}, 180.0f);
  lost->parent()->gameObject()->AddComponent<Test_Version::_GameOverBanner>();
}

} // namespace

void PlaceScreens() {
  // Root canvases, so the managers can keep themselves across scene loads; popups on top.
  // The window manager wakes once its windows and their references are in place.
  engine::GameObject* windows = ui::MakeCanvas("windows", 0);
  windows->SetActive(false);
  PlaceGameWindow(windows->transform());
  PlaceMainWindow(windows->transform(), {PlaceMainShopPage, PlaceHomePage, PlaceGalleryPage});
  windows->AddComponent<WindowManger>();
  windows->SetActive(true);

  // Added to an active object, the manager wakes at once and hides the popups below it; woken
  // by switching its object on, it would find them not yet active and leave them shown.
  engine::GameObject* popups = ui::MakeCanvas("popups", 10);
  PlaceTargetPop(popups->transform());
  PlaceResultPops(popups->transform());
  PlaceDisplayPools(popups->transform());
  PlaceGuideScreens(popups->transform());
  PlaceBeginScreens(popups->transform());
  PlaceUsePropScreens(popups->transform());
  PlaceWonScreens(popups->transform());
  PlaceFailScreens(popups->transform());
  PlaceLivesScreens(popups->transform());
  PlaceLuckyStepScreens(popups->transform());
  if (engine::Transform* main = windows->transform()->Find("main window")) {
    if (auto* window = main->gameObject()->GetComponent<Test_Version::_MainWindow>()) {
      PlaceFreeCoinScreens(popups->transform(), window->coinPref, window->coinsTarget.Get());
      PlaceGameShopPop(popups->transform(), window->coinPref);
    }
  }
  PlaceSettingScreens(popups->transform(), Version());
  PlaceMaskScreens(popups->transform());  // after every other popup: later popups go before it
  PlaceBoosterGuideScreens(popups->transform());  // its mask draws over the overlay's shade
  popups->AddComponent<PopupManager>();
}

} // namespace app
