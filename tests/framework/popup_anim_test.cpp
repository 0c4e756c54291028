/*
 * Plays popup show and dismiss animations on a clock that moves only when a test runs frames, and
 * checks scale, alpha, position, interactability and sounds along the way. The first fixture
 * starts the animation functions directly on one popup's group and panel, and counts end actions,
 * so both a missing end and a doubled one show up. The simple-scale test instead sends two popups
 * through a woken manager and compares them after every frame. The animator tests keep the same
 * end counter but wait for clip events, which reach the listener through AnimationAction.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/ui/canvas_group.hpp"
#include "framework/invoke/animation_action.hpp"
#include "framework/popups/popup_anim_animator.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/popup_anim_simple_scale.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/ui/ui_sound.hpp"
#include "tests/framework/popup_test_fixture.hpp"

namespace popup_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One popup's group and panel (400 high), a count of its end action and the sounds played.
class PopupAnimTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    pop = AddPop("pop");
    // Registration by a manager would call Init; most tests here wake none, so it is called by
    // hand before the group and panel are read.
    pop->Init();
    group = pop->canvasGroup.Get();
    wrap = pop->wrap.Get();
    // Recording the name instead of playing it lets a test check on which frame the sound was
    // asked for.
    UISound::SetPlayer([this](const std::string& sound) { sounds.push_back(sound); });
  }

  // Counts instead of setting a flag, so an animation that ends twice gives 2.
  std::function<void()> End() {
    return [this] { ++ends; };
  }

  // Runs frames until the end action ran; the frame number, or -1 within the limit.
  int FramesToEnd(int limit = 60) {
    // Frames are counted from this call, not from the animation's start: after RunFrames(6), a
    // result of 9 means 15 frames in all. If the end action has already run, the result is 1.
    for (int frame = 1; frame <= limit; ++frame) {
      RunFrames(1);
      if (ends > 0) return frame;
    }
    return -1;
  }

  RecordingPop* pop = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::RectTransform* wrap = nullptr;
  int ends = 0;
  std::vector<std::string> sounds;
};

TEST_F(PopupAnimTest, BaseShowPopsInWithTheSoundAtTheBump) {
  // A popup's first show starts from the scene's interactable group: no press until it ends.
  ASSERT_TRUE(group->interactable());
  PopupAnimManager::BaseShowAnim(group, wrap, End());
  EXPECT_FALSE(group->interactable());
  EXPECT_FLOAT_EQ(group->alpha(), 0.2f);
  EXPECT_FLOAT_EQ(wrap->localScale().x, 0.5f);
  // Five frames are 0.083 s, just short of the bump; the sixth reaches it.
  RunFrames(5);
  EXPECT_THAT(sounds, IsEmpty());
  RunFrames(1);  // 0.1 s
  EXPECT_THAT(sounds, ElementsAre("pop_appear"));
  // The panel overshoots to 1.05 at the bump and settles back to 1 by the end.
  EXPECT_NEAR(wrap->localScale().x, 1.05f, 1e-4f);
  EXPECT_FALSE(group->interactable());
  EXPECT_EQ(FramesToEnd(), 9);  // 0.25 s in all
  EXPECT_THAT(sounds, ElementsAre("pop_appear"));
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(wrap->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(wrap->localScale().z, 1.0f);
  EXPECT_TRUE(group->interactable());
}

TEST_F(PopupAnimTest, BaseShowWithoutSoundKeepsItsTiming) {
  // With no player set, the sound step must neither fail nor shift the end: 15 frames are the same
  // 0.25 s.
  UISound::SetPlayer(nullptr);
  PopupAnimManager::BaseShowAnim(group, wrap, End());
  EXPECT_EQ(FramesToEnd(), 15);
}

TEST_F(PopupAnimTest, NoShowEndsBeforeItReturns) {
  // Starting fully hidden means the checks pass only if the call itself writes alpha,
  // interactability and scale.
  group->SetAlpha(0.0f);
  group->SetInteractable(false);
  wrap->SetLocalScale({0.0f, 0.0f, 0.0f});
  PopupAnimManager::NoShowAnim(group, wrap, End());
  // No frame has run yet, so the end action ran inside the call.
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_TRUE(group->interactable());
  EXPECT_FLOAT_EQ(wrap->localScale().y, 1.0f);
}

TEST_F(PopupAnimTest, NoDismissFadesOutQuickly) {
  PopupAnimManager::NoDismissAnim(group, wrap, End());
  EXPECT_FALSE(group->interactable());
  // 0.06 s is 3.6 frames, so the fourth is the first one past the end.
  EXPECT_EQ(FramesToEnd(), 4);  // 0.06 s
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(wrap->localScale().x, 0.0f);
  RunFrames(30);
  EXPECT_EQ(ends, 1);
}

TEST_F(PopupAnimTest, BannerShowSlidesDownFromHalfItsHeight) {
  ASSERT_TRUE(group->interactable());
  // Both NoDismissAnim and BannerDismissAnim leave the panel at scale 0, so a show has to restore
  // it or the banner would slide in unseen.
  wrap->SetLocalScale({0.0f, 0.0f, 0.0f});
  PopupAnimManager::BannerShowAnim(group, wrap, End());
  EXPECT_FALSE(group->interactable());
  EXPECT_FLOAT_EQ(wrap->anchoredPosition().y, 200.0f);
  EXPECT_FLOAT_EQ(wrap->localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  RunFrames(12);  // 0.2 s: faded in, still sliding
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  EXPECT_GT(wrap->anchoredPosition().y, 0.0f);
  EXPECT_FALSE(group->interactable());
  EXPECT_EQ(FramesToEnd(), 6);  // 0.3 s in all
  EXPECT_FLOAT_EQ(wrap->anchoredPosition().y, 0.0f);
  EXPECT_TRUE(group->interactable());
}

TEST_F(PopupAnimTest, BannerDismissEndsHiddenThoughItsFadeStopsAtAFifth) {
  // An off-centre start shows that x is reset at once, while y still ends at half the panel's
  // height.
  wrap->SetAnchoredPosition({30.0f, -50.0f});
  PopupAnimManager::BannerDismissAnim(group, wrap, End());
  EXPECT_FALSE(group->interactable());
  EXPECT_FLOAT_EQ(wrap->anchoredPosition().x, 0.0f);
  RunFrames(12);  // the fade waits 0.2 s
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  // Now at 0.25 s, inside the fade, so alpha lies strictly between its two ends.
  RunFrames(3);
  EXPECT_LT(group->alpha(), 1.0f);
  EXPECT_GT(group->alpha(), 0.2f);
  EXPECT_EQ(FramesToEnd(), 3);  // 0.3 s in all
  EXPECT_FLOAT_EQ(wrap->anchoredPosition().y, 200.0f);
  // The fade only goes down to 0.2; the last step at the end sets 0.
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(wrap->localScale().x, 0.0f);
  // Half a second more would expose a leftover tween writing alpha back or ending again.
  RunFrames(30);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

// The component gives the frames of the popup base's own default, step by step.
TEST_F(PopupAnimTest, SimpleScaleMatchesTheDefaultPopFrameByFrame) {
  RecordingPop* byDefault = AddPop("by default");
  RecordingPop* byComponent = AddPop("by component");
  // Added before Wake, so that registration finds it; the two popupAnim checks below confirm which
  // popup uses a component.
  byComponent->gameObject()->AddComponent<PopupAnimSimpleScale>();
  PopupManager* manager = Wake();
  EXPECT_TRUE(byDefault->popupAnim.empty());
  EXPECT_FALSE(byComponent->popupAnim.empty());

  auto compare = [&](int frames) {
    for (int frame = 1; frame <= frames; ++frame) {
      RunFrames(1);
      // Puts the frame number, counted from this compare call, into any failure message.
      SCOPED_TRACE(frame);
      EXPECT_FLOAT_EQ(ScaleOf(byComponent), ScaleOf(byDefault));
      EXPECT_FLOAT_EQ(AlphaOf(byComponent), AlphaOf(byDefault));
      EXPECT_EQ(byComponent->gameObject()->activeSelf(), byDefault->gameObject()->activeSelf());
    }
  };
  for (const char* name : {"by default", "by component"}) manager->ShowPop(name);
  // The pop-in takes 12 frames, so 14 also cover the settled state.
  compare(14);
  for (const char* name : {"by default", "by component"}) manager->DismissPop(name);
  // 0.2444 s is 14.7 frames: after 14 both popups are still active, and the next frame turns them
  // off.
  compare(14);
  EXPECT_TRUE(byComponent->gameObject()->activeSelf());
  compare(1);  // 0.2444 s: off, with the panel back at 1 and the group at 0.4
  EXPECT_FALSE(byComponent->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(ScaleOf(byComponent), 1.0f);
  EXPECT_FLOAT_EQ(AlphaOf(byComponent), 0.4f);
  EXPECT_EQ(std::count(trace->begin(), trace->end(), "by component afterDismiss none"), 1);
}

// A popup object with an animator whose "show" and "dismiss" clips (0.5 s) send the given
// event strings at their ends.
class PopupAnimAnimatorTest : public PopupAnimTest {
 protected:
  // The animator component goes on last, because its references to the other two components are
  // checked straight after Build.
  PopupAnimAnimator* Build(const std::string& showEvent, const std::string& dismissEvent) {
    engine::GameObject* object = engine::GameObject::CreateUI("animated");
    action = object->AddComponent<AnimationAction>();
    auto* animator = object->AddComponent<engine::Animator>();
    engine::AnimatorController controller;
    controller.AddState("idle", 1.0f, true);
    controller.AddState("show", 0.5f, false);
    controller.AddState("dismiss", 0.5f, false);
    // The event sits at 0.5 s, the clip's full length, and names the method that the tests also
    // call directly on AnimationAction.
    controller.FindClip("show")->AddEvent({0.5f, "SendAnimationEvent", showEvent});
    controller.FindClip("dismiss")->AddEvent({0.5f, "SendAnimationEvent", dismissEvent});
    animator->SetController(std::move(controller));
    player = animator;
    return object->AddComponent<PopupAnimAnimator>();
  }

  // Both pointers stay null until Build has run.
  AnimationAction* action = nullptr;
  engine::Animator* player = nullptr;
};

TEST_F(PopupAnimAnimatorTest, ShowEndsOnTheEventEndOnly) {
  PopupAnimAnimator* anim = Build("show_end", "end");
  EXPECT_EQ(anim->animator.Get(), player);
  EXPECT_EQ(anim->animationAction.Get(), action);
  anim->DoShowAnim(nullptr, nullptr, End());
  EXPECT_TRUE(player->IsInState("show"));
  // Twice the clip's length, so its event has certainly been sent by now.
  RunFrames(60);
  EXPECT_EQ(ends, 0);  // "show_end" is not the popup's event

  anim->DoDismissAnim(nullptr, nullptr, End());
  EXPECT_TRUE(player->IsInState("dismiss"));
  // 29 frames are 0.483 s, one frame short of the event.
  RunFrames(29);
  EXPECT_EQ(ends, 0);
  RunFrames(1);  // 0.5 s
  // Exactly 1 also shows that the show's listener, which never got its event, did not run along
  // with the dismiss's.
  EXPECT_EQ(ends, 1);
  action->SendAnimationEvent("end");  // a second "end" from the clip
  EXPECT_EQ(ends, 1);
}

TEST_F(PopupAnimAnimatorTest, ALaterCallReplacesTheListener) {
  PopupAnimAnimator* anim = Build("end", "end");
  int shows = 0;
  anim->DoShowAnim(nullptr, nullptr, [&shows] { ++shows; });
  anim->DoDismissAnim(nullptr, nullptr, End());
  // Sent by hand with no frames run, so only the order of the two calls decides who hears it.
  action->SendAnimationEvent("end");
  EXPECT_EQ(shows, 0);
  EXPECT_EQ(ends, 1);
}

} // namespace
} // namespace popup_test
