/*
 * Covers the popup manager from registration through showing, dismissing and interrupted
 * animations. A show runs the before hook and action, activates the object, starts the animation,
 * and leaves the after hook and action to the animation's end; a dismiss mirrors this and turns
 * the object off at its end. Most tests record these steps in the fixture's shared trace and
 * compare it as an ordered list, so a change in order fails even when the final state is right.
 * ManualAnimPop keeps its end functions for the test to call, while the other popups finish as
 * frames are run. Popups must be added before Wake, which registers them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/popup_manager.hpp"
#include "tests/framework/popup_test_fixture.hpp"

namespace popup_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Matches whole lines only, so the trailing "none" or "map" of a hook line has to be part of the
// text.
int CountOf(const Trace& trace, const std::string& line) {
  return static_cast<int>(std::count(trace->begin(), trace->end(), line));
}

using PopupManagerTest = PopupTest;

TEST_F(PopupManagerTest, ShowAndDismissRunHooksActionsActivationAndAnimationInOrder) {
  // This popup's animations end only when the test calls the stored end functions, so the state
  // between start and end can be checked without frames.
  auto* a = AddPop<ManualAnimPop>("A");
  PopupManager* manager = Wake();
  ParamMapPtr showMap = MakeParams();
  ParamMapPtr dismissMap = MakeParams();

  EXPECT_TRUE(manager->ShowPop("A", showMap, Action("before show"), Action("after show")));
  EXPECT_THAT(manager->showedLst(), ElementsAre("A"));
  a->pendingShowEnd();
  EXPECT_TRUE(manager->DismissPop("A", dismissMap, Action("before dismiss"), Action("after dismiss")));
  // The name leaves the shown set at once; the object goes off only when the animation ends.
  EXPECT_EQ(manager->CurrShowCount(), 0);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  // The object goes off before the after hook and action run, so both already see an inactive
  // popup.
  a->pendingDismissEnd();

  EXPECT_THAT(*trace, ElementsAre("A beforeShow map", "before show", "A on", "A show anim", "A afterShow map",
                                  "after show", "A beforeDismiss map", "before dismiss", "A dismiss anim", "A off",
                                  "A afterDismiss map", "after dismiss"));
  // The caller's map objects themselves reach the hooks.
  EXPECT_THAT(a->seenMaps, ElementsAre(showMap.get(), showMap.get(), dismissMap.get(), dismissMap.get()));
}

TEST_F(PopupManagerTest, APopupLeavingLetsTouchesPassFromItsDismissOnAndTakesThemAgainWhenShown) {
  auto* a = AddPop<ManualAnimPop>("A");
  PopupManager* manager = Wake();
  // Reads the group anew at each call, so one helper serves the checks before, during and after
  // the dismiss.
  const auto blocks = [a] { return a->canvasGroup.Get()->blocksRaycasts(); };

  manager->ShowPop("A");
  EXPECT_TRUE(blocks()) << "while popping in";
  a->pendingShowEnd();
  manager->DismissPop("A");
  EXPECT_TRUE(a->gameObject()->activeSelf()) << "its dismiss animation still runs";
  EXPECT_FALSE(blocks()) << "what lies below gets the touch";
  // Shown again before the dismiss animation ended.
  manager->ShowPop("A");
  // The interrupted dismiss had switched raycasts off; without switching them on again the popup
  // would be visible but deaf to touches.
  EXPECT_TRUE(blocks());
}

TEST_F(PopupManagerTest, DefaultPopInAndPopOutFollowTheSteppedClock) {
  RecordingPop* a = AddPop("A");
  PopupManager* manager = Wake();

  manager->ShowPop("A", nullptr, {}, Action("after show"));
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(AlphaOf(a), 0.0f);
  float peak = 0.0f;
  // Stays -1 if the end action never runs within 20 frames, which then fails the check for 12.
  int shownAt = -1;
  for (int frame = 1; frame <= 20 && shownAt < 0; ++frame) {
    RunFrames(1);
    peak = std::max(peak, ScaleOf(a));
    if (frame == 6) {
      // Frame 6 of 12 is t = 0.5, and out-quad gives 1 - (1 - 0.5)^2 = 0.75.
      EXPECT_NEAR(AlphaOf(a), 0.75f, 1e-4f);  // half-way through an out-quad fade
    }
    if (CountOf(trace, "after show") > 0) shownAt = frame;
  }
  EXPECT_EQ(shownAt, 12);  // 0.2 s at 60 frames a second
  EXPECT_FLOAT_EQ(AlphaOf(a), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(a), 1.0f);
  // The peak is sampled once per frame and may miss the exact top, so it is checked against a
  // narrow range ending at 1.08.
  EXPECT_GT(peak, 1.075f);
  EXPECT_LE(peak, 1.08f + 1e-5f);
  EXPECT_THAT(*trace, ElementsAre("A beforeShow none", "A on", "A afterShow none", "after show"));

  trace->clear();
  manager->DismissPop("A", nullptr, {}, Action("after dismiss"));
  // 14 frames are 0.233 s, just before the end, so scale and alpha are close to their last values
  // but the object is still on.
  RunFrames(14);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_LT(ScaleOf(a), 0.81f);
  EXPECT_GT(AlphaOf(a), 0.4f);
  RunFrames(1);  // 0.2444 s: the 15th frame
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(AlphaOf(a), 0.4f);  // stays until the next show
  EXPECT_FLOAT_EQ(ScaleOf(a), 1.0f);  // back for the next pop-in
  EXPECT_THAT(*trace, ElementsAre("A beforeDismiss none", "A off", "A afterDismiss none", "after dismiss"));
}

TEST_F(PopupManagerTest, ShowingTwiceRunsTheShowAgainWithOneEntry) {
  AddPop("A");
  AddPop("B");
  PopupManager* manager = Wake();
  EXPECT_TRUE(manager->ShowPop("B"));
  EXPECT_TRUE(manager->ShowPop("A"));
  // B is shown again before any frame has run, so its first pop-in is still at the start.
  EXPECT_TRUE(manager->ShowPop("B"));
  RunFrames(30);
  EXPECT_THAT(manager->showedLst(), ElementsAre("B", "A"));  // first show order kept
  EXPECT_EQ(CountOf(trace, "B beforeShow none"), 2);
  // The second show stopped the first pop-in, so only its own end ran.
  EXPECT_EQ(CountOf(trace, "B afterShow none"), 1);
}

TEST_F(PopupManagerTest, DismissingAPopupNotShownRunsNothing) {
  RecordingPop* a = AddPop("A");
  PopupManager* manager = Wake();
  // The error is expected, so it is kept off stderr; the capture still receives it.
  engine::Log::SetStderrEnabled(false);
  engine::Log::Capture capture;
  // A refused dismiss returns false and runs neither the hooks nor the caller's two actions.
  EXPECT_FALSE(manager->DismissPop("A", nullptr, Action("before"), Action("after")));
  RunFrames(30);
  EXPECT_EQ(capture.Count(engine::Log::Level::Error, "pop A not in stack nothing to dismiss"), 1);
  EXPECT_THAT(*trace, IsEmpty());
  EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(PopupManagerTest, DismissBeforeThePopInEndedCutsItShort) {
  RecordingPop* a = AddPop("A");
  PopupManager* manager = Wake();
  manager->ShowPop("A", nullptr, {}, Action("after show"));
  // Three of the pop-in's 12 frames.
  RunFrames(3);
  manager->DismissPop("A");
  EXPECT_EQ(manager->CurrShowCount(), 0);
  RunFrames(30);
  EXPECT_FALSE(a->gameObject()->activeSelf());
  // Neither the after-show hook nor its action appears: a dismiss drops the end of a running show.
  // The reverse case differs, as a show completes a running dismiss before it starts.
  EXPECT_THAT(*trace, ElementsAre("A beforeShow none", "A on", "A beforeDismiss none", "A off", "A afterDismiss none"));
}

TEST_F(PopupManagerTest, DestroyedAndUnregisteredPopupsFail) {
  RecordingPop* a = AddPop("A");
  PopupManager* manager = Wake();
  // The name stays registered after the popup is destroyed. Lookup still succeeds, so the calls
  // log and return false, while a name that was never registered throws.
  engine::Object::Destroy(a);
  engine::Log::SetStderrEnabled(false);
  engine::Log::Capture capture;
  EXPECT_FALSE(manager->ShowPop("A", nullptr, Action("before")));
  EXPECT_FALSE(manager->DismissPop("A", nullptr, Action("before")));
  // The show and the dismiss word their errors differently, so each count belongs to one of the
  // two calls.
  EXPECT_EQ(capture.Count(engine::Log::Level::Error, "pop up :A not exists "), 1);
  EXPECT_EQ(capture.Count(engine::Log::Level::Error, "pop :A not exists"), 1);
  EXPECT_EQ(manager->CurrShowCount(), 0);
  EXPECT_THROW(manager->ShowPop("nobody"), std::out_of_range);
  EXPECT_THROW(manager->DismissPop("nobody"), std::out_of_range);
  EXPECT_THAT(*trace, IsEmpty());
}

TEST_F(PopupManagerTest, OnPopShownFollowsEachShowThatStartedAndNoFailedOne) {
  auto* a = AddPop<ManualAnimPop>("A");
  RecordingPop* b = AddPop("B");
  PopupManager* manager = Wake();
  // The signal is reached through the class and not through an instance, so the scoped connection
  // keeps the listener, which captures this fixture, from outliving the test.
  engine::ScopedConnection shown =
      PopupManager::onPopShown().Add([this](const std::string& name) { trace->push_back("shown " + name); });

  EXPECT_TRUE(manager->ShowPop("A"));
  // Raised once the show has started, before its animation ends.
  EXPECT_THAT(*trace, ElementsAre("A beforeShow none", "A on", "A show anim", "shown A"));
  // Ending the animation does not raise the signal; the count reaches 2 only through the second
  // show, even though A is already in the shown set.
  a->pendingShowEnd();
  EXPECT_TRUE(manager->ShowPop("A"));
  EXPECT_EQ(CountOf(trace, "shown A"), 2);

  engine::Object::Destroy(b);
  engine::Log::SetStderrEnabled(false);
  EXPECT_FALSE(manager->ShowPop("B"));
  EXPECT_EQ(CountOf(trace, "shown B"), 0);
}

// The parameter is the flag passed to Wake: true leaves active popups on, false hides them at
// registration.
class PopupRegistrationTest : public PopupTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PopupRegistrationTest, HidesActivePopupsUnlessToldNotTo) {
  const bool dontHide = GetParam();
  RecordingPop* shown = AddPop("shown");
  RecordingPop* hidden = AddPop("hidden");
  // Turned off before Wake, so it must stay off under either flag value and still be registered
  // and initialised.
  hidden->gameObject()->SetActive(false);
  engine::GameObject* group = engine::GameObject::CreateUI("group", root->transform());
  // Placed one level deeper, to show that registration looks beyond the root's direct children.
  RecordingPop* nested = AddPop("nested", group->transform());
  PopupManager* manager = Wake(dontHide);

  EXPECT_EQ(PopupManager::Instance(), manager);
  EXPECT_EQ(shown->gameObject()->activeSelf(), dontHide);
  EXPECT_FALSE(hidden->gameObject()->activeSelf());
  EXPECT_EQ(nested->gameObject()->activeSelf(), dontHide);
  for (RecordingPop* pop : {shown, hidden, nested}) EXPECT_EQ(pop->initCalls, 1) << pop->name();
  EXPECT_EQ(manager->popups().size(), 3u);
  // The panel is the popup's first child, so child order matters when a popup is built.
  EXPECT_EQ(hidden->wrap.Get(), hidden->transform()->GetChild(0));
  EXPECT_EQ(hidden->canvasGroup.Get(), hidden->GetComponent<engine::CanvasGroup>());
  EXPECT_TRUE(hidden->popupAnim.empty());
}

INSTANTIATE_TEST_SUITE_P(DontHide, PopupRegistrationTest, ::testing::Bool());

TEST_F(PopupManagerTest, AGivenListIsRegisteredInsteadOfTheChildren) {
  RecordingPop* listed = AddPop("listed");
  RecordingPop* other = AddPop("other");
  // The null entry must be passed over without stopping the registration.
  PopupManager* manager = Wake(false, {listed, nullptr});
  EXPECT_EQ(listed->initCalls, 1);
  EXPECT_EQ(other->initCalls, 0);
  // A popup left out of the list is not hidden either; the manager leaves it entirely alone.
  EXPECT_TRUE(other->gameObject()->activeSelf());
  EXPECT_TRUE(manager->ShowPop("listed"));
  EXPECT_THROW(manager->ShowPop("other"), std::out_of_range);
}

TEST_F(PopupManagerTest, ASecondManagerRemovesItsWholeObject) {
  AddPop("A");
  PopupManager* first = Wake();
  engine::GameObject* second = engine::GameObject::CreateUI("second root");
  // Taken before the component is added: the object is destroyed during that call, and the raw
  // pointer must not be used afterwards.
  engine::Ref<engine::GameObject> secondRef(second);
  second->AddComponent<PopupManager>();
  // No frame has run, so the removal took place while the component was being added.
  EXPECT_TRUE(secondRef.IsDestroyed());
  EXPECT_EQ(PopupManager::Instance(), first);
}

TEST_F(PopupManagerTest, ADuplicateNameStopsRegistration) {
  AddPop("same");
  AddPop("same");
  RecordingPop* after = AddPop("after");
  engine::Log::SetStderrEnabled(false);
  engine::Log::Capture capture;
  PopupManager* manager = Wake();
  // The second "same" logs the error and ends the walk, so only the first one is kept and "after"
  // is never reached or initialised.
  EXPECT_EQ(capture.Count(engine::Log::Level::Error, "Key: same"), 1);
  EXPECT_EQ(manager->popups().size(), 1u);
  EXPECT_EQ(after->initCalls, 0);
}

TEST_F(PopupManagerTest, DismissAllDismissesEveryShownPopupWithNoMap) {
  std::vector<RecordingPop*> pops = {AddPop("A"), AddPop("B"), AddPop("C")};
  PopupManager* manager = Wake();
  ParamMapPtr map = MakeParams();
  // Shown in a different order from their registration, so the trace can tell which of the two the
  // dismissal follows. The map given here must not come back in the dismiss hooks.
  for (const char* name : {"C", "A", "B"}) manager->ShowPop(name, map);
  RunFrames(30);
  trace->clear();
  EXPECT_TRUE(manager->DisMissAllPop());
  EXPECT_EQ(manager->CurrShowCount(), 0);
  RunFrames(30);
  // The three before hooks run inside the call itself; the rest comes from later frames, where
  // each popup goes off and runs its own after hook before the next one.
  EXPECT_THAT(*trace, ElementsAre("C beforeDismiss none", "A beforeDismiss none", "B beforeDismiss none",
                                  "C off", "C afterDismiss none", "A off", "A afterDismiss none", "B off",
                                  "B afterDismiss none"));
  for (RecordingPop* pop : pops) EXPECT_FALSE(pop->gameObject()->activeSelf());
}

TEST_F(PopupManagerTest, DismissAllCopesWithHooksThatDismissAndShowPopups) {
  RecordingPop* a = AddPop("A");
  RecordingPop* b = AddPop("B");
  RecordingPop* c = AddPop("C");
  RecordingPop* d = AddPop("D");
  PopupManager* manager = Wake();
  for (const char* name : {"A", "B", "C"}) manager->ShowPop(name);
  RunFrames(30);
  // C is dismissed from inside A's hook, before the walk gets to it. The walk has to skip C then,
  // or it would log that C is not in the stack.
  a->onHook = [manager](const std::string& hook, const ParamMapPtr&) {
    if (hook == "beforeDismiss") manager->DismissPop("C");
  };
  // Shows D in the middle of the walk, which must neither dismiss it nor be upset by the growing
  // list.
  b->onHook = [manager](const std::string& hook, const ParamMapPtr&) {
    if (hook == "beforeDismiss") manager->ShowPop("D");
  };
  engine::Log::SetStderrEnabled(false);
  engine::Log::Capture capture;
  trace->clear();

  EXPECT_TRUE(manager->DisMissAllPop());
  EXPECT_THAT(manager->showedLst(), ElementsAre("D"));  // shown during the walk: kept
  RunFrames(30);
  // An empty log proves that C was not dismissed a second time.
  EXPECT_TRUE(capture.lines().empty());
  for (const char* name : {"A", "B", "C"}) {
    EXPECT_EQ(CountOf(trace, std::string(name) + " beforeDismiss none"), 1) << name;
    EXPECT_EQ(CountOf(trace, std::string(name) + " afterDismiss none"), 1) << name;
  }
  EXPECT_EQ(CountOf(trace, "D beforeDismiss none"), 0);
  EXPECT_FALSE(c->gameObject()->activeSelf());
  EXPECT_TRUE(d->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(AlphaOf(d), 1.0f);
}

// A show while the dismiss animation runs ends that dismiss first: every hook and action once,
// and the popup ends shown, whichever animations it uses.
struct ReshowCase {
  // Serves both as the printed value and as the test name suffix, so it has to be unique and made
  // of characters GoogleTest accepts in names.
  const char* label;
  ForwardingPop::Anim show;  // nullptr: the popup base's default
  // Read only when show is set; with a null show the popup uses the default for both directions.
  ForwardingPop::Anim dismiss;
};

// GoogleTest finds this by argument-dependent lookup and prints the label; otherwise a failure
// would show the struct's raw bytes.
void PrintTo(const ReshowCase& param, std::ostream* os) { *os << param.label; }

class PopupReshowTest : public PopupManagerTest, public ::testing::WithParamInterface<ReshowCase> {};

TEST_P(PopupReshowTest, ShowDuringDismissFinishesTheDismissFirst) {
  const ReshowCase& param = GetParam();
  RecordingPop* a = nullptr;
  if (param.show == nullptr) {
    a = AddPop("A");
  } else {
    auto* forwarding = AddPop<ForwardingPop>("A");
    // Both functions are set before Wake and the first show, so every animation of this popup goes
    // through them.
    forwarding->show = param.show;
    forwarding->dismiss = param.dismiss;
    a = forwarding;
  }
  PopupManager* manager = Wake();
  manager->ShowPop("A");
  RunFrames(30);
  manager->DismissPop("A", nullptr, {}, Action("after dismiss"));
  // Two frames are 0.033 s, shorter than the quickest dismiss here (0.06 s), so the dismiss is
  // still running in every case.
  RunFrames(2);
  trace->clear();

  manager->ShowPop("A", nullptr, Action("before show"), Action("after show"));
  // Checked with no frame run: the whole end of the dismiss, then the start of the show, happen
  // inside ShowPop. The object goes off and on again within that one call.
  EXPECT_THAT(*trace, ElementsAre("A off", "A afterDismiss none", "after dismiss", "A beforeShow none", "before show",
                                  "A on"));
  // A full second outlasts every animation used here. A tween left over from the old dismiss would
  // show up as a second end, or as alpha or scale away from 1.
  RunFrames(60);
  EXPECT_EQ(CountOf(trace, "after dismiss"), 1);
  EXPECT_EQ(CountOf(trace, "A afterDismiss none"), 1);
  EXPECT_EQ(CountOf(trace, "after show"), 1);
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(AlphaOf(a), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(a), 1.0f);
  EXPECT_THAT(manager->showedLst(), ElementsAre("A"));
}

INSTANTIATE_TEST_SUITE_P(Animations, PopupReshowTest,
                         ::testing::Values(ReshowCase{"Default", nullptr, nullptr},
                                           ReshowCase{"Base", &PopupAnimManager::BaseShowAnim,
                                                      &PopupAnimManager::NoDismissAnim},
                                           ReshowCase{"Banner", &PopupAnimManager::BannerShowAnim,
                                                      &PopupAnimManager::BannerDismissAnim}),
                         [](const ::testing::TestParamInfo<ReshowCase>& tested) { return tested.param.label; });

TEST_F(PopupManagerTest, AnInterruptedDismissAnimationCanNoLongerEnd) {
  auto* a = AddPop<ManualAnimPop>("A");
  PopupManager* manager = Wake();
  manager->ShowPop("A");
  a->pendingShowEnd();
  manager->DismissPop("A", nullptr, {}, Action("first after"));
  // Copied because later calls replace or drop the popup's stored function, while the test needs
  // to call this first one late.
  std::function<void()> firstEnd = a->pendingDismissEnd;
  manager->ShowPop("A");
  EXPECT_FALSE(a->dismissPending());
  firstEnd();  // the old animation ending late
  EXPECT_TRUE(a->gameObject()->activeSelf());
  // The one run came from the second show, which completed the dismiss; the late call added
  // nothing.
  EXPECT_EQ(CountOf(trace, "first after"), 1);

  manager->DismissPop("A", nullptr, {}, Action("second after"));
  // An end function belongs to the dismiss that created it. Checking only that some dismiss is
  // running would let this stale call turn the popup off too early.
  firstEnd();  // still not the current dismiss
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_EQ(CountOf(trace, "second after"), 0);
  a->pendingDismissEnd();
  a->pendingDismissEnd();  // an animation that ends twice
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_EQ(CountOf(trace, "second after"), 1);
  // One from the dismiss that the show completed and one from the second dismiss; the repeated end
  // adds none.
  EXPECT_EQ(CountOf(trace, "A afterDismiss none"), 2);
}

} // namespace
} // namespace popup_test
