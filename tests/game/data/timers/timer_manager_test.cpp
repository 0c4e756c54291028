/*
 * Checks countdowns that run while a display is registered and work out the time left from saved
 * stamps. InvokeTimer on the manager adds a display to the timer with a given key, StopTimer
 * removes it, and the timer reports back through the two callbacks that TimeDisplay records.
 * RunFrames and RunSeconds move frames and wall clock together, while PassSeconds moves the wall
 * clock alone, as when the game is closed or paused. Restart drops objects and statics but rereads
 * the store, so the manager is built again on its next use.
 */
#include "game/data/timers/timer_manager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/util/log.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/timers/copter_infinity_timer.hpp"
#include "game/data/timers/free_coin_wait_timer.hpp"
#include "game/data/timers/next_day_timer.hpp"
#include "game/data/timers/pixie_infinity_timer.hpp"
#include "game/data/timers/thunder_infinity_timer.hpp"
#include "tests/game/data/timers/countdown_fixture.hpp"

namespace {

using Test_Version::_ApplicationModel;
using Test_Version::_BaseTimer;
using Test_Version::_GameConstants;
using Test_Version::_ITimeDisplay;
using Test_Version::_TimerManager;
using Test_Version::PropType;

// A key serves both as the name of the timer's game object and as the name the manager finds it
// by.
const std::string kPixie = _GameConstants::PIXIE_PROP_TIMER_KEY;
const std::string kThunder = _GameConstants::THUNDER_PROP_TIMER_KEY;
const std::string kCopter = _GameConstants::COPTER_PROP_TIMER_KEY;
const std::string kFreeCoin = _GameConstants::FREE_COIN_WAIT_TIMER_KEY;

class TimeDisplay : public _ITimeDisplay {
 public:
  void DisplaySurplusTime(double surplusTime) override { times.push_back(surplusTime); }
  void CompleteTiming() override {
    // Counted before the handler runs, so a completion nested inside the handler would show up as
    // a second one.
    ++completed;
    if (onComplete) onComplete();
  }

  std::vector<double> times;
  int completed = 0;
  // Lets a test call back into the manager while the timer is still telling its displays; left
  // empty, the display just records.
  std::function<void()> onComplete;
};

class TimersTest : public CountdownTest {
 protected:
  // The manager as the main scene places it: one child per key, listed before it wakes.
  _TimerManager* Manager() {
    // The live manager is reused within a run. After Restart there is none, and the next call
    // builds a new one.
    if (_TimerManager* m = _TimerManager::Instance()) return m;
    engine::GameObject* root = engine::GameObject::Create("timer manager");
    // The root stays inactive while the list is filled, because the manager reads its timers when
    // it wakes. Activated earlier, it would wake to an empty list.
    root->SetActive(false);
    auto* manager = root->AddComponent<_TimerManager>();
    auto child = [root](const std::string& key) { return engine::GameObject::Create(key, root->transform()); };
    manager->timers = {
        child(kPixie)->AddComponent<Test_Version::_PixieInfinityTimer>(),
        child(kThunder)->AddComponent<Test_Version::_ThunderInfinityTimer>(),
        child(kCopter)->AddComponent<Test_Version::_CopterInfinityTimer>(),
        child(kFreeCoin)->AddComponent<Test_Version::_FreeCoinWaitTimer>(),
    };
    root->SetActive(true);
    return manager;
  }
  bool Running(const std::string& key) { return Manager()->Timer(key)->isTiming(); }
};

TEST_F(TimersTest, DisplayGetsTheTimeLeftRoundedUpAndThrottled) {
  _ApplicationModel::setPropInfinityTime(PropType::Pixie, 90);
  TimeDisplay display;
  Manager()->InvokeTimer(kPixie, &display);
  EXPECT_EQ(display.times, std::vector<double>{90});  // 89.98 s left after the first frame's share
  // Eleven frames are 0.183 seconds and bring no new value; thirteen are 0.217 seconds and bring
  // the second, so updates come roughly every fifth of a second.
  RunFrames(11);
  EXPECT_EQ(display.times.size(), 1u);
  RunFrames(2);
  EXPECT_EQ(display.times.size(), 2u);
  RunSeconds(10);
  // About 10.2 seconds have gone by, leaving 79.8, which is rounded up to 80.
  EXPECT_EQ(display.times.back(), 80);
  for (double t : display.times) EXPECT_EQ(t, std::floor(t));
}

TEST_F(TimersTest, CompletionTellsEachDisplayOnceAndForgetsThem) {
  _ApplicationModel::setPropInfinityTime(PropType::Thunder, 2);
  TimeDisplay first;
  TimeDisplay second;
  Manager()->InvokeTimer(kThunder, &first);
  Manager()->InvokeTimer(kThunder, &second);
  Manager()->InvokeTimer(kThunder, &first);  // once only
  RunSeconds(3);
  EXPECT_EQ(first.completed, 1);
  EXPECT_EQ(second.completed, 1);
  EXPECT_FALSE(Running(kThunder));
  // A new period reaches them only once they register again.
  _ApplicationModel::setPropInfinityTime(PropType::Thunder, 60);
  // The new period is saved but nobody is registered, so a second passes with no countdown
  // running.
  RunSeconds(1);
  const std::size_t firstShown = first.times.size();
  const std::size_t secondShown = second.times.size();
  EXPECT_FALSE(Running(kThunder));
  Manager()->InvokeTimer(kThunder, &first);
  EXPECT_EQ(first.times.size(), firstShown + 1);
  // The time left comes from the stamp and not from the moment of registering: one of the 60
  // seconds has already gone.
  EXPECT_EQ(first.times.back(), 59);
  EXPECT_EQ(second.times.size(), secondShown);
}

// A countdown whose time is already up completes inside the registering call.
TEST_F(TimersTest, DueCountdownsCompleteDuringRegistration) {
  struct Case {
    std::string key;
    std::function<void()> arrange;
  };
  // The rows cover no saved period, a period that ended 5 seconds ago, a stamp equal to the
  // present and one 30 seconds past. Zero seconds left counts as due, just like a negative value.
  const std::vector<Case> cases = {
      {kPixie, [] {}},  // no unlimited period saved: the model answers -1
      {kCopter, [this] { _ApplicationModel::setPropInfinityTime(PropType::Copter, 5); PassSeconds(10); }},
      {kFreeCoin, [] { _ApplicationModel::SetFreeCoinWaitStamp(_ApplicationModel::CurrTimeStamp()); }},
      {kFreeCoin, [] { _ApplicationModel::SetFreeCoinWaitStamp(_ApplicationModel::CurrTimeStamp() - 30); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    Restart();
    c.arrange();
    TimeDisplay display;
    Manager()->InvokeTimer(c.key, &display);
    EXPECT_EQ(display.completed, 1);
    // A due countdown goes straight to completion, with no zero shown first.
    EXPECT_TRUE(display.times.empty());
    EXPECT_FALSE(Running(c.key));
    // Further frames must not repeat a completion already delivered in the call.
    RunFrames(2);
    EXPECT_EQ(display.completed, 1);
  }
}

TEST_F(TimersTest, LastDisplayLeavingStopsAndTheNextStartsFromTheStamp) {
  _ApplicationModel::SetFreeCoinWaitStamp(_ApplicationModel::CurrTimeStamp() + 1800);
  TimeDisplay first;
  TimeDisplay second;
  Manager()->InvokeTimer(kFreeCoin, &first);
  Manager()->InvokeTimer(kFreeCoin, &second);
  Manager()->StopTimer(kFreeCoin, &first);
  Manager()->StopTimer(kFreeCoin, &first);  // no longer registered: nothing
  // The first display has left, but the countdown runs on for the second and stops only when that
  // one leaves too.
  EXPECT_TRUE(Running(kFreeCoin));
  Manager()->StopTimer(kFreeCoin, &second);
  EXPECT_FALSE(Running(kFreeCoin));
  PassSeconds(300);
  Manager()->InvokeTimer(kFreeCoin, &second);
  // 1800 seconds less the 300 that passed while stopped leaves 1500. Carrying on from the old
  // remainder would have shown 1800.
  EXPECT_EQ(second.times.back(), 1500);
}

TEST_F(TimersTest, PauseStopsAndResumeRecountsTheTimeSpentAway) {
  _ApplicationModel::setPropInfinityTime(PropType::Copter, 3600);
  TimeDisplay display;
  Manager()->InvokeTimer(kCopter, &display);
  RunSeconds(1);
  const double before = display.times.back();
  engine::Log::Capture log;
  engine::Application::SetPaused(true);
  EXPECT_FALSE(Running(kCopter));
  EXPECT_FALSE(Running(kPixie));
  PassSeconds(600);
  engine::Application::SetPaused(false);
  EXPECT_TRUE(Running(kCopter));
  EXPECT_FALSE(Running(kPixie));  // nobody watches it
  // No frame is stepped after the resume, so the recount and the new value must both happen inside
  // the SetPaused call.
  EXPECT_EQ(display.times.back(), before - 600);
  // Only the countdown with a display reports the pause.
  EXPECT_EQ(log.Count(engine::Log::Level::Info, "pause Status: True"), 1);
  EXPECT_EQ(log.Count(engine::Log::Level::Info, "pause Status: False"), 1);
}

TEST_F(TimersTest, CountdownsSurviveARestart) {
  _ApplicationModel::setPropInfinityTime(PropType::Thunder, 3600);
  Restart();
  // The 600 seconds pass with no manager alive. The saved stamp alone gives 3600 - 600 = 3000 when
  // one is built below.
  PassSeconds(600);
  TimeDisplay display;
  Manager()->InvokeTimer(kThunder, &display);
  EXPECT_EQ(display.times, std::vector<double>{3000});
}

// A completion handler that leaves and hides other displays while the displays are told,
// as the booster toggles do; and one that asks for the countdown again.
TEST_F(TimersTest, CompletionHandlersMayStopTimersDuringTheWalk) {
  _ApplicationModel::setPropInfinityTime(PropType::Pixie, 1);
  _ApplicationModel::setPropInfinityTime(PropType::Thunder, 60);
  TimeDisplay leaving;
  TimeDisplay hidden;
  TimeDisplay again;
  TimeDisplay other;
  // The order of registration matters: displays are told in this order, so the handler of the
  // first can remove the second before its turn.
  Manager()->InvokeTimer(kPixie, &leaving);
  Manager()->InvokeTimer(kPixie, &hidden);
  Manager()->InvokeTimer(kPixie, &again);
  Manager()->InvokeTimer(kThunder, &other);
  // The handler changes the list being walked and also stops a different timer, so the walk must
  // tolerate displays vanishing under it.
  leaving.onComplete = [&] {
    Manager()->StopTimer(kPixie, &leaving);
    Manager()->StopTimer(kPixie, &hidden);
    Manager()->StopTimer(kThunder, &other);
  };
  again.onComplete = [&] { Manager()->InvokeTimer(kPixie, &again); };
  RunSeconds(2);
  EXPECT_EQ(leaving.completed, 1);
  EXPECT_EQ(hidden.completed, 0);  // hidden before its turn came
  EXPECT_EQ(again.completed, 1);   // re-registering inside the handler starts nothing
  EXPECT_FALSE(Running(kPixie));
  EXPECT_FALSE(Running(kThunder));
  RunSeconds(1);
  EXPECT_EQ(again.completed, 1);
  // This display was stopped with about 59 of its 60 seconds left, so it hears of no completion.
  EXPECT_EQ(other.completed, 0);
}

// A handler that leaves and comes back while the countdown completes inside the registering
// call: it hears of the completion once and is forgotten, with no countdown nested in the call.
TEST_F(TimersTest, HandlerLeavingAndReturningDuringRegistrationCompletesOnce) {
  TimeDisplay display;
  display.onComplete = [&] {
    Manager()->StopTimer(kPixie, &display);
    Manager()->InvokeTimer(kPixie, &display);
  };
  // No period is saved for this key, so the countdown is due at once and the handler runs before
  // this call returns.
  Manager()->InvokeTimer(kPixie, &display);
  EXPECT_EQ(display.completed, 1);
  EXPECT_FALSE(Running(kPixie));
  // The handler is taken off so that the second half shows a plain registration.
  display.onComplete = nullptr;
  _ApplicationModel::setPropInfinityTime(PropType::Pixie, 30);
  RunFrames(1);
  // The new 30 second period is saved and a frame has run, yet nothing is shown, because
  // completion made the timer forget this display.
  EXPECT_TRUE(display.times.empty());
  Manager()->InvokeTimer(kPixie, &display);
  EXPECT_TRUE(Running(kPixie));
  // Less than a second has been used up, so rounding up still gives 30.
  EXPECT_EQ(display.times.back(), 30);
}

TEST_F(TimersTest, UnknownAndDuplicateNamesAreReported) {
  engine::Log::SetStderrEnabled(false);
  engine::Log::Capture log;
  TimeDisplay display;
  // The manager's list holds no timer of this name. This call and the stop after it write one
  // error line between them, and the display hears nothing.
  Manager()->InvokeTimer("next day timer", &display);
  Manager()->StopTimer("next day timer", &display);
  EXPECT_EQ(log.Count(engine::Log::Level::Error, "\"next day timer\""), 1);
  EXPECT_EQ(display.completed, 0);
  EXPECT_TRUE(display.times.empty());

  // Drops the manager built above, so that the one set up by hand is the only one.
  Restart();
  engine::GameObject* root = engine::GameObject::Create("timer manager");
  root->SetActive(false);
  auto* manager = root->AddComponent<_TimerManager>();
  auto* kept = engine::GameObject::Create(kFreeCoin, root->transform())->AddComponent<Test_Version::_FreeCoinWaitTimer>();
  auto* twin = engine::GameObject::Create(kFreeCoin, root->transform())->AddComponent<Test_Version::_FreeCoinWaitTimer>();
  auto* after = engine::GameObject::Create(kCopter, root->transform())->AddComponent<Test_Version::_CopterInfinityTimer>();
  // The order decides the outcome: of two timers with one name the first listed is kept, and the
  // one placed after them shows that the scan goes on past the duplicate.
  manager->timers = {kept, twin, after};
  engine::Log::Capture duplicates;
  // Waking the manager is what reads the names and reports the duplicate, so the capture has to be
  // in place before this line.
  root->SetActive(true);
  EXPECT_EQ(duplicates.Count(engine::Log::Level::Error, kFreeCoin), 1);
  EXPECT_EQ(manager->Timer(kFreeCoin), kept);
  EXPECT_EQ(manager->Timer(kCopter), after);  // the names after a duplicate still count
  // The stderr setting is shared by the whole process, so it is switched back on for whatever runs
  // next.
  engine::Log::SetStderrEnabled(true);
}

TEST_F(TimersTest, NextDayCountsToLocalMidnight) {
  // In this zone format a negative offset lies east of UTC, so local midnight is 4 hours away, or
  // 14400 seconds.
  SetZone("CST-8");  // 8 hours ahead: 12:00 UTC is 20:00 local
  engine::GameObject* object = engine::GameObject::Create("next day timer");
  auto* timer = object->AddComponent<Test_Version::_NextDayTimer>();
  TimeDisplay display;
  // The timer is called directly, with no manager involved, and gives its first value inside the
  // call.
  timer->InovkeTimer(&display);
  EXPECT_EQ(display.times, std::vector<double>{4 * 3600});
}

} // namespace
