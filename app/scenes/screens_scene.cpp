#include "app/scenes/screens_scene.hpp"

#include "app/scenes/ui_parts.hpp"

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
#include "game/screens/game_window/game_boss_page.hpp"
#include "game/screens/game_window/game_classic_page.hpp"
#include "game/screens/game_window/game_rescue_page.hpp"
#include "game/screens/game_window/game_soar_page.hpp"
#include "game/screens/game_window/game_window.hpp"
#include "game/screens/guides/game_target_pop.hpp"
#include "game/screens/main_window/main_window.hpp"
#include "game/screens/results/congratulate_pop.hpp"
#include "game/screens/results/game_over_banner.hpp"

namespace app {
namespace {

using engine::Color;
using ui::Label;
using ui::Panel;
using ui::Place;
using ui::Stretch;
using engine::Vector2;
using Test_Version::GameMode;

constexpr Color kBar{0.05f, 0.07f, 0.18f, 0.92f};
constexpr Color kPanel{0.12f, 0.16f, 0.36f, 0.96f};
constexpr Color kButton{0.98f, 0.62f, 0.16f, 1.0f};
constexpr Color kHome{0.09f, 0.12f, 0.26f, 1.0f};
// The shooter sits 4.35 of the 19.2 world units of the view above its bottom edge.
constexpr float kShooterY = 4.35f / 19.2f * 1920.0f;

engine::GameObject* Group(const std::string& name, engine::Transform* parent) {
  engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
  Stretch(object);
  return object;
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& caption,
                           Color color, Vector2 anchor, Vector2 position, Vector2 size) {
  engine::Image* face = Panel(name, parent, color);
  Place(face->gameObject(), anchor, position, size);
  auto* button = face->gameObject()->AddComponent<engine::Button>();
  button->SetTargetGraphic(face);
  if (!caption.empty()) Label("label", face->transform(), caption, 56);
  return button;
}

// A page of the game window's top bar: a caption above its goal text. Off until shown.
template <class Page>
Page* MakePage(const std::string& name, engine::Transform* parent, const std::string& caption) {
  engine::GameObject* object = Group(name, parent);
  object->SetActive(false);
  Label("caption", object->transform(), caption, 30)->rectTransform()->SetOffsetMin({0, 78});
  return object->AddComponent<Page>();
}

engine::Text* GoalText(engine::Transform* page) {
  engine::Text* text = Label("target count", page, "", 54);
  text->rectTransform()->SetOffsetMax({0, -38});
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

Test_Version::_GameWindow* PlaceGameWindow(engine::Transform* windows) {
  // Transparent but for its bars and buttons: the board is drawn behind it.
  engine::GameObject* object = Group(Test_Version::_UIConstants::WINDOW_GAME, windows);
  object->AddComponent<engine::CanvasGroup>();
  auto* window = object->AddComponent<Test_Version::_GameWindow>();
  engine::Transform* root = object->transform();

  engine::Image* topBar = Panel("top bar", root, kBar);
  topBar->rectTransform()->SetAnchorMin({0, 1});
  topBar->rectTransform()->SetAnchorMax({1, 1});
  topBar->rectTransform()->SetPivot({0.5f, 1});
  // Short enough to leave row 0 of the board in view, also on screens under 1920 pixels high,
  // where the board hangs closer to the top.
  topBar->rectTransform()->SetSizeDelta({0, 120});
  engine::Transform* pages = Group("pages", topBar->transform())->transform();

  auto* classic = MakePage<Test_Version::_GameClassicPage>("classic page", pages, "Bubbles left");
  classic->targetCntTex = GoalText(classic->transform());

  auto* rescue = MakePage<Test_Version::_GameRescuePage>("rescue page", pages, "Birds rescued");
  rescue->targetCntTex = GoalText(rescue->transform());
  // Where rescued birds fly: on the goal text.
  engine::GameObject* birdTarget = engine::GameObject::CreateUI("bird target", rescue->transform());
  Place(birdTarget, {0.5f, 0.5f}, {0, -40}, {10, 10});
  rescue->birdTarget = birdTarget->transform();

  auto* soar = MakePage<Test_Version::_GameSoarPage>("soar page", pages, "Rows to the top");
  soar->targetCntTex = GoalText(soar->transform());

  auto* boss = MakePage<Test_Version::_GameBossPage>("boss page", pages, "Boss");
  engine::Image* barBack = Panel("bar back", boss->transform(), {0.02f, 0.03f, 0.08f, 1.0f});
  barBack->SetRaycastTarget(false);
  Place(barBack->gameObject(), {0.5f, 0.5f}, {0, -24}, {760, 40});
  engine::Image* bar = Panel("bar", boss->transform(), {0.9f, 0.2f, 0.25f, 1.0f});
  bar->SetRaycastTarget(false);
  bar->SetType(engine::Image::Type::Filled);
  bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
  Place(bar->gameObject(), {0.5f, 0.5f}, {0, -24}, {740, 30});
  boss->barProgress = bar;
  boss->hpTex = Label("hp", boss->transform(), "", 36);
  boss->hpTex->rectTransform()->SetOffsetMax({0, -38});
  window->gamePages = {classic, rescue, soar, boss};

  engine::Image* bottomBar = Panel("bottom bar", root, kBar);
  bottomBar->rectTransform()->SetAnchorMin({0, 0});
  bottomBar->rectTransform()->SetAnchorMax({1, 0});
  bottomBar->rectTransform()->SetPivot({0.5f, 0});
  bottomBar->rectTransform()->SetSizeDelta({0, 150});
  engine::Text* steps = Label("stepCntTex", bottomBar->transform(), "", 72);
  Place(steps->gameObject(), {0.15f, 0.5f}, {0, 0}, {260, 120});
  window->stepCntTex = steps;
  Place(Label("steps caption", bottomBar->transform(), "Moves", 36)->gameObject(), {0.15f, 1.0f}, {0, 24},
        {260, 50});

  // The shooter lives in world space; this object only follows the window's show.
  engine::GameObject* area = Group("operations area", root);
  auto* states = area->AddComponent<engine::Animator>();
  states->SetController(OperationStates());
  window->operationsArea = area;
  window->operationsStates = states;

  engine::GameObject* normal = Group("normal layout", root);
  window->normalLayout = normal;
  // Over the shooter, clear so the bubbles show through; a tap there swaps them.
  window->swapBubbleBtn = MakeButton("swap button", normal->transform(), "", {1, 1, 1, 0.0f}, {0.5f, 0},
                                     {0, kShooterY}, {230, 230});

  engine::GameObject* useProp = Group("use prop layout", root);
  useProp->SetActive(false);
  window->usePropLayout = useProp;
  window->propCancelBtn =
      MakeButton("cancel button", useProp->transform(), "Cancel", kButton, {0.82f, 0}, {0, 240}, {280, 110});

  engine::GameObject* lastMoves = engine::GameObject::CreateUI("last moves", root);
  Place(lastMoves, {0.5f, 0.5f}, {0, 0}, {600, 120});
  auto* lastMovesAnim = lastMoves->AddComponent<engine::Animator>();
  lastMovesAnim->SetController(LastMovesStates());
  window->last5StepAnim = lastMovesAnim;

  // Its offer comes later; the entry only shows that one would be made.
  engine::GameObject* lucky = engine::GameObject::CreateUI("lucky step entry", root);
  Place(lucky, {0.85f, 0}, {0, 75}, {260, 110});
  Label("label", lucky->transform(), "Lucky step", 36);
  lucky->SetActive(false);
  window->luckyStepEntry = lucky;
  return window;
}

void PlaceMainWindow(engine::Transform* windows) {
  engine::GameObject* object = Group(Test_Version::_UIConstants::WINDOW_MAIN, windows);
  object->AddComponent<engine::CanvasGroup>();
  Stretch(Panel("background", object->transform(), kHome)->gameObject());
  Place(Label("title", object->transform(), "Bubble Shooter", 96)->gameObject(), {0.5f, 0.5f}, {0, 360},
        {1000, 160});
  auto* window = object->AddComponent<Test_Version::_MainWindow>();
  window->playBtn = MakeButton("play button", object->transform(), "Play", kButton, {0.5f, 0.5f}, {0, -200},
                               {420, 150});
}

void PlaceTargetPop(engine::Transform* popups) {
  engine::GameObject* object = Group(Test_Version::_UIConstants::POP_GAME_TARGET, popups);
  object->AddComponent<engine::CanvasGroup>();
  // The first child is the panel the banner animation slides.
  engine::Image* panel = Panel("panel", object->transform(), kPanel);
  Place(panel->gameObject(), {0.5f, 0.5f}, {0, 120}, {1000, 560});
  engine::Transform* content = panel->transform();
  Place(Label("title", content, "Target", 64)->gameObject(), {0.5f, 1}, {0, -70}, {900, 100});

  auto* pop = object->AddComponent<Test_Version::_GameTargetPop>();
  const std::pair<GameMode, const char*> goals[] = {
      {GameMode::Classic, "Clear all the bubbles!"},
      {GameMode::Rescue, "Rescue all the birds!"},
      {GameMode::Soar, "Climb to the top row!"},
      {GameMode::Boss, "Defeat the boss!"},
  };
  const char* names[] = {"classic content", "rescue content", "soar content", "boss content"};
  int i = 0;
  for (const auto& [mode, goal] : goals) {
    engine::GameObject* entry = engine::GameObject::CreateUI(names[i++], content);
    Stretch(entry);
    Label("text", entry->transform(), goal, 56);
    entry->SetActive(false);
    pop->guideTable.list.emplace_back(mode, entry);
  }
  pop->playBtn = MakeButton("play button", content, "Play", kButton, {0.5f, 0}, {0, 100}, {380, 130});
}

// A result popup's object with its canvas group and its panel (the first child, which the
// popup's animation scales or slides), a title on the panel.
engine::Transform* ResultPanel(const std::string& name, engine::Transform* popups, const std::string& title) {
  engine::GameObject* object = Group(name, popups);
  object->AddComponent<engine::CanvasGroup>();
  engine::Image* panel = Panel("panel", object->transform(), kPanel);
  Place(panel->gameObject(), {0.5f, 0.5f}, {0, 120}, {1000, 560});
  Place(Label("title", panel->transform(), title, 72)->gameObject(), {0.5f, 1}, {0, -160}, {900, 140});
  return panel->transform();
}

void PlaceResultPops(engine::Transform* popups) {
  engine::Transform* won = ResultPanel(Test_Version::_UIConstants::POP_CONGRATULATE, popups, "Level complete!");
  auto* congratulate = won->parent()->gameObject()->AddComponent<Test_Version::_CongratulatePop>();
  congratulate->continueBtn =
      MakeButton("continue button", won, "Continue", kButton, {0.5f, 0}, {0, 100}, {380, 130});

  engine::Transform* lost = ResultPanel(Test_Version::_UIConstants::BANNER_GAME_OVER, popups, "Out of moves");
  auto* banner = lost->parent()->gameObject()->AddComponent<Test_Version::_GameOverBanner>();
  banner->retryBtn = MakeButton("try again button", lost, "Try again", kButton, {0.5f, 0}, {0, 100}, {380, 130});
}

} // namespace

void PlaceScreens() {
  // Root canvases, so the managers can keep themselves across scene loads; popups on top.
  // The window manager wakes once its windows and their references are in place.
  engine::GameObject* windows = ui::MakeCanvas("windows", 0);
  windows->SetActive(false);
  PlaceGameWindow(windows->transform());
  PlaceMainWindow(windows->transform());
  windows->AddComponent<WindowManger>();
  windows->SetActive(true);

  // Added to an active object, the manager wakes at once and hides the popups below it; woken
  // by switching its object on, it would find them not yet active and leave them shown.
  engine::GameObject* popups = ui::MakeCanvas("popups", 10);
  PlaceTargetPop(popups->transform());
  PlaceResultPops(popups->transform());
  popups->AddComponent<PopupManager>();
}

} // namespace app
