/*
 * Checks how AnimationAction passes event strings on to the one callback held in its
 * OnAnimationEvent. Two tests call SendAnimationEvent directly; the third lets an Animator play a
 * clip whose events name the method to call. The listeners append to a local vector, so the tests
 * see the text, the number and the order of the deliveries.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/util/log.hpp"
#include "framework/invoke/animation_action.hpp"
#include "tests/support/engine_test.hpp"

namespace framework_test {
namespace {

using ::testing::ElementsAre;

using AnimationActionTest = engine::testing::EngineTest;

TEST_F(AnimationActionTest, PassesEventsToTheLatestListenerOnly) {
  AnimationAction* action = engine::GameObject::Create("animator")->AddComponent<AnimationAction>();
  action->SendAnimationEvent("ignored");  // no listener yet

  std::vector<std::string> heard;
  action->OnAnimationEvent = [&heard](const std::string& evt) { heard.push_back("first " + evt); };
  action->OnAnimationEvent = [&heard](const std::string& evt) { heard.push_back("second " + evt); };
  action->SendAnimationEvent("show end");
  EXPECT_THAT(heard, ElementsAre("second show end"));
}

TEST_F(AnimationActionTest, AListenerMayReplaceItselfWhileItRuns) {
  AnimationAction* action = engine::GameObject::Create("animator")->AddComponent<AnimationAction>();
  std::vector<std::string> heard;
  std::string owned = "captured state";
  // Assigning OnAnimationEvent inside the call replaces the callable that is running. The
  // push_back after it reads owned, so the running closure must outlive the replacement; were it
  // destroyed by the assignment, that read would hit freed state.
  action->OnAnimationEvent = [action, &heard, owned](const std::string& evt) {
    action->OnAnimationEvent = [&heard](const std::string& next) { heard.push_back("next " + next); };
    heard.push_back(owned + " " + evt);  // still reads its own captures
  };
  action->SendAnimationEvent("a");
  action->SendAnimationEvent("b");
  EXPECT_THAT(heard, ElementsAre("captured state a", "next b"));
}

TEST_F(AnimationActionTest, TakesTheAnimatorsSendAnimationEventsOnly) {
  engine::GameObject* popup = engine::GameObject::Create("popup");
  auto* action = popup->AddComponent<AnimationAction>();
  auto* animator = popup->AddComponent<engine::Animator>();
  engine::AnimatorController controller;
  controller.AddState("hide", 0.5f, false);
  controller.FindClip("hide")->AddEvent({0.25f, "SomethingElse", "ignored"});
  // Set exactly at the state's length of 0.5, so an event on the last instant must still fire, and
  // just once in the 60 frames that run past it.
  controller.FindClip("hide")->AddEvent({0.5f, "SendAnimationEvent", "end"});
  animator->SetController(std::move(controller));
  std::vector<std::string> heard;
  action->OnAnimationEvent = [&heard](const std::string& evt) { heard.push_back(evt); };

  engine::Log::SetStderrEnabled(false);
  engine::Log::Capture capture;
  RunFrames(60);
  EXPECT_THAT(heard, ElementsAre("end"));
  EXPECT_EQ(capture.Count(engine::Log::Level::Warning, "SomethingElse"), 1);  // not taken
  EXPECT_EQ(capture.Count(engine::Log::Level::Warning, "SendAnimationEvent"), 0);
}

} // namespace
} // namespace framework_test
