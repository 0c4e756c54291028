/*
 * Tests the window manager: switching between registered windows, the history behind GoBack,
 * registration when the manager wakes, and failures. Each test builds a manager with windows under
 * it, clears the setup lines from the log and compares the order of hooks, actions and activation.
 * Without an animation a whole switch finishes inside the ShowWindow call, so those tests need no
 * frames. ShowWindow and GoBack move the current window, while showWindow, in lower case, acts on
 * one window and leaves the current window and the history alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/util/log.hpp"
#include "framework/ui/param_map.hpp"
#include "framework/windows/window_manger.hpp"
#include "tests/framework/window_test_support.hpp"
#include "tests/support/engine_test.hpp"

namespace framework_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class WindowMangerTest : public engine::testing::EngineTest {
 protected:
  // Two windows under the manager, optionally with a hand-ended animation each.
  template <class Anim = void>
  void MakeTwoWindows() {
    // The windows are added while the manager's object is still off, because the manager registers
    // its children when it wakes.
    manager = MakeManager([this](engine::GameObject* object) {
      a = AddWindow<Anim>("A", object->transform(), &log);
      b = AddWindow<Anim>("B", object->transform(), &log);
    });
    log.clear();
  }

  void Quiet() { engine::Log::SetStderrEnabled(false); }

  EventLog log;
  WindowManger* manager = nullptr;
  RecordingWindow* a = nullptr;
  RecordingWindow* b = nullptr;
};

TEST_F(WindowMangerTest, SwitchingWindowsRunsDismissThenShowInOrder) {
  MakeTwoWindows();
  manager->ShowWindow("A", MapWithId("first"));
  log.clear();

  // The text is captured by value, since the returned action runs after the helper call and its
  // argument are gone.
  auto action = [this](const std::string& text) { return [this, text] { log.push_back(text); }; };
  EXPECT_TRUE(manager->ShowWindow("B", MapWithId("second"), action("before action"), action("after action")));
  // The old window is completely dismissed before the new one's first hook. The before action runs
  // between beforeShow and the switching on, and the after action follows afterShow.
  EXPECT_THAT(log, ElementsAre("A beforeDismiss none", "A off", "A afterDismiss none", "B beforeShow second",
                               "before action", "B on", "B afterShow second", "after action"));
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_FALSE(a->canvasGroup()->interactable());
  EXPECT_TRUE(b->canvasGroup()->interactable());
}

TEST_F(WindowMangerTest, WithAnAnimationTheEndsWaitForIt) {
  MakeTwoWindows<ManualWindowAnim>();
  manager->ShowWindow("A");
  // Completes A's show by hand, so that A is fully shown, with no end action pending, when the
  // switch begins.
  a->GetComponent<ManualWindowAnim>()->EndShow();
  log.clear();

  auto action = [this](const std::string& text) { return [this, text] { log.push_back(text); }; };
  manager->ShowWindow("B", MapWithId("m"), action("before action"), action("after action"));
  // The dismissed window is still on but locked; the shown one is on and interactable.
  EXPECT_THAT(log, ElementsAre("A beforeDismiss none", "A dismiss anim locked", "B beforeShow m", "before action",
                               "B on", "B show anim interactable"));
  EXPECT_TRUE(a->gameObject()->activeSelf());

  log.clear();
  // Each end action releases its own window's remaining steps. None of the four lines below was
  // logged before its animation ended.
  a->GetComponent<ManualWindowAnim>()->EndDismiss();
  b->GetComponent<ManualWindowAnim>()->EndShow();
  EXPECT_THAT(log, ElementsAre("A off", "A afterDismiss none", "B afterShow m", "after action"));
}

TEST_F(WindowMangerTest, TheOpenersMapObjectReachesBothShowHooks) {
  MakeTwoWindows();
  ParamMapPtr parameter = MapWithId("m");
  manager->ShowWindow("B", parameter);
  // One entry for beforeShow and one for afterShow. Comparing the pointers shows that the hooks
  // get the opener's own map object and not another with equal content.
  ASSERT_EQ(b->mapsSeen.size(), 2u);
  EXPECT_EQ(b->mapsSeen[0], parameter);
  EXPECT_EQ(b->mapsSeen[1], parameter);

  manager->ShowWindow("A");  // none reaches the hooks as none
  EXPECT_THAT(a->mapsSeen, ElementsAre(nullptr, nullptr));
}

TEST_F(WindowMangerTest, ShowingTheCurrentWindowAgainWarnsAndFilesNothing) {
  MakeTwoWindows();
  manager->ShowWindow("A", MapWithId("old"));
  log.clear();
  Quiet();
  engine::Log::Capture capture;

  // The repeated show is still carried out: the window is dismissed and shown again with the new
  // map, and the call returns true. The warning and the unchanged history are what set it apart
  // from a normal switch.
  EXPECT_TRUE(manager->ShowWindow("A", MapWithId("new")));
  EXPECT_EQ(capture.Count(engine::Log::Level::Warning, "Showed Window A Twice!!!"), 1);
  EXPECT_EQ(manager->historyCount(), 0);
  EXPECT_THAT(log, ElementsAre("A beforeDismiss none", "A off", "A afterDismiss none", "A beforeShow new", "A on",
                               "A afterShow new"));
  UIWindowBase* previous = nullptr;
  EXPECT_FALSE(manager->TryGetPrevious(previous));
}

TEST_F(WindowMangerTest, BeforeAnyShowThereIsNoCurrentOrPreviousWindow) {
  MakeTwoWindows();
  // Starts as a non-null pointer, so the null checks below prove that a failed lookup clears its
  // output argument.
  UIWindowBase* window = a;
  EXPECT_FALSE(manager->TryGetCurrent(window));
  EXPECT_EQ(window, nullptr);
  window = a;
  EXPECT_FALSE(manager->TryGetPrevious(window));
  EXPECT_EQ(window, nullptr);

  manager->ShowWindow("B");
  EXPECT_TRUE(manager->TryGetCurrent(window));
  EXPECT_EQ(window, b);
}

TEST_F(WindowMangerTest, HistoryKeepsTheNewestTwentyAndGoBackReplaysThem) {
  MakeTwoWindows();
  std::vector<std::string> afterActions;
  // Odd shows open A and even ones B, so no show repeats the current window. The first show has
  // nothing to file and each later one files its predecessor: shows 1 to 21 are filed, and the
  // limit of 20 drops show 1. Show 22 is current and not in the history.
  for (int i = 1; i <= 22; ++i) {
    const std::string id = std::to_string(i);
    manager->ShowWindow(i % 2 == 1 ? "A" : "B", MapWithId(id), {}, [&afterActions, id] { afterActions.push_back(id); });
  }
  EXPECT_EQ(manager->historyCount(), 20);
  UIWindowBase* window = nullptr;
  ASSERT_TRUE(manager->TryGetPrevious(window));
  EXPECT_EQ(window, a);  // show 21

  // Back through shows 21 down to 2, each with its own map and action again; show 1 dropped out.
  afterActions.clear();
  for (int i = 21; i >= 2; --i) {
    log.clear();
    // Going back does not file the window it leaves. Otherwise the next step would return to that
    // window instead of going on to the show before it.
    ASSERT_TRUE(manager->GoBack()) << i;
    RecordingWindow* shown = i % 2 == 1 ? a : b;
    RecordingWindow* dismissed = i % 2 == 1 ? b : a;
    const std::string id = std::to_string(i);
    EXPECT_THAT(log, ElementsAre(dismissed->name() + " beforeDismiss none", dismissed->name() + " off",
                                 dismissed->name() + " afterDismiss none", shown->name() + " beforeShow " + id,
                                 shown->name() + " on", shown->name() + " afterShow " + id));
    ASSERT_TRUE(manager->TryGetCurrent(window));
    EXPECT_EQ(window, shown);
  }
  EXPECT_EQ(afterActions.size(), 20u);
  // Show 2 is the oldest entry left and opened B, so B is current when the history runs out.
  EXPECT_EQ(afterActions.back(), "2");

  Quiet();
  engine::Log::Capture capture;
  log.clear();
  EXPECT_FALSE(manager->GoBack());
  EXPECT_EQ(capture.Count(engine::Log::Level::Error, "history stack pop null, can't go back"), 1);
  EXPECT_TRUE(log.empty());  // the current window stays as it is
  ASSERT_TRUE(manager->TryGetCurrent(window));
  EXPECT_EQ(window, b);
}

TEST_F(WindowMangerTest, ClearHistoryAndPushToHistoryFeedGoBack) {
  MakeTwoWindows();
  manager->ShowWindow("A");
  manager->ShowWindow("B");
  // The history held one entry here, A, filed when B was shown. Clearing it leaves the current
  // window B as it is.
  manager->clearHistory();
  EXPECT_EQ(manager->historyCount(), 0);
  // The entry takes the place of a real earlier show: a window, its map and two empty actions.
  // GoBack treats it like one, dismissing B and showing A with the pushed map.
  manager->pushToHistory(WindowDesc{a, MapWithId("pushed"), {}, {}});
  log.clear();
  EXPECT_TRUE(manager->GoBack());
  EXPECT_THAT(log, ElementsAre("B beforeDismiss none", "B off", "B afterDismiss none", "A beforeShow pushed", "A on",
                               "A afterShow pushed"));
}

TEST_F(WindowMangerTest, ShowWindowAddsPreviousWindowToTheMap) {
  MakeTwoWindows();
  // With no map given, one is made to carry the key, and both hooks receive that same object.
  manager->showWindow(a, "main", nullptr);
  ASSERT_EQ(a->mapsSeen.size(), 2u);
  ASSERT_NE(a->mapsSeen[0], nullptr);
  EXPECT_EQ(a->mapsSeen[0], a->mapsSeen[1]);
  EXPECT_EQ(a->mapsSeen[0]->GetOr<std::string>("previous_window", ""), "main");

  ParamMapPtr given = MapWithId("given");
  manager->showWindow(b, "A", given);
  // A given map is extended in place, so the caller's own object holds the added key afterwards.
  EXPECT_EQ(b->mapsSeen.back(), given);
  EXPECT_EQ(given->GetOr<std::string>("previous_window", ""), "A");

  // Neither touches the current window nor the history.
  UIWindowBase* window = nullptr;
  EXPECT_FALSE(manager->TryGetCurrent(window));
  EXPECT_EQ(manager->historyCount(), 0);

  // The same map again already holds the key: the failure reaches the caller before any hook.
  log.clear();
  // Adding the key comes before the first hook, so a duplicate leaves the window untouched. A
  // caller that shows windows repeatedly needs a fresh map for each call.
  EXPECT_THROW(manager->showWindow(b, "A", given), std::invalid_argument);
  EXPECT_TRUE(log.empty());
}

TEST_F(WindowMangerTest, DissmissWindowHandsOnlyNextWindow) {
  MakeTwoWindows();
  manager->ShowWindow("A");
  manager->dissmissWindow(a, "game");
  ASSERT_FALSE(a->mapsSeen.empty());
  // The last map seen is the one from afterDismiss. It was made for this dismissal and holds a
  // single key.
  const ParamMapPtr map = a->mapsSeen.back();
  ASSERT_NE(map, nullptr);
  EXPECT_THAT(map->keys(), ElementsAre("next_window"));
  EXPECT_EQ(map->GetOr<std::string>("next_window", ""), "game");
  EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(WindowMangerTest, ChildWindowsStartOffAndListedWindowsKeepTheirState) {
  {
    MakeTwoWindows();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(a->initCalls, 1);
    EXPECT_TRUE(a->isInit());
    EXPECT_EQ(manager->registeredWindows().size(), 2u);
  }
  // A second manager in the same process would be discarded in favour of the first, so the state
  // is reset before another is built. The earlier manager, a and b are not used after this.
  engine::ResetProcessState();

  RecordingWindow* shown = nullptr;
  RecordingWindow* hidden = nullptr;
  RecordingWindow* child = nullptr;
  WindowManger* listed = MakeManager(
      [&](engine::GameObject* object) {
        child = AddWindow("child", object->transform(), &log);
        shown = AddWindow("shown", nullptr, &log);
        hidden = AddWindow("hidden", nullptr, &log);
        hidden->gameObject()->SetActive(false);
      },
      [&](WindowManger* m) { m->elementList = {shown, nullptr, hidden}; });
  EXPECT_TRUE(shown->gameObject()->activeSelf());
  EXPECT_FALSE(hidden->gameObject()->activeSelf());
  EXPECT_EQ(shown->initCalls, 1);
  // A listed window is initialised even when its object is off, and stays off.
  EXPECT_EQ(hidden->initCalls, 1);
  EXPECT_EQ(child->initCalls, 0);  // the list replaces the children
  EXPECT_EQ(listed->registeredWindows().count("child"), 0u);
  EXPECT_EQ(listed->registeredWindows().size(), 2u);
}

TEST_F(WindowMangerTest, UnknownAndDestroyedWindowsFail) {
  MakeTwoWindows();
  manager->ShowWindow("A");
  // An unknown name is a caller's error and throws before the current window is touched. A
  // registered window whose object has been destroyed is handled differently below: an error is
  // logged and the call returns false.
  try {
    manager->ShowWindow("nowhere");
    FAIL() << "an unregistered name must throw";
  } catch (const std::out_of_range& e) {
    EXPECT_THAT(e.what(), HasSubstr("nowhere"));
  }
  EXPECT_TRUE(a->gameObject()->activeSelf());  // nothing was dismissed

  engine::Object::Destroy(b->gameObject());
  Quiet();
  engine::Log::Capture capture;
  log.clear();
  EXPECT_FALSE(manager->ShowWindow("B"));
  EXPECT_EQ(capture.Count(engine::Log::Level::Error, "window :B not exists "), 1);
  // The target is checked before the current window is dismissed, so a failed show runs no hook
  // and files nothing.
  EXPECT_TRUE(log.empty());
  UIWindowBase* window = nullptr;
  ASSERT_TRUE(manager->TryGetCurrent(window));
  EXPECT_EQ(window, a);
  EXPECT_EQ(manager->historyCount(), 0);
}

TEST_F(WindowMangerTest, DefaultWindowIsShownBeforeTheFirstFrame) {
  manager = MakeManager([this](engine::GameObject* object) { a = AddWindow("A", object->transform(), &log); },
                        [](WindowManger* m) { m->defaultWindow = "A"; });
  // Waking registers the window and switches it off; the default is shown later, during the first
  // frame.
  EXPECT_FALSE(a->gameObject()->activeSelf());
  RunFrames(1);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  UIWindowBase* window = nullptr;
  EXPECT_TRUE(manager->TryGetCurrent(window));
  EXPECT_EQ(window, a);
}

TEST_F(WindowMangerTest, AnUnregisteredDefaultWindowOnlyLogs) {
  Quiet();
  // Created before the manager, so an error logged while it wakes is counted as well.
  engine::Log::Capture capture;
  manager = MakeManager([this](engine::GameObject* object) { a = AddWindow("A", object->transform(), &log); },
                        [](WindowManger* m) { m->defaultWindow = "missing"; });
  RunFrames(1);
  EXPECT_EQ(capture.Count(engine::Log::Level::Error, "invalid default window :missing"), 1);
  UIWindowBase* window = nullptr;
  EXPECT_FALSE(manager->TryGetCurrent(window));
}

TEST_F(WindowMangerTest, TwoWindowsWithOneNameFailAtTheSecond) {
  Quiet();
  engine::Log::Capture capture;
  RecordingWindow* second = nullptr;
  manager = MakeManager([&](engine::GameObject* object) {
    a = AddWindow("A", object->transform(), &log);
    second = AddWindow("A", object->transform(), &log);
  });
  EXPECT_EQ(capture.Count(engine::Log::Level::Error, "registered twice: A"), 1);
  // The first window keeps the name. The second was initialised before its registration failed,
  // hence its one Init call.
  EXPECT_EQ(manager->registeredWindows().at("A").Get(), a);
  EXPECT_EQ(second->initCalls, 1);
}

TEST_F(WindowMangerTest, TheFirstManagerStaysAndSurvivesSceneLoads) {
  MakeTwoWindows();
  EXPECT_EQ(WindowManger::Instance(), manager);

  EventLog otherLog;
  WindowManger* later = MakeManager([&](engine::GameObject* object) { AddWindow("C", object->transform(), &otherLog); });
  // The later manager destroys its object and leaves the instance pointing to the first.
  EXPECT_TRUE(later->gameObject()->IsDestroyed());
  EXPECT_EQ(WindowManger::Instance(), manager);

  engine::SceneManager::RegisterScene("next", [] {});
  engine::SceneManager::LoadScene("next");
  RunFrames(1);
  EXPECT_EQ(WindowManger::Instance(), manager);
  // The windows are children of the manager's object, so they outlive the scene load with it and
  // can still be shown.
  EXPECT_TRUE(manager->ShowWindow("A"));
}

} // namespace
} // namespace framework_test
