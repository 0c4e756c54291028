// Two windows and three popups in one scene, driven the way screens drive them, read back
// through the state dump.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/state_dump.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/popups/ui_pop_base.hpp"
#include "framework/windows/ui_window_base.hpp"
#include "framework/windows/winddow_anim_simple_fade.hpp"
#include "framework/windows/window_manger.hpp"
#include "tests/support/engine_test.hpp"

namespace app {
namespace {

// These two add nothing to their bases; the managers know windows and popups by the names of their
// objects.
class FlowWindow final : public UIWindowBase {};
class FlowPop final : public UIPopBase {};

// Loads a small scene with one window manager and one popup manager, and offers the tests a dump
// and a visibility check to read the outcome.
class UiFlowTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneManager::RegisterScene("flow", [] {
      engine::GameObject* canvas = engine::GameObject::CreateUI("canvas");
      canvas->AddComponent<engine::Canvas>();
      engine::GameObject* windows = engine::GameObject::CreateUI("windows", canvas->transform());
      for (const char* name : {"main window", "game window"}) {
        engine::GameObject* w = engine::GameObject::CreateUI(name, windows->transform());
        w->AddComponent<engine::CanvasGroup>();
        // The fade goes on the game window alone, so the main window switches at once, while a
        // change to or from the game window needs time to run before it is checked.
        if (std::string(name) == "game window") w->AddComponent<WinddowAnimSimpleFade>();
        w->AddComponent<FlowWindow>();
      }
      // The manager is added after its windows because it registers them from its list of
      // children; the popup manager below likewise comes after its popups.
      windows->AddComponent<WindowManger>();
      engine::GameObject* popups = engine::GameObject::CreateUI("popups", canvas->transform());
      for (const char* name : {"pop a", "pop b", "pop c"}) {
        engine::GameObject* p = engine::GameObject::CreateUI(name, popups->transform());
        p->AddComponent<engine::CanvasGroup>();
        engine::GameObject::CreateUI("wrap", p->transform());
        p->AddComponent<FlowPop>();
      }
      popups->AddComponent<PopupManager>();
    });
    engine::SceneManager::LoadScene("flow");
    RunFrames(1);
  }

  nlohmann::ordered_json Dump() { return BuildDump(log); }
  // Gives false for an object that is not found as well as for an inactive one, and an inactive
  // parent counts too.
  static bool Shown(const std::string& name) {
    engine::GameObject* object = engine::GameObject::Find(name);
    return object != nullptr && object->activeInHierarchy();
  }

  LogRing log;
};

TEST_F(UiFlowTest, WindowsSwitchAndComeBack) {
  // With the scene loaded and nothing shown yet, the dump reports no window, not the first one
  // registered.
  EXPECT_TRUE(Dump()["window"].is_null());
  WindowManger* windows = WindowManger::Instance();
  ASSERT_NE(windows, nullptr);
  EXPECT_FALSE(Shown("main window"));  // registered from the children list: switched off

  windows->ShowWindow("main window");
  EXPECT_EQ(Dump()["window"], "main window");
  EXPECT_TRUE(Shown("main window"));

  windows->ShowWindow("game window");
  RunSeconds(0.5);  // the game window fades in
  EXPECT_EQ(Dump()["window"], "game window");
  EXPECT_FALSE(Shown("main window"));
  EXPECT_TRUE(Shown("game window"));

  // GoBack returns true because the main window was shown before this one and can be returned to.
  EXPECT_TRUE(windows->GoBack());
  RunSeconds(0.5);  // the game window fades out
  EXPECT_EQ(Dump()["window"], "main window");
  EXPECT_FALSE(Shown("game window"));
}

TEST_F(UiFlowTest, OnlyTheTopPopupOfTheCacheShows) {
  PopupManager* popups = PopupManager::Instance();
  ASSERT_NE(popups, nullptr);
  PopupExtensions::ShowPopWithCache(popups, "pop a");
  RunSeconds(0.5);
  PopupExtensions::ShowPopWithCache(popups, "pop b");
  RunSeconds(0.5);
  nlohmann::ordered_json dump = Dump();
  // "popupCache" lists the stack from bottom to top, while "popups" lists what is on screen;
  // covering pop a takes it out of the second list and leaves it in the first.
  EXPECT_EQ(dump["popupCache"], nlohmann::ordered_json::array({"pop a", "pop b"}));
  EXPECT_EQ(dump["popups"], nlohmann::ordered_json::array({"pop b"}));
  EXPECT_FALSE(Shown("pop a"));
  EXPECT_TRUE(Shown("pop b"));

  // Closing a popup that is not on top changes nothing.
  engine::Log::SetStderrEnabled(false);
  PopupExtensions::DismissPopWithCache(popups, "pop a");
  RunSeconds(0.5);
  EXPECT_EQ(Dump()["popupCache"], nlohmann::ordered_json::array({"pop a", "pop b"}));
  EXPECT_TRUE(Shown("pop b"));

  // Closing the top brings the one below back.
  PopupExtensions::DismissPopWithCache(popups, "pop b");
  RunSeconds(0.5);
  dump = Dump();
  EXPECT_EQ(dump["popupCache"], nlohmann::ordered_json::array({"pop a"}));
  EXPECT_EQ(dump["popups"], nlohmann::ordered_json::array({"pop a"}));
  EXPECT_TRUE(Shown("pop a"));
  EXPECT_FALSE(Shown("pop b"));

  // A popup shown beside the cache, then everything dismissed.
  popups->ShowPop("pop c");
  RunSeconds(0.5);
  // ShowPop on the manager goes past the cache, so pop c does not cover pop a and both are on
  // screen.
  EXPECT_EQ(Dump()["popups"], nlohmann::ordered_json::array({"pop a", "pop c"}));
  // This must clear the stack and also dismiss pop c, which was never in it.
  PopupExtensions::DismissAllPopClearCache(popups);
  RunSeconds(0.5);
  dump = Dump();
  EXPECT_TRUE(dump["popups"].empty());
  EXPECT_TRUE(dump["popupCache"].empty());
  EXPECT_FALSE(Shown("pop a"));
  EXPECT_FALSE(Shown("pop c"));
}

} // namespace
} // namespace app
