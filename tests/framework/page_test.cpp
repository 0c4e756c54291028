/*
 * Checks when a UI page runs its hooks and the actions passed to ShowPage and DismissPage. The
 * typed tests run the same cases against two page base classes, with RecordingPage writing each
 * hook to an event log. Before hooks run in the call itself, while after hooks follow the page's
 * object being switched on or off, whether by the page, its parent window or the window manager.
 * That is why stored after actions can run again without a new call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/canvas_group.hpp"
#include "framework/pages/ui_page_base.hpp"
#include "framework/pages/ui_page_base_custom.hpp"
#include "framework/windows/window_manger.hpp"
#include "tests/framework/window_test_support.hpp"
#include "tests/support/engine_test.hpp"

namespace framework_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The base is a template parameter, so one recorder serves both page classes.
template <class Base>
class RecordingPage final : public Base {
 public:
  // Must be set before the first hook runs, because Line uses it without a null check.
  EventLog* log = nullptr;

 protected:
  void initPage() override { Line("initPage"); }
  void beforeShow() override { Line("beforeShow"); }
  void afterShow() override { Line("afterShow"); }
  void beforeDismiss() override { Line("beforeDismiss"); }
  void afterDismiss() override { Line("afterDismiss"); }

 private:
  void Line(const std::string& text) { log->push_back(text); }
};

template <class Base>
class PageTest : public engine::testing::EngineTest {
 protected:
  using Page = RecordingPage<Base>;

  // A window object holding one page; the page starts off unless told otherwise.
  Page* MakePage(bool startOn = false) {
    window = engine::GameObject::CreateUI("window");
    engine::GameObject* object = engine::GameObject::CreateUI("page", window->transform());
    // Switched before the page is added. A page that starts off is really turned on by ShowPage,
    // which is what triggers its after hook.
    object->SetActive(startOn);
    Page* page = object->AddComponent<Page>();
    page->log = &log;
    return page;
  }
  std::function<void()> Action(const std::string& text) {
    // The text is captured by copy, since the page may store the action and run it long after this
    // call has returned.
    return [this, text] { log.push_back(text); };
  }

  EventLog log;
  engine::GameObject* window = nullptr;
};

using PageBases = ::testing::Types<VelmoUtils::UIPageBase, UIPageBase_Custom>;
TYPED_TEST_SUITE(PageTest, PageBases);

TYPED_TEST(PageTest, ShowAndDismissRunEverythingInsideTheCall) {
  auto* page = this->MakePage();
  page->ShowPage(this->Action("before show"), this->Action("after show"));
  EXPECT_THAT(this->log, ElementsAre("initPage", "beforeShow", "before show", "afterShow", "after show"));
  ASSERT_NE(page->canvasGrop(), nullptr);  // added, as the page had none
  EXPECT_EQ(page->canvasGrop(), page->gameObject()->template GetComponent<engine::CanvasGroup>());
  EXPECT_TRUE(page->canvasGrop()->interactable());
  EXPECT_TRUE(page->isShow());

  this->log.clear();
  // Hook and action alternate: on each side the page's own hook runs first, then the caller's
  // action.
  page->DismissPage(this->Action("before dismiss"), this->Action("after dismiss"));
  EXPECT_THAT(this->log, ElementsAre("beforeDismiss", "before dismiss", "afterDismiss", "after dismiss"));
  EXPECT_FALSE(page->canvasGrop()->interactable());
  EXPECT_FALSE(page->gameObject()->activeSelf());

  this->log.clear();
  page->ShowPage();  // initialised once only; the latest after action (none) replaces the old one
  EXPECT_THAT(this->log, ElementsAre("beforeShow", "afterShow"));
}

TYPED_TEST(PageTest, APageOnBeforeItsFirstInitRunsNoAfterHook) {
  auto* page = this->MakePage(true);
  // The page has not been initialised yet, so being switched with its window leaves no trace in
  // the log.
  this->window->SetActive(false);
  this->window->SetActive(true);
  EXPECT_THAT(this->log, IsEmpty());

  // Already on: only the before parts run, but the new after action is stored.
  page->ShowPage(this->Action("before show"), this->Action("stored show"));
  EXPECT_THAT(this->log, ElementsAre("initPage", "beforeShow", "before show"));
  // Switching on an object that is already on changes nothing, so afterShow does not run and the
  // page does not count as shown. The next real off and on catches up.
  EXPECT_FALSE(page->isShow());
  this->log.clear();
  page->gameObject()->SetActive(false);  // not shown yet: nothing to dismiss
  page->gameObject()->SetActive(true);
  EXPECT_THAT(this->log, ElementsAre("afterShow", "stored show"));
}

TYPED_TEST(PageTest, DismissThenHidingTheWindowRunsAfterDismissOnce) {
  auto* page = this->MakePage();
  page->ShowPage();
  this->log.clear();
  page->DismissPage({}, this->Action("after dismiss"));
  // DismissPage has already turned off the page's own flag, so switching the window no longer
  // affects the page and afterDismiss is not repeated.
  this->window->SetActive(false);
  this->window->SetActive(true);
  EXPECT_THAT(this->log, ElementsAre("beforeDismiss", "afterDismiss", "after dismiss"));
}

TYPED_TEST(PageTest, HidingTheWindowReplaysTheStoredActions) {
  auto* page = this->MakePage();
  page->ShowPage({}, this->Action("show action"));
  page->DismissPage({}, this->Action("dismiss action"));
  page->ShowPage({}, this->Action("latest show action"));
  this->log.clear();

  // The page is still on by its own flag, so it goes off and on with the window. The after hooks
  // run with the last stored action of each kind, and the before hooks do not run at all. "show
  // action" is gone, replaced by the later ShowPage.
  this->window->SetActive(false);
  this->window->SetActive(true);
  EXPECT_THAT(this->log, ElementsAre("afterDismiss", "dismiss action", "afterShow", "latest show action"));
}

TYPED_TEST(PageTest, WrapIsThePagesRectTransform) {
  auto* page = this->MakePage();
  EXPECT_EQ(page->Wrap(), page->gameObject()->rectTransform());

  // A plain object has no RectTransform, so Wrap gives null and callers must allow for it.
  engine::GameObject* plain = engine::GameObject::Create("plain");
  auto* plainPage = plain->AddComponent<typename TestFixture::Page>();
  EXPECT_EQ(plainPage->Wrap(), nullptr);
}

// The pages of a window follow the manager's switching of that window.
class PageInWindowTest : public engine::testing::EngineTest {
 protected:
  EventLog log;  // outlives the teardown, which still switches the objects off
};

TEST_F(PageInWindowTest, SwitchingWindowsRunsThePageAfterHooks) {
  RecordingPage<VelmoUtils::UIPageBase>* page = nullptr;
  // The builder assigns page through a reference, so it can be used once MakeManager has returned.
  WindowManger* manager = MakeManager([this, &page](engine::GameObject* object) {
    RecordingWindow* a = AddWindow("A", object->transform(), &log);
    engine::GameObject* pageObject = engine::GameObject::CreateUI("page", a->transform());
    pageObject->SetActive(false);
    page = pageObject->AddComponent<RecordingPage<VelmoUtils::UIPageBase>>();
    page->log = &log;
    AddWindow("B", object->transform(), &log);
  });
  // Showing the page from the window's action leaves its own flag on, so from here on it follows
  // window A.
  manager->ShowWindow("A", nullptr, {}, [this, page] {
    page->ShowPage({}, [this] { log.push_back("page shown"); });
  });
  log.clear();

  // The windows' own switching on and off is left out: only where the page hooks fall counts.
  auto hooks = [this] {
    // Returns the remaining lines and empties the log, so each check sees just the events since
    // the previous one.
    EventLog out;
    for (const std::string& line : log) {
      if (!line.ends_with(" on") && !line.ends_with(" off")) out.push_back(line);
    }
    log.clear();
    return out;
  };
  manager->ShowWindow("B");
  // The page's hook falls between A's two dismiss lines because that is when A is switched off.
  // B's show begins after A has finished.
  EXPECT_THAT(hooks(), ElementsAre("A beforeDismiss none", "afterDismiss", "A afterDismiss none", "B beforeShow none",
                                   "B afterShow none"));
  manager->ShowWindow("A");
  // The page's stored action runs again as A comes on, before A's own afterShow, although ShowPage
  // was called just once.
  EXPECT_THAT(hooks(), ElementsAre("B beforeDismiss none", "B afterDismiss none", "A beforeShow none", "afterShow",
                                   "page shown", "A afterShow none"));
}

} // namespace
} // namespace framework_test
