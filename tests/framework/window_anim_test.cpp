/*
 * Tests how a window's show and dismiss wait for the animation component on its object, once with
 * a timed alpha fade and once with animator clips that report their end through an event. The
 * windows write hooks and activation to a shared log, and the tests compare it before and after
 * the expected end. The end action handed to the animation is what leads to afterShow, or to
 * switching off and afterDismiss. Frames must be run for an animation to progress, except where a
 * test sends the events by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/ui/canvas_group.hpp"
#include "framework/invoke/animation_action.hpp"
#include "framework/ui/param_map.hpp"
#include "framework/windows/winddow_anim_simple_fade.hpp"
#include "framework/windows/window_anim_animator.hpp"
#include "framework/windows/window_manger.hpp"
#include "tests/framework/window_test_support.hpp"
#include "tests/support/engine_test.hpp"

namespace framework_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class WinddowAnimSimpleFadeTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    manager = MakeManager([this](engine::GameObject* object) {
      a = AddWindow<WinddowAnimSimpleFade>("A", object->transform(), &log);
      b = AddWindow<WinddowAnimSimpleFade>("B", object->transform(), &log);
    });
    // Drops what the windows wrote while they were set up, so the expected lists begin with the
    // test's own calls.
    log.clear();
  }

  float AlphaOf(const RecordingWindow* window) const { return window->canvasGroup()->alpha(); }

  EventLog log;
  WindowManger* manager = nullptr;
  RecordingWindow* a = nullptr;
  RecordingWindow* b = nullptr;
};

TEST_F(WinddowAnimSimpleFadeTest, ShowEndsAfterTheFadeAndDismissSwitchesOffAtItsEnd) {
  manager->ShowWindow("A", MapWithId("first"));
  EXPECT_THAT(log, ElementsAre("A beforeShow first", "A on"));
  EXPECT_FLOAT_EQ(AlphaOf(a), 0.0f);

  // Six frames of 1/60 s are half of the 0.2 s fade. The eight after them bring the total to 14,
  // two more than the 12 it needs, which leaves room for rounding.
  RunFrames(6);  // 0.1 s: halfway
  EXPECT_THAT(log, ElementsAre("A beforeShow first", "A on"));
  EXPECT_GT(AlphaOf(a), 0.0f);
  EXPECT_LT(AlphaOf(a), 1.0f);
  RunFrames(8);
  EXPECT_THAT(log, ElementsAre("A beforeShow first", "A on", "A afterShow first"));
  EXPECT_FLOAT_EQ(AlphaOf(a), 1.0f);

  log.clear();
  manager->ShowWindow("B", MapWithId("second"));
  // Both fades run at the same time: B is switched on while A is still visible. A's off and
  // afterDismiss have to wait for the end of its own fade.
  EXPECT_THAT(log, ElementsAre("A beforeDismiss none", "B beforeShow second", "B on"));
  RunFrames(6);
  EXPECT_TRUE(a->gameObject()->activeSelf());  // still fading, locked
  EXPECT_FALSE(a->canvasGroup()->interactable());
  EXPECT_GT(AlphaOf(a), 0.4f);
  EXPECT_LT(AlphaOf(a), 1.0f);
  EXPECT_EQ(log.size(), 3u);

  RunFrames(8);
  EXPECT_THAT(log, ElementsAre("A beforeDismiss none", "B beforeShow second", "B on", "A off", "A afterDismiss none",
                               "B afterShow second"));
  EXPECT_FALSE(a->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(AlphaOf(a), 0.0f);  // set after afterDismiss
  EXPECT_FLOAT_EQ(AlphaOf(b), 1.0f);
}

TEST_F(WinddowAnimSimpleFadeTest, ReshowingTheCurrentWindowCancelsItsDismiss) {
  manager->ShowWindow("A");
  RunFrames(20);
  log.clear();
  engine::Log::SetStderrEnabled(false);

  // The manager dismisses the current window even when the same one is shown again, so a fade-out
  // and a fade-in start in one call. The later one must replace the earlier, or the old end action
  // would switch the window off in the middle of its show.
  manager->ShowWindow("A", MapWithId("again"));
  EXPECT_FLOAT_EQ(AlphaOf(a), 0.0f);
  RunFrames(30);
  // The object was never switched off, so there is no "A off" and no second "A on". The 30 frames
  // last 0.5 s, well past the point where a surviving dismiss would have ended.
  EXPECT_THAT(log, ElementsAre("A beforeDismiss none", "A beforeShow again", "A afterShow again"));
  EXPECT_TRUE(a->gameObject()->activeSelf());
  EXPECT_TRUE(a->canvasGroup()->interactable());
  EXPECT_FLOAT_EQ(AlphaOf(a), 1.0f);
}

class WindowAnimAnimatorTest : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    manager = MakeManager([this](engine::GameObject* object) {
      window = AddWindow("A", object->transform(), &log);
      engine::GameObject* go = window->gameObject();
      go->AddComponent<AnimationAction>();
      auto* animator = go->AddComponent<engine::Animator>();
      engine::AnimatorController controller;
      controller.AddState("idle", 1.0f, true);
      controller.AddState("show", 0.5f, false);
      // The event calls SendAnimationEvent on the object's AnimationAction with the given text.
      // This one fires halfway through the clip with a text that must not count as the end; the
      // one at 0.5 s does.
      controller.FindClip("show")->AddEvent({0.25f, "SendAnimationEvent", "end"});
      controller.FindClip("show")->AddEvent({0.5f, "SendAnimationEvent", "show_end"});
      controller.AddState("dismiss", 0.5f, false);
      controller.FindClip("dismiss")->AddEvent({0.5f, "SendAnimationEvent", "dismiss_end"});
      animator->SetController(std::move(controller));
      // Added last, when the action component and the animator with its controller are already on
      // the object.
      go->AddComponent<WindowAnimAnimator>();
    });
    log.clear();
  }

  EventLog log;
  WindowManger* manager = nullptr;
  RecordingWindow* window = nullptr;
};

TEST_F(WindowAnimAnimatorTest, FinishesOnlyOnItsOwnEndEvent) {
  manager->ShowWindow("A");
  EXPECT_TRUE(window->GetComponent<engine::Animator>()->IsInState("show"));
  RunSeconds(0.35);  // "end" has fired
  EXPECT_THAT(log, ElementsAre("A beforeShow none", "A on"));
  // The total is now 0.65 s, beyond the show_end event at 0.5 s.
  RunSeconds(0.3);
  EXPECT_THAT(log, ElementsAre("A beforeShow none", "A on", "A afterShow none"));

  log.clear();
  window->Dismiss(nullptr);
  RunSeconds(0.3);
  EXPECT_THAT(log, ElementsAre("A beforeDismiss none"));
  RunSeconds(0.3);
  EXPECT_THAT(log, ElementsAre("A beforeDismiss none", "A off", "A afterDismiss none"));
}

TEST_F(WindowAnimAnimatorTest, ALaterAnimationIgnoresTheEarliersEndEvent) {
  auto* anim = window->GetComponent<WindowAnimAnimator>();
  auto* action = window->GetComponent<AnimationAction>();
  int shows = 0;
  int dismisses = 0;
  // The animation is driven directly instead of through the window, so no hook runs and the log
  // stays empty. No frame runs either, which leaves the hand-sent events as the sole source of
  // progress.
  anim->DoDismissAnim(window->canvasGroup(), [&dismisses] { ++dismisses; });
  action->SendAnimationEvent("end");
  action->SendAnimationEvent("show_end");
  EXPECT_EQ(dismisses, 0);

  anim->DoShowAnim(window->canvasGroup(), [&shows] { ++shows; });
  // Starting the show replaced the pending dismiss, so even the dismiss's own end text no longer
  // runs its action.
  action->SendAnimationEvent("dismiss_end");
  EXPECT_EQ(dismisses, 0);
  action->SendAnimationEvent("show_end");
  action->SendAnimationEvent("show_end");
  EXPECT_EQ(shows, 1);  // the end action runs once
  EXPECT_THAT(log, IsEmpty());
}

} // namespace
} // namespace framework_test
