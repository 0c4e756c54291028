/*
 * Builds a small but working game screen for the popup tests: windows, popups, a level controller
 * and the model values a level starts from. SetUp creates the windows first, then the popups, and
 * last the controller, which is given the stage and the game window before it is switched on.
 * Derived fixtures add their popups through a hook or a list of names, both used while the scene
 * is being built. Tests then open a level, press buttons and ask the helpers what was logged or is
 * showing. Log lines are collected from SetUp until TearDown.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/animator_controller.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/popups/ui_pop_base.hpp"
#include "framework/windows/window_manger.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/screens/game_window/game_boss_page.hpp"
#include "game/screens/game_window/game_classic_page.hpp"
#include "game/screens/game_window/game_rescue_page.hpp"
#include "game/screens/game_window/game_soar_page.hpp"
#include "game/screens/game_window/game_window.hpp"
#include "game/screens/guides/game_target_pop.hpp"
#include "tests/game/screens/mask_overlay.hpp"
#include "tests/support/design_camera.hpp"
#include "tests/support/engine_test.hpp"

namespace Test_Version::testing {

// Adds nothing to the base class; it lets "main window" exist and be opened by name.
class PlainWindow final : public UIWindowBase {};
// Used for the names in extraPopups, where a test only needs to see that a popup was opened.
class PlainPop final : public UIPopBase {};

// The game window with its pages, the target banner and a level controller over an empty
// board: opening "game window" begins a level, scrolls the empty stage in and shows the banner.
class ScreensSceneTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The line arrives as a view and is stored as a string of its own. The callback holds this
    // fixture's pointer, so it has to be removed before the fixture goes away.
    logSink = engine::Log::AddSink([this](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });

    engine::testing::MakeDesignCamera();

    engine::GameObject* canvas = engine::GameObject::CreateUI("canvas");
    engine::GameObject* windowsObject = engine::GameObject::CreateUI("windows", canvas->transform());
    // The tree is put together while its root is inactive and switched on after the manager has
    // been added, so the windows and their manager come to life over a complete tree.
    windowsObject->SetActive(false);
    BuildGameWindow(windowsObject->transform());
    engine::GameObject* mainObject = engine::GameObject::CreateUI("main window", windowsObject->transform());
    mainObject->AddComponent<engine::CanvasGroup>();
    mainObject->AddComponent<PlainWindow>();
    windows = windowsObject->AddComponent<WindowManger>();
    windowsObject->SetActive(true);

    engine::GameObject* popupsObject = engine::GameObject::CreateUI("popups", canvas->transform());
    BuildTargetPop(popupsObject->transform());
    // Comes before the PopupManager is added below, as do the extra popups and the masks, so that
    // a fixture's popups are already children when the manager arrives.
    AddPopups(popupsObject->transform());
    for (const std::string& name : extraPopups) {
      engine::GameObject* object = engine::GameObject::CreateUI(name, popupsObject->transform());
      // The canvas group on the object and the child named "panel" give a plain popup the same
      // shape as the other popups of these scenes.
      object->AddComponent<engine::CanvasGroup>();
      engine::GameObject::CreateUI("panel", object->transform());
      object->AddComponent<PlainPop>();
    }
    // Built after the other popups, which makes it the last child and puts it above them.
    if (withMasks) masks.Build(popupsObject->transform());
    popups = popupsObject->AddComponent<PopupManager>();

    // The model is reached through static calls, so the values that matter are set here rather
    // than taken from whatever was there before. A test that needs another level or mode sets it
    // after SetUp and before OpenLevel.
    _ApplicationModel::SetIsFirstOpen(false);
    _ApplicationModel::SetLevelID(5);
    _ApplicationModel::SetCurrGameState(GameState::Null);
    _ApplicationModel::SetCurrGameMode(GameMode::Classic);

    engine::GameObject* controllerObject = engine::GameObject::Create("game manager");
    // Inactive until the stage and the game window are assigned, so the controller does not start
    // without them.
    controllerObject->SetActive(false);
    manager = controllerObject->AddComponent<_GameManager>();
    engine::Transform* stage = engine::GameObject::Create("game stage")->transform();
    manager->SetStage(stage, engine::GameObject::Create("stage content", stage)->transform());
    manager->gameWindow = window;
    controllerObject->SetActive(true);
    RunFrames(1);  // the controller's first frame opens "main window"
  }

  void TearDown() override {
    // Removed before the base teardown, so lines logged while the scene is taken apart no longer
    // reach this object.
    engine::Log::RemoveSink(logSink);
    EngineTest::TearDown();
  }

  // Opens the game window and runs until the banner has shown.
  void OpenLevel() {
    // Stops at the banner: the level is not in play until a test presses banner->playBtn and lets
    // some time pass.
    windows->ShowWindow("game window");
    RunSeconds(1.5);
  }

  // Matches a whole line exactly, and any line since SetUp counts. A loop that expects the same
  // text twice can't tell the rounds apart with this.
  bool Logged(const std::string& line) const {
    for (const std::string& l : lines) {
      if (l == line) return true;
    }
    return false;
  }

  // Looks at the popups on show, which is not the same as the cache: a popup covered by another
  // can stay cached while this returns false.
  bool Showing(const std::string& popup) const {
    for (const std::string& name : popups->showedLst()) {
      if (name == popup) return true;
    }
    return false;
  }

  static std::string StateOn(const engine::Animator* animator, int layer) {
    return animator->GetCurrentAnimatorStateInfo(layer).name;
  }

  // Popups of the test's own registered beside the banner; a test fixture builds them here.
  virtual void AddPopups(engine::Transform* parent) { (void)parent; }

  // Popups registered beside the banner; a test fixture sets them before SetUp.
  std::vector<std::string> extraPopups;
  // The tutorial overlay and its guide popups, above the others; set before SetUp.
  bool withMasks = false;
  MaskOverlay masks;

  // These pointers are set during SetUp and refer to components that live on the scene's objects;
  // the fixture does not own them.
  WindowManger* windows = nullptr;
  PopupManager* popups = nullptr;
  _GameManager* manager = nullptr;
  _GameWindow* window = nullptr;
  _GameTargetPop* banner = nullptr;
  _GameClassicPage* classicPage = nullptr;
  _GameRescuePage* rescuePage = nullptr;
  _GameSoarPage* soarPage = nullptr;
  _GameBossPage* bossPage = nullptr;
  // One text per page, in the order the pages are added: classic, rescue, soar, boss.
  std::vector<engine::Text*> pageTexts;
  engine::Image* bossBar = nullptr;
  std::vector<std::string> lines;
  int logSink = 0;

 private:
  // Creates an inactive page with a text child and appends that text to pageTexts. The caller has
  // to take pageTexts.back() before adding the next page, or it would get the wrong page's text.
  template <class Page>
  Page* AddPage(const std::string& name, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, parent);
    object->SetActive(false);
    pageTexts.push_back(engine::GameObject::CreateUI("text", object->transform())->AddComponent<engine::Text>());
    return object->AddComponent<Page>();
  }

  void BuildGameWindow(engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::CreateUI("game window", parent);
    object->AddComponent<engine::CanvasGroup>();
    window = object->AddComponent<_GameWindow>();
    engine::Transform* root = object->transform();

    classicPage = AddPage<_GameClassicPage>("classic page", root);
    classicPage->targetCntTex = pageTexts.back();
    rescuePage = AddPage<_GameRescuePage>("rescue page", root);
    rescuePage->targetCntTex = pageTexts.back();
    engine::GameObject* bird = engine::GameObject::CreateUI("bird target", rescuePage->transform());
    // Set away from the origin, so a position taken from this target can be told from a default
    // one.
    bird->transform()->SetPosition({1.5f, 7.0f, 0.0f});
    rescuePage->birdTarget = bird->transform();
    soarPage = AddPage<_GameSoarPage>("soar page", root);
    soarPage->targetCntTex = pageTexts.back();
    bossPage = AddPage<_GameBossPage>("boss page", root);
    bossPage->hpTex = pageTexts.back();
    bossBar = engine::GameObject::CreateUI("bar", bossPage->transform())->AddComponent<engine::Image>();
    bossPage->barProgress = bossBar;
    // Keeps the order in which the pages were added, the same as that of the modes in
    // BuildTargetPop.
    window->gamePages = {classicPage, rescuePage, soarPage, bossPage};

    engine::GameObject* area = engine::GameObject::CreateUI("operations area", root);
    area->SetActive(false);
    engine::AnimatorController states;
    // StateOn reports states by these names. The long 10 second states remain current for a good
    // while after they start, which gives a test time to look at them.
    states.AddState("operation_base_wait", 0.3f, false, 0);
    states.AddState("operation_base_appear", 0.3f, false, 0);
    states.AddState("operation_rotate_once", 10.0f, false, 0);
    states.AddState("idle", 1.0f, true, 1);
    states.AddState("operation_warning_wait", 1.0f, true, 2);
    states.AddState("operation_warning_idle", 1.0f, true, 2);
    window->operationsArea = area;
    window->operationsStates = area->AddComponent<engine::Animator>();
    window->operationsStates->SetController(states);

    window->gamePauseBtn =
        engine::GameObject::CreateUI("pause button", root)->AddComponent<engine::Button>();
    engine::GameObject* normal = engine::GameObject::CreateUI("normal layout", root);
    window->normalLayout = normal;
    window->swapBubbleBtn =
        engine::GameObject::CreateUI("swap button", normal->transform())->AddComponent<engine::Button>();
    engine::GameObject* useProp = engine::GameObject::CreateUI("use prop layout", root);
    // The scene begins in the normal layout: that one stays active while the booster layout is
    // off.
    useProp->SetActive(false);
    window->usePropLayout = useProp;
    window->propCancelBtn =
        engine::GameObject::CreateUI("cancel button", useProp->transform())->AddComponent<engine::Button>();
    window->stepCntTex = engine::GameObject::CreateUI("stepCntTex", root)->AddComponent<engine::Text>();
    engine::GameObject* lastMoves = engine::GameObject::CreateUI("last moves", root);
    engine::AnimatorController lastMovesStates;
    lastMovesStates.AddState("idle", 1.0f, true);
    lastMovesStates.AddState("LastMoves_show", 10.0f, false);
    window->last5StepAnim = lastMoves->AddComponent<engine::Animator>();
    window->last5StepAnim->SetController(lastMovesStates);
    engine::GameObject* lucky = engine::GameObject::CreateUI("lucky step entry", root);
    lucky->SetActive(false);
    window->luckyStepEntry = lucky;
  }

  // Builds the banner with one content object per game mode, all inactive, and pairs each with its
  // mode in the guide table. Objects are named after the number of the mode, so they can be told
  // apart in the tree.
  void BuildTargetPop(engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::CreateUI("game target pop", parent);
    object->AddComponent<engine::CanvasGroup>();
    engine::GameObject* panel = engine::GameObject::CreateUI("panel", object->transform());
    banner = object->AddComponent<_GameTargetPop>();
    for (GameMode mode : {GameMode::Classic, GameMode::Rescue, GameMode::Soar, GameMode::Boss}) {
      engine::GameObject* content =
          engine::GameObject::CreateUI("content " + std::to_string(static_cast<int>(mode)), panel->transform());
      content->SetActive(false);
      banner->guideTable.list.emplace_back(mode, content);
    }
    // Pressing this moves a level from the banner into play, and the derived fixtures rely on it.
    banner->playBtn = engine::GameObject::CreateUI("play button", panel->transform())->AddComponent<engine::Button>();
  }
};

} // namespace Test_Version::testing
