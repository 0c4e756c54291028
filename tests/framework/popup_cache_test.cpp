/*
 * Exercises a stack of popup names kept beside the manager's own list of shown popups. Opening
 * through the cache dismisses the popup on top, shows the new one and pushes its name; closing
 * removes the top and shows the one below again with the arguments it was first opened with. The
 * tests compare the stack, the shown list and the trace of hooks and actions, because direct
 * manager calls change the shown list without touching the stack. Covering and showing overlap in
 * time, so most checks wait until the animations have settled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/util/log.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "tests/framework/popup_test_fixture.hpp"

namespace popup_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Two popups under a woken manager; animations are run to their ends before each check.
class PopupCacheTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    // Popups are added before Wake, since registration works on the children it finds at that
    // moment.
    a = AddPop("A");
    b = AddPop("B");
    manager = Wake();
  }

  void Settle() {
    // 30 frames are 0.5 s, longer than both the pop-in (0.2 s) and the pop-out (0.244 s), even
    // when they start together.
    RunFrames(30);
  }

  RecordingPop* a = nullptr;
  RecordingPop* b = nullptr;
  PopupManager* manager = nullptr;
};

TEST_F(PopupCacheTest, OpeningCoversTheTopAndClosingBringsItBackWithItsFirstArguments) {
  // The trace only tells "map" from "none"; three separate maps let the pointer checks at the end
  // tell which one arrived.
  ParamMapPtr mapA = MakeParams();
  ParamMapPtr mapB = MakeParams();
  ParamMapPtr closeMap = MakeParams();
  PopupExtensions::ShowPopWithCache(manager, "A", mapA, Action("A before"), Action("A after"));
  Settle();
  PopupExtensions::ShowPopWithCache(manager, "B", mapB, Action("B before"), Action("B after"));
  Settle();
  EXPECT_THAT(PopupExtensions::PopCacheNames(), ElementsAre("A", "B"));
  EXPECT_THAT(manager->showedLst(), ElementsAre("B"));
  EXPECT_EQ(PopupExtensions::PopCacheHistoryName(manager), "B");

  PopupExtensions::DismissPopWithCache(manager, "B", closeMap, Action("close before"), Action("close after"));
  Settle();
  EXPECT_THAT(PopupExtensions::PopCacheNames(), ElementsAre("A"));
  EXPECT_THAT(manager->showedLst(), ElementsAre("A"));
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_FALSE(b->gameObject()->activeSelf());
  EXPECT_THAT(*trace,
              ElementsAre("A beforeShow map", "A before", "A on", "A afterShow map", "A after",
                          // covered: dismissed with no map and no actions
                          "A beforeDismiss none", "B beforeShow map", "B before", "B on",
                          // the pop-in (0.2 s) ends before the pop-out (0.244 s)
                          "B afterShow map", "B after", "A off", "A afterDismiss none",
                          // closed with the caller's map; A again with its first map and actions
                          "B beforeDismiss map", "close before", "A beforeShow map", "A before", "A on",
                          "A afterShow map", "A after", "B off", "B afterDismiss map", "close after"));
  // A's last hook is the afterShow of its return, so this is its opening map and not the one given
  // to the close.
  EXPECT_EQ(a->seenMaps.back(), mapA.get());
  EXPECT_EQ(b->seenMaps.back(), closeMap.get());
}

TEST_F(PopupCacheTest, OpeningTheTopAgainStacksItTwice) {
  PopupExtensions::ShowPopWithCache(manager, "A");
  Settle();
  // Opening A covers A: it is dismissed and shown again in one call, which leaves two stack
  // entries but a single shown one.
  PopupExtensions::ShowPopWithCache(manager, "A");
  Settle();
  EXPECT_THAT(PopupExtensions::PopCacheNames(), ElementsAre("A", "A"));
  EXPECT_TRUE(a->gameObject()->activeSelf());  // the dismiss was ended by the show that followed

  // Removes one entry and dismisses A, then shows A again for the entry that remains.
  PopupExtensions::DismissPopWithCache(manager, "A");
  Settle();
  EXPECT_THAT(PopupExtensions::PopCacheNames(), ElementsAre("A"));
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_THAT(manager->showedLst(), ElementsAre("A"));
}

TEST_F(PopupCacheTest, ClosingANameNotOnTopChangesNothing) {
  PopupExtensions::ShowPopWithCache(manager, "A");
  // No settling in between, so A is covered while its pop-in has barely started.
  PopupExtensions::ShowPopWithCache(manager, "B");
  Settle();
  // Cleared after settling, so anything recorded from here on would come from the refused close.
  trace->clear();
  // Keeps the expected warning off the test output; the capture still counts it.
  engine::Log::SetStderrEnabled(false);
  engine::Log::Capture capture;

  PopupExtensions::DismissPopWithCache(manager, "A", nullptr, Action("before"), Action("after"));
  Settle();
  EXPECT_EQ(capture.Count(engine::Log::Level::Warning, "pop A is not on top"), 1);
  EXPECT_THAT(PopupExtensions::PopCacheNames(), ElementsAre("A", "B"));
  EXPECT_THAT(manager->showedLst(), ElementsAre("B"));
  EXPECT_TRUE(b->gameObject()->activeSelf());
  EXPECT_THAT(*trace, IsEmpty());

  // The stack is intact, so B still closes back to A.
  PopupExtensions::DismissPopWithCache(manager, "B");
  Settle();
  EXPECT_THAT(PopupExtensions::PopCacheNames(), ElementsAre("A"));
  EXPECT_TRUE(a->gameObject()->activeSelf());
}

TEST_F(PopupCacheTest, AnEmptyStackClosesNothingAndHasNoName) {
  engine::Log::Capture capture;
  // An empty stack gives an empty name instead of failing.
  EXPECT_EQ(PopupExtensions::PopCacheHistoryName(manager), "");
  PopupExtensions::DismissPopWithCache(manager, "A", nullptr, Action("before"), Action("after"));
  // Unlike closing a name that is not on top, closing on an empty stack does not even log.
  EXPECT_TRUE(capture.lines().empty());
  EXPECT_THAT(*trace, IsEmpty());
}

TEST_F(PopupCacheTest, ClearingAllDismissesWhileClearingOnlyKeepsTheScreen) {
  PopupExtensions::ShowPopWithCache(manager, "A");
  manager->ShowPop("B");  // beside the cache
  Settle();
  // Only the names are dropped; both popups stay shown because the manager's list is left alone.
  PopupExtensions::ClearPopCache(manager);
  Settle();
  EXPECT_THAT(PopupExtensions::PopCacheNames(), IsEmpty());
  EXPECT_THAT(manager->showedLst(), ElementsAre("A", "B"));
  EXPECT_TRUE(a->gameObject()->activeSelf());

  // With the stack emptied there is no top to cover, so B stays shown beside A.
  PopupExtensions::ShowPopWithCache(manager, "A");
  // Also dismisses B, which was never in the cache.
  PopupExtensions::DismissAllPopClearCache(manager);
  Settle();
  EXPECT_THAT(PopupExtensions::PopCacheNames(), IsEmpty());
  EXPECT_EQ(manager->CurrShowCount(), 0);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(PopupCacheTest, FailedShowsStillOrNeverPush) {
  engine::Log::SetStderrEnabled(false);
  engine::Log::Capture capture;
  // Covering a top popup that was dismissed outside the cache only logs.
  PopupExtensions::ShowPopWithCache(manager, "A");
  // A leaves the shown list but remains on top of the stack, so opening B tries to dismiss it a
  // second time.
  manager->DismissPop("A");
  PopupExtensions::ShowPopWithCache(manager, "B");
  EXPECT_EQ(capture.Count(engine::Log::Level::Error, "pop A not in stack nothing to dismiss"), 1);
  EXPECT_THAT(PopupExtensions::PopCacheNames(), ElementsAre("A", "B"));

  // A destroyed popup is pushed all the same.
  engine::Object::Destroy(a);
  // The show logs an error because the popup is gone, yet its name goes onto the stack.
  PopupExtensions::ShowPopWithCache(manager, "A");
  EXPECT_EQ(capture.Count(engine::Log::Level::Error, "pop up :A not exists "), 1);
  EXPECT_THAT(PopupExtensions::PopCacheNames(), ElementsAre("A", "B", "A"));

  // An unregistered name fails in the show, after the top was covered, and is not pushed.
  PopupExtensions::DismissAllPopClearCache(manager);
  PopupExtensions::ShowPopWithCache(manager, "B");
  // B was dismissed before the lookup threw. The stack therefore still names B while nothing is
  // shown, and a caller that catches the exception has to expect that mismatch.
  EXPECT_THROW(PopupExtensions::ShowPopWithCache(manager, "nobody"), std::out_of_range);
  EXPECT_THAT(PopupExtensions::PopCacheNames(), ElementsAre("B"));
  EXPECT_EQ(manager->CurrShowCount(), 0);
}

} // namespace
} // namespace popup_test
