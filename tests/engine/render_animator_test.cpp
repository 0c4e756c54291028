/*
 * Drives animators by frames or by hand and checks their state, their time and the events they
 * send. The fixture puts a Listener and an Animator on one object; most tests take
 * PopupController, add events to its clips and then hand it to the animator. RunFrames moves the
 * clock by 1/60 s a frame, while Advance moves one animator within the current frame. Listener
 * entries carry the frame number, so an expected stamp depends on all the frames the test has run
 * before.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/loop/frame_loop.hpp"
#include "engine/render/animation_event_receiver.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/time/time.hpp"
#include "engine/util/log.hpp"
#include "tests/support/engine_test.hpp"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes each event it takes as "function:parameter@frame", then runs `then`.
class Listener : public Component, public AnimationEventReceiver {
 public:
  std::vector<std::string> heard;
  std::string takes;  // the one function it handles; empty: all of them
  // Lets a test act from inside an event, for instance play another state, throw or destroy the
  // object.
  std::function<void(std::string_view)> then;

  bool OnAnimationEvent(std::string_view functionName, const std::string& stringParameter) override {
    // False tells the animator that this receiver did not take the event; an event that nobody
    // takes leads to a warning.
    if (!takes.empty() && functionName != takes) return false;
    heard.push_back(std::string(functionName) + (stringParameter.empty() ? "" : ":" + stringParameter) + "@" +
                    std::to_string(Time::frameCount()));
    // Runs after the entry is written, so the event is on record even if this throws.
    if (then) then(functionName);
    return true;
  }
};

// idle loops (1 s); show (0.5 s) goes on to idle; hide (0.5 s) stays at its end.
AnimatorController PopupController() {
  AnimatorController controller;
  controller.AddState("idle", 1.0f, true);
  // AddState returns the new state, which is how the follow-up state is set here.
  controller.AddState("show", 0.5f, false).nextState = "idle";
  controller.AddState("hide", 0.5f, false);
  controller.AddTransition("idle", "close", "hide");
  // An empty source state makes the transition available from whichever state is current.
  controller.AddTransition("", "reset", "idle");
  return controller;
}

void AddEvents(AnimatorController& controller, const std::string& clip, const std::vector<AnimationEvent>& events) {
  // The clip must exist: the result of FindClip is used unchecked. Clips carry the names of their
  // states.
  for (const AnimationEvent& event : events) controller.FindClip(clip)->AddEvent(event);
}

class AnimatorTest : public EngineTest {
 protected:
  GameObject* object = nullptr;
  Listener* listener = nullptr;
  Animator* animator = nullptr;

  void SetUp() override {
    EngineTest::SetUp();
    // Keeps the warnings and errors that some tests provoke out of the test output.
    Log::SetStderrEnabled(false);
    object = GameObject::Create("popup");
    listener = object->AddComponent<Listener>();
    animator = object->AddComponent<Animator>();
  }

  // Time in units of the state's length. The whole part counts finished passes, so it can exceed
  // 1.
  float normalizedTime() const { return animator->GetCurrentAnimatorStateInfo().normalizedTime; }
};

TEST_F(AnimatorTest, AOneShotRunsToItsEndFiresEachEventOnceAndStaysThere) {
  AnimatorController controller = PopupController();
  // The second event sits exactly at the end of the 0.5 s clip and must still fire.
  AddEvents(controller, "hide", {{0.25f, "Half", ""}, {0.5f, "SendAnimationEvent", "end"}});
  animator->SetController(std::move(controller));
  animator->Play("hide");

  AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(info.IsName("hide"));
  EXPECT_TRUE(info.IsName("Base Layer.hide"));
  EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.hide"));
  EXPECT_FLOAT_EQ(info.length, 0.5f);
  EXPECT_FALSE(info.loop);

  // 14 frames are about 0.233 s, just short of the first event at 0.25 s.
  RunFrames(14);
  EXPECT_THAT(listener->heard, IsEmpty());
  RunFrames(1);  // 15 frames at 60 a second: 0.25 s
  EXPECT_THAT(listener->heard, ElementsAre("Half@15"));
  EXPECT_TRUE(animator->IsPlaying());
  RunFrames(15);
  EXPECT_THAT(listener->heard, ElementsAre("Half@15", "SendAnimationEvent:end@30"));
  EXPECT_FALSE(animator->IsPlaying());
  RunFrames(60);
  EXPECT_THAT(listener->heard, ElementsAre("Half@15", "SendAnimationEvent:end@30"));
  EXPECT_TRUE(animator->IsInState("hide"));
  // 14 + 1 + 15 + 60 = 90 frames are 1.5 s, three times the length of 0.5 s.
  EXPECT_NEAR(normalizedTime(), 3.0f, 1e-3f);  // keeps counting past its end

  // From further on: what lies before the start point does not fire.
  listener->heard.clear();
  // The start is a share of the length: 0.6 * 0.5 = 0.3 s, past the event at 0.25 s. The end is
  // 0.2 s away, which is 12 frames, so it fires at 90 + 12 = 102.
  animator->Play("hide", 0, 0.6f);
  RunFrames(12);
  EXPECT_THAT(listener->heard, ElementsAre("SendAnimationEvent:end@102"));
}

TEST_F(AnimatorTest, ALoopFiresEachEventOncePerPassInTimeOrder) {
  AnimatorController controller = PopupController();
  // Added out of order on purpose; they must fire by time.
  AddEvents(controller, "idle", {{1.0f, "End", ""}, {0.5f, "Middle", ""}, {0.0f, "Begin", ""}});
  animator->SetController(std::move(controller));  // idle is the default state

  RunFrames(130);
  // An event at time 0 fires with the first frame. At frame 60 one pass ends and the next begins,
  // so both events carry that stamp, End before Begin.
  EXPECT_THAT(listener->heard, ElementsAre("Begin@1", "Middle@30", "End@60", "Begin@60", "Middle@90", "End@120",
                                           "Begin@120"));
  EXPECT_NEAR(normalizedTime(), 130.0f / 60.0f, 1e-3f);
  EXPECT_TRUE(animator->IsPlaying());

  // One long frame (a hitch) crosses several passes and fires every one of them.
  listener->heard.clear();
  animator->Play("idle");
  // From 0 to 2.75 s: two full passes of three events, then Begin at 2.0 and Middle at 2.5. End at
  // 3.0 is not reached. The stamps stay at 130 because Advance does not count a frame.
  animator->Advance(2.75f);
  EXPECT_THAT(listener->heard, ElementsAre("Begin@130", "Middle@130", "End@130", "Begin@130", "Middle@130", "End@130",
                                           "Begin@130", "Middle@130"));
}

TEST_F(AnimatorTest, AnEventAddedTwiceFiresOnceOnEveryAnimatorSharingTheClip) {
  auto shared = std::make_shared<AnimatorController>(PopupController());
  GameObject* other = GameObject::Create("other popup");
  auto* otherListener = other->AddComponent<Listener>();
  auto* otherAnimator = other->AddComponent<Animator>();
  // Both animators get the same controller object, so an event added through one is seen by the
  // other.
  animator->SetController(shared);
  otherAnimator->SetController(shared);

  // What a class does the first time any of its objects wakes up, done twice over.
  EXPECT_TRUE(animator->AddEvent("idle", 0.5f, "Middle", "x"));
  EXPECT_FALSE(animator->AddEvent("idle", 0.5f, "Middle", "x"));
  // Clip, time and function decide whether an event is already there. A different parameter does
  // not make it new, and the first one, x, is kept.
  EXPECT_FALSE(otherAnimator->AddEvent("idle", 0.5f, "Middle", "y"));
  EXPECT_TRUE(otherAnimator->AddEvent("idle", 0.75f, "Middle", "late"));  // another time is another event
  EXPECT_FALSE(animator->AddEvent("no such clip", 0.5f, "Middle"));

  // 50 frames pass 0.5 s at frame 30 and 0.75 s at frame 45 but stay within the first loop.
  RunFrames(50);
  EXPECT_THAT(listener->heard, ElementsAre("Middle:x@30", "Middle:late@45"));
  EXPECT_THAT(otherListener->heard, ElementsAre("Middle:x@30", "Middle:late@45"));

  // A controller given by value is the animator's own.
  Animator* own = GameObject::Create("own")->AddComponent<Animator>();
  own->SetController(PopupController());
  own->AddEvent("idle", 0.1f, "Own");
  // The shared clip holds the events x and late; the one added to the animator with its own
  // controller must not show up in it.
  EXPECT_EQ(shared->FindClip("idle")->events.size(), 2u);
}

TEST_F(AnimatorTest, TriggersLeadFromStateToStateAndWaitUntilOneMatches) {
  animator->SetController(PopupController());
  ASSERT_TRUE(animator->IsInState("idle"));

  animator->SetTrigger("close");
  // A trigger takes effect in the next frame, not in the call that sets it.
  RunFrames(1);
  EXPECT_TRUE(animator->IsInState("hide"));

  animator->SetTrigger("close");  // nothing leaves hide on close: it waits
  RunFrames(5);
  EXPECT_TRUE(animator->IsInState("hide"));
  animator->SetTrigger("reset");  // from any state
  // The waiting close would match idle as well, yet one frame takes a single transition, so idle
  // can be observed here.
  RunFrames(1);
  EXPECT_TRUE(animator->IsInState("idle"));
  RunFrames(1);  // now the waiting close matches, and is used up
  EXPECT_TRUE(animator->IsInState("hide"));
  animator->SetTrigger("reset");
  // The second frame shows that no close is left over; one would have led back to hide.
  RunFrames(2);
  EXPECT_TRUE(animator->IsInState("idle"));

  animator->SetTrigger("close");
  // Withdraws the trigger before a frame could use it.
  animator->ResetTrigger("close");
  RunFrames(2);
  EXPECT_TRUE(animator->IsInState("idle"));
}

TEST_F(AnimatorTest, AOneShotEndsIntoItsNextStateInTheSameFrame) {
  AnimatorController controller = PopupController();
  AddEvents(controller, "show", {{0.5f, "Shown", ""}});
  AddEvents(controller, "idle", {{0.0f, "Idle", ""}});
  animator->SetController(std::move(controller));
  animator->Play("show");

  // 29 frames are about 0.483 s, so show has not reached its end.
  RunFrames(29);
  EXPECT_TRUE(animator->IsInState("show"));
  RunFrames(1);
  EXPECT_TRUE(animator->IsInState("idle"));
  // Both stamps are 30: the end event of the old state comes first, then the event at time 0 of
  // the new one, with no frame between them.
  EXPECT_THAT(listener->heard, ElementsAre("Shown@30", "Idle@30"));
  EXPECT_GE(normalizedTime(), 0.0f);
  // Whatever time is left after the end goes on in idle, which is less than one frame of its 1 s
  // loop.
  EXPECT_LT(normalizedTime(), 1.0f / 60.0f);
}

TEST_F(AnimatorTest, AClipWithASpriteShowsItWheneverItsStateIsEntered) {
  auto* renderer = object->AddComponent<SpriteRenderer>();
  renderer->SetSprite("own");
  AnimatorController controller = PopupController();
  controller.FindClip("show")->sprite = "open";
  controller.FindClip("hide")->sprite = "closed";
  animator->SetController(std::move(controller));
  EXPECT_EQ(renderer->sprite(), "own") << "the default state's clip names no sprite";

  animator->Play("show");
  // The sprite changes within Play itself, before a frame has run.
  EXPECT_EQ(renderer->sprite(), "open");
  RunFrames(30);  // show ends into idle, which keeps what is shown
  EXPECT_TRUE(animator->IsInState("idle"));
  EXPECT_EQ(renderer->sprite(), "open");
  animator->SetTrigger("close");
  RunFrames(1);
  EXPECT_EQ(renderer->sprite(), "closed");
}

TEST_F(AnimatorTest, InactiveAnimatorsStandStillAndStartOverWhenActiveAgain) {
  AnimatorController controller = PopupController();
  AddEvents(controller, "hide", {{0.25f, "Half", ""}});
  animator->SetController(std::move(controller));

  object->SetActive(false);
  animator->Play("hide");  // played while inactive: starts when active
  RunFrames(60);
  // Advancing by hand moves an inactive animator no more than the frames do.
  animator->Advance(1.0f);
  EXPECT_THAT(listener->heard, IsEmpty());
  EXPECT_TRUE(animator->IsInState("hide"));
  EXPECT_FLOAT_EQ(normalizedTime(), 0.0f);

  object->SetActive(true);
  RunFrames(15);
  // The 60 frames spent inactive count for the stamp but not for the state: 60 + 15 = 75, with the
  // event at 0.25 s.
  EXPECT_THAT(listener->heard, ElementsAre("Half@75"));

  // Going inactive puts the default state back, so a pooled object plays from the start.
  object->SetActive(false);
  EXPECT_TRUE(animator->IsInState("idle"));
  EXPECT_FLOAT_EQ(normalizedTime(), 0.0f);

  // Unless told to keep its state: then it only pauses.
  object->SetActive(true);
  animator->Play("hide");
  // Set before the object goes inactive, since that is the moment when the state would be put
  // back.
  animator->SetKeepAnimatorStateOnDisable(true);
  RunFrames(6);
  object->SetActive(false);
  RunFrames(30);
  object->SetActive(true);
  EXPECT_TRUE(animator->IsInState("hide"));
  // 6 of the 30 frames that hide lasts give 0.2; the 30 inactive frames add nothing.
  EXPECT_NEAR(normalizedTime(), 6.0f / 30.0f, 1e-4f);

  // A disabled animator component stands still as well.
  animator->SetEnabled(false);
  RunFrames(30);
  EXPECT_NEAR(normalizedTime(), 6.0f / 30.0f, 1e-4f);
}

TEST_F(AnimatorTest, EventsGoToEveryReceiverAndOneNobodyTakesWarnsOnce) {
  AnimatorController controller = PopupController();
  AddEvents(controller, "hide", {{0.1f, "A", ""}, {0.2f, "Boom", ""}, {0.3f, "Nobody", ""}, {0.4f, "B", ""}});
  animator->SetController(std::move(controller));
  // Each listener here takes one function and refuses the others, so B can reach the second one
  // only if a refusal lets the event go on.
  listener->takes = "A";
  auto* second = object->AddComponent<Listener>();
  second->takes = "B";
  auto* thrower = object->AddComponent<Listener>();
  thrower->takes = "Boom";
  // An exception from a handler is logged as an error and must not keep later events from firing.
  thrower->then = [](std::string_view) { throw std::runtime_error("handler failed"); };

  Log::Capture capture;
  animator->Play("hide");
  RunFrames(30);
  EXPECT_THAT(listener->heard, ElementsAre("A@6"));
  EXPECT_THAT(second->heard, ElementsAre("B@24"));  // after the throw, the pass went on
  EXPECT_EQ(capture.Count(Log::Level::Error, "handler failed"), 1);
  // The total is one as well, so events that found a taker cause no warning, not even the one
  // whose handler threw.
  EXPECT_EQ(capture.Count(Log::Level::Warning), 1);
  EXPECT_EQ(capture.Count(Log::Level::Warning, "Nobody"), 1);
}

TEST_F(AnimatorTest, AHandlerThatPlaysOrDestroysEndsThePassOfItsAnimatorOnly) {
  AnimatorController controller = PopupController();
  AddEvents(controller, "idle", {{0.2f, "First", ""}, {0.4f, "Second", ""}});
  AddEvents(controller, "hide", {{0.0f, "Hiding", ""}});
  // Passed as a copy, because two more animators are given the same controller further down.
  animator->SetController(controller);
  listener->then = [this](std::string_view fn) {
    if (fn == "First") animator->Play("hide");
  };
  // One second would pass both events of idle, but the handler plays hide at the first. The old
  // state's second event is dropped, and the new state's event waits for the next pass.
  animator->Advance(1.0f);
  EXPECT_THAT(listener->heard, ElementsAre("First@0"));
  EXPECT_TRUE(animator->IsInState("hide"));
  RunFrames(1);  // the played state begins with the next pass
  EXPECT_THAT(listener->heard, ElementsAre("First@0", "Hiding@1"));

  // A frame of half a second passes both events of the two animators below.
  GameObject* doomed = GameObject::Create("doomed");
  auto* doomedListener = doomed->AddComponent<Listener>();
  doomed->AddComponent<Animator>()->SetController(controller);
  std::vector<std::string> doomedHeard;  // the listener is freed with its object
  doomedListener->then = [doomed, doomedListener, &doomedHeard](std::string_view) {
    // Copied before the object is destroyed, as the check after the frame can no longer read the
    // listener.
    doomedHeard = doomedListener->heard;
    Object::Destroy(doomed);
  };
  GameObject* bystander = GameObject::Create("bystander");
  auto* bystanderListener = bystander->AddComponent<Listener>();
  bystander->AddComponent<Animator>()->SetController(controller);

  // Both animators are in idle and run in this one frame. The first is cut short by its own
  // destruction, the other must still get both events.
  FrameLoop::Step(0.5);
  EXPECT_THAT(doomedHeard, ElementsAre("First@2"));
  EXPECT_THAT(bystanderListener->heard, ElementsAre("First@2", "Second@2"));
}

TEST_F(AnimatorTest, StateTimeFollowsTheSpeedsAndTheChosenClock) {
  struct Case {
    std::string name;
    float animatorSpeed;
    float stateSpeed;
    AnimatorUpdateMode mode;
    float timeScale;
    float expected;  // normalized time after 30 frames of a 1 s loop
  };
  // The expected value is 0.5 s times both speeds and the time scale: slow motion gives 0.5 * 0.5
  // = 0.25. The unscaled clock leaves the time scale out. A full loop reads 1, not 0.
  const std::vector<Case> cases = {
      {"plain", 1.0f, 1.0f, AnimatorUpdateMode::Normal, 1.0f, 0.5f},
      {"animator twice as fast", 2.0f, 1.0f, AnimatorUpdateMode::Normal, 1.0f, 1.0f},
      {"state at half speed", 1.0f, 0.5f, AnimatorUpdateMode::Normal, 1.0f, 0.25f},
      {"slow motion", 1.0f, 1.0f, AnimatorUpdateMode::Normal, 0.5f, 0.25f},
      {"frozen game", 1.0f, 1.0f, AnimatorUpdateMode::Normal, 0.0f, 0.0f},
      {"popup over a frozen game", 1.0f, 1.0f, AnimatorUpdateMode::UnscaledTime, 0.0f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimatorController controller = PopupController();
    // The first state added is idle, which is also the one the animator starts in.
    controller.layers[0].states[0].speed = c.stateSpeed;
    auto* subject = GameObject::Create(c.name)->AddComponent<Animator>();
    subject->SetController(std::move(controller));
    subject->SetSpeed(c.animatorSpeed);
    subject->SetUpdateMode(c.mode);
    // The time scale is global, so each case sets it and none inherits the value of the case
    // before.
    Time::SetTimeScale(c.timeScale);
    RunFrames(30);
    EXPECT_NEAR(subject->GetCurrentAnimatorStateInfo().normalizedTime, c.expected, 1e-4f);
    Object::Destroy(subject->gameObject());
  }
}

TEST_F(AnimatorTest, ClipsAndStatesAreFoundByNameOrReportedMissing) {
  animator->SetController(PopupController());
  EXPECT_FLOAT_EQ(animator->GetClipLength("show"), 0.5f);
  ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
  EXPECT_EQ(animator->runtimeAnimatorController()->animationClips.size(), 3u);

  Log::Capture capture;
  EXPECT_FLOAT_EQ(animator->GetClipLength("missing"), 0.0f);
  animator->Play("missing");
  // The state exists but the layer does not, so the warning names the layer and nothing is played.
  animator->Play("show", 3);
  EXPECT_TRUE(animator->IsInState("idle"));
  // One warning from the length, which falls back to 0, and one from Play, which leaves idle
  // running.
  EXPECT_EQ(capture.Count(Log::Level::Warning, "missing"), 2);
  EXPECT_EQ(capture.Count(Log::Level::Warning, "layer 3"), 1);

  Animator* empty = GameObject::Create("no controller")->AddComponent<Animator>();
  // Without a controller, playing and running a frame have no effect, and the state info comes
  // back with an empty name.
  empty->Play("show");
  RunFrames(1);
  EXPECT_FALSE(empty->IsPlaying());
  EXPECT_EQ(empty->GetCurrentAnimatorStateInfo().name, "");
}

} // namespace
} // namespace engine::testing
