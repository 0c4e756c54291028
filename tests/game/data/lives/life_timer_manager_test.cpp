#include "game/data/lives/life_timer_manager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/util/log.hpp"
#include "tests/game/data/timers/countdown_fixture.hpp"

namespace {

using engine::PlayerPrefs;
using Test_Version::_ILifeTimeDisplay;
using Test_Version::_LifeTimerManager;

// Records what the manager tells it; hooks let a test act from inside a call.
class LifeDisplay : public _ILifeTimeDisplay {
 public:
  void SetLifeCnt(int lifeCnt) override {
    counts.push_back(lifeCnt);
    calls.push_back("count " + std::to_string(lifeCnt));
    if (onSetLifeCnt) onSetLifeCnt();
  }
  void DisplaySurplusTime(double surplusTime) override { times.push_back(surplusTime); }
  void InfinityTimeBegin() override { calls.push_back("begin"); }
  void InfinityTimeOver() override { calls.push_back("over"); }

  std::vector<int> counts;
  std::vector<double> times;
  std::vector<std::string> calls;
  std::function<void()> onSetLifeCnt;
};

// A display that is a scene component, as the screens' displays are.
class LifeDisplayComponent final : public engine::Component, public LifeDisplay {};

class LivesTest : public CountdownTest {
 protected:
  _LifeTimerManager* Manager() {
    if (_LifeTimerManager* m = _LifeTimerManager::Instance()) return m;
    return engine::GameObject::Create("life timer manager")->AddComponent<_LifeTimerManager>();
  }
  // Spends lives from full at the current time, so the refill period starts now.
  void SpendTo(int count) {
    while (Manager()->CachedLifeCnt() > count) Manager()->SetCachedLifeCnt(Manager()->CachedLifeCnt() - 1);
  }
  static std::int64_t SavedStart() { return std::stoll(PlayerPrefs::GetString(_LifeTimerManager::kStartStampKey)); }
};

TEST_F(LivesTest, FreshStoreHasFullLivesAndNoCountdown) {
  LifeDisplay display;
  Manager()->InvokeTimer(&display);
  RunFrames(3);
  EXPECT_EQ(Manager()->CachedLifeCnt(), 5);
  EXPECT_EQ(display.counts, std::vector<int>{5});
  EXPECT_TRUE(display.times.empty());
  EXPECT_FALSE(Manager()->isTiming());
  EXPECT_FALSE(PlayerPrefs::HasKey(_LifeTimerManager::kLifeCountKey));
}

// What a write stores and whether it raises the count event (and with what).
TEST_F(LivesTest, WritesAreClampedAndRaiseOnlyOnChange) {
  struct Case {
    int before;
    int written;
    int stored;
    std::vector<int> raised;
  };
  const std::vector<Case> cases = {
      {3, 7, 5, {5}}, {3, -3, 0, {0}}, {3, 3, 3, {}}, {-1, -1, -1, {-1}}, {5, -1, -1, {-1}}, {0, 2, 2, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("before " + std::to_string(c.before) + ", written " + std::to_string(c.written));
    PlayerPrefs::SetInt(_LifeTimerManager::kLifeCountKey, c.before);
    Restart();
    std::vector<int> raised;
    std::vector<int> seenInside;
    auto connection = Manager()->onLifeCntChanged.Add([&](int n) {
      raised.push_back(n);
      seenInside.push_back(Manager()->CachedLifeCnt());
    });
    Manager()->SetCachedLifeCnt(c.written);
    EXPECT_EQ(Manager()->CachedLifeCnt(), c.stored);
    EXPECT_EQ(PlayerPrefs::GetInt(_LifeTimerManager::kLifeCountKey), c.stored);
    EXPECT_EQ(raised, c.raised);
    // A clamped count is raised before it is stored: handlers see the old one inside.
    if (!raised.empty() && c.written != -1) {
      EXPECT_EQ(seenInside, std::vector<int>{c.before});
    }
    connection.Disconnect();
  }
}

TEST_F(LivesTest, OnlyADropFromFullOpensARefillPeriod) {
  SpendTo(4);
  const std::int64_t opened = NowSeconds();
  EXPECT_EQ(SavedStart(), opened);
  PassSeconds(120);
  SpendTo(3);
  EXPECT_EQ(SavedStart(), opened);
  // A bought life under 600 s into the period keeps it.
  Manager()->SetCachedLifeCnt(4);
  EXPECT_EQ(SavedStart(), opened);
}

// Two lives spent, the game closed for a while and started again: the first countdown runs
// out at once when the period is over and the credit adds the lives earned meanwhile.
TEST_F(LivesTest, RefillsWhileClosedAcrossARestart) {
  struct Case {
    std::int64_t away;
    int lives;
    std::int64_t startMoved;  // from the start of the period; -1: not checked
    double shownLast;         // last time shown; 0: none after the credit
    bool counting;
  };
  const std::vector<Case> cases = {
      {599, 3, 0, 1, true},      // one second short: no credit yet
      {600, 4, 600, 600, true},  // one life, and a full period for the next
      {1500, 5, -1, 0, false},   // 25 minutes: two lives, full again
      {86400, 5, -1, 0, false},  // a day: still only full
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("away " + std::to_string(c.away));
    PlayerPrefs::DeleteAll();
    Restart();
    SpendTo(3);
    const std::int64_t opened = NowSeconds();
    Restart();
    PassSeconds(c.away);
    LifeDisplay display;
    Manager()->InvokeTimer(&display);
    RunFrames(2);
    EXPECT_EQ(Manager()->CachedLifeCnt(), c.lives);
    EXPECT_EQ(PlayerPrefs::GetInt(_LifeTimerManager::kLifeCountKey), c.lives);
    EXPECT_EQ(display.counts.back(), c.lives);
    if (c.startMoved >= 0) {
      EXPECT_EQ(SavedStart(), opened + c.startMoved);
    }
    if (c.shownLast > 0) {
      EXPECT_EQ(display.times.back(), c.shownLast);
    }
    EXPECT_EQ(Manager()->isTiming(), c.counting);
    Manager()->StopTimer(&display);
  }
}

// Count 2, the period started 25 minutes ago: two lives, and 300 s left of the next one.
TEST_F(LivesTest, CreditKeepsThePartOfAPeriodAlreadyServed) {
  SpendTo(2);
  const std::int64_t opened = NowSeconds();
  PassSeconds(1500);
  LifeDisplay display;
  Manager()->InvokeTimer(&display);
  EXPECT_EQ(display.counts, std::vector<int>{2});
  EXPECT_EQ(Manager()->CachedLifeCnt(), 2);  // the credit comes one frame after running out
  RunFrames(1);
  EXPECT_EQ(Manager()->CachedLifeCnt(), 4);
  EXPECT_EQ(SavedStart(), opened + 1200);
  EXPECT_EQ(display.times.back(), 300);
  // And the next life arrives when those 300 s have passed.
  RunSeconds(300.1);
  EXPECT_EQ(Manager()->CachedLifeCnt(), 5);
  EXPECT_FALSE(Manager()->isTiming());
}

TEST_F(LivesTest, DisplaysGetWholeSecondsAtMostEveryFifthOfASecond) {
  SpendTo(4);
  LifeDisplay display;
  Manager()->InvokeTimer(&display);
  EXPECT_EQ(display.times, std::vector<double>{600});  // 599.98 left, taken up
  RunSeconds(10);
  // One update, then one each time 0.2 s have passed (12 or 13 frames of float deltas).
  ASSERT_GE(display.times.size(), 1u + 600 / 13);
  EXPECT_LE(display.times.size(), 1u + 600 / 12);
  for (double t : display.times) EXPECT_EQ(t, std::floor(t));
  EXPECT_EQ(display.times.back(), 590);
}

TEST_F(LivesTest, AppendInfinityTimeExtendsTheLaterOfEndAndNow) {
  struct Case {
    std::int64_t endAhead;  // saved end relative to now; 0: none saved
    std::int64_t expectedAhead;
  };
  const std::vector<Case> cases = {{600, 600 + 3600}, {-600, 3600}, {0, 3600}};
  for (const Case& c : cases) {
    SCOPED_TRACE("end ahead " + std::to_string(c.endAhead));
    PlayerPrefs::DeleteAll();
    if (c.endAhead != 0) {
      PlayerPrefs::SetString(_LifeTimerManager::kInfinityStampKey, std::to_string(NowSeconds() + c.endAhead));
    }
    Restart();
    Manager()->AppendInfinityTime(3600);
    EXPECT_EQ(PlayerPrefs::GetString(_LifeTimerManager::kInfinityStampKey),
              std::to_string(NowSeconds() + c.expectedAhead));
    EXPECT_TRUE(Manager()->IsInfinityTime());
    EXPECT_EQ(PlayerPrefs::GetInt(_LifeTimerManager::kLifeCountKey), -1);
  }
}

TEST_F(LivesTest, UnlimitedLivesRunDownOnADisplayAndEndFull) {
  SpendTo(3);
  LifeDisplay display;
  Manager()->InvokeTimer(&display);
  display.calls.clear();
  display.times.clear();
  Manager()->AppendInfinityTime(2);
  EXPECT_EQ(display.calls, (std::vector<std::string>{"count -1", "begin"}));
  EXPECT_EQ(display.times.back(), 2);
  RunSeconds(1.5);
  EXPECT_EQ(display.times.back(), 1);
  EXPECT_TRUE(Manager()->IsInfinityTime());
  RunSeconds(1);
  EXPECT_EQ(Manager()->CachedLifeCnt(), 5);
  EXPECT_EQ(display.calls, (std::vector<std::string>{"count -1", "begin", "count 5", "over"}));
  EXPECT_EQ(PlayerPrefs::GetString(_LifeTimerManager::kInfinityStampKey, "unset"), "");
  EXPECT_FALSE(Manager()->isTiming());
}

// With nobody watching the period never ends by itself; the first display ends it a frame later.
TEST_F(LivesTest, UnlimitedLivesEndOnlyThroughADisplay) {
  Manager()->AppendInfinityTime(900);
  PassSeconds(1000);
  RunFrames(5);
  Restart();
  RunFrames(5);
  EXPECT_EQ(Manager()->CachedLifeCnt(), -1);
  LifeDisplay display;
  Manager()->InvokeTimer(&display);
  EXPECT_EQ(display.calls, std::vector<std::string>{"begin"});
  RunFrames(1);
  EXPECT_EQ(Manager()->CachedLifeCnt(), 5);
  EXPECT_EQ(display.calls, (std::vector<std::string>{"begin", "count 5", "over"}));
}

TEST_F(LivesTest, DisplayShownDuringUnlimitedLivesSeesTheTimeLeftRoundedUp) {
  Manager()->AppendInfinityTime(60);
  RunFrames(48);  // 0.8 s
  LifeDisplay display;
  Manager()->InvokeTimer(&display);
  // The end is read in whole seconds, so 59.98 s are left of the minute just begun.
  EXPECT_EQ(display.calls, std::vector<std::string>{"begin"});
  EXPECT_EQ(display.times, std::vector<double>{60});
}

TEST_F(LivesTest, PauseStopsTheCountdownAndResumeRecountsFromTheStamps) {
  SpendTo(3);
  LifeDisplay display;
  Manager()->InvokeTimer(&display);
  engine::Application::SetPaused(true);
  EXPECT_FALSE(Manager()->isTiming());
  PassSeconds(900);
  engine::Application::SetPaused(false);
  EXPECT_TRUE(Manager()->isTiming());
  RunFrames(2);
  EXPECT_EQ(Manager()->CachedLifeCnt(), 4);
  EXPECT_EQ(display.times.back(), 300);
}

TEST_F(LivesTest, ResumeWithFullLivesStartsNothing) {
  LifeDisplay display;
  Manager()->InvokeTimer(&display);
  engine::Log::Capture log;
  engine::Application::SetPaused(true);
  engine::Application::SetPaused(false);
  EXPECT_FALSE(Manager()->isTiming());
  EXPECT_TRUE(log.Contains("is pause True"));
  EXPECT_TRUE(log.Contains("is pause False"));
}

TEST_F(LivesTest, LastDisplayLeavingStopsAndTheNextRecountsFromTheStamp) {
  SpendTo(4);
  LifeDisplay first;
  LifeDisplay second;
  Manager()->InvokeTimer(&first);
  Manager()->InvokeTimer(&second);
  Manager()->InvokeTimer(&first);  // once only
  EXPECT_EQ(first.counts, std::vector<int>{4});
  Manager()->StopTimer(&first);
  EXPECT_TRUE(Manager()->isTiming());
  Manager()->StopTimer(&second);
  EXPECT_FALSE(Manager()->isTiming());
  PassSeconds(100);
  RunFrames(10);
  EXPECT_EQ(first.times.size(), 1u);
  Manager()->InvokeTimer(&first);
  EXPECT_EQ(first.times.back(), 500);
}

// Displays may leave, or hide others, from inside a call; each call goes only to displays
// still registered at that moment, and a destroyed display is never reached.
TEST_F(LivesTest, DisplaysMayUnregisterDuringAWalk) {
  SpendTo(4);
  LifeDisplay leaving;
  LifeDisplay hidden;
  LifeDisplay staying;
  Manager()->InvokeTimer(&leaving);
  Manager()->InvokeTimer(&hidden);
  Manager()->InvokeTimer(&staying);
  auto* doomed = engine::GameObject::Create("life display")->AddComponent<LifeDisplayComponent>();
  Manager()->InvokeTimer(doomed);
  engine::Object::Destroy(doomed->gameObject());  // never unregistered
  leaving.onSetLifeCnt = [&] {
    Manager()->StopTimer(&leaving);
    Manager()->StopTimer(&hidden);
  };
  Manager()->SetCachedLifeCnt(3);
  EXPECT_EQ(leaving.counts, (std::vector<int>{4, 3}));
  EXPECT_EQ(hidden.counts, std::vector<int>{4});
  EXPECT_EQ(staying.counts, (std::vector<int>{4, 3}));
  RunSeconds(1);
  EXPECT_TRUE(Manager()->isTiming());
  EXPECT_EQ(staying.times.back(), 599);
}

TEST_F(LivesTest, BadSavedValuesAreReportedAndReadSafely) {
  engine::Log::SetStderrEnabled(false);
  PlayerPrefs::SetInt(_LifeTimerManager::kLifeCountKey, 9);
  PlayerPrefs::SetString(_LifeTimerManager::kStartStampKey, "12x");
  PlayerPrefs::SetString(_LifeTimerManager::kInfinityStampKey, "soon");
  Restart();
  engine::Log::Capture log;
  EXPECT_EQ(Manager()->CachedLifeCnt(), 5);
  EXPECT_FALSE(Manager()->IsInfinityTime());
  SpendTo(4);
  LifeDisplay display;
  Manager()->InvokeTimer(&display);
  EXPECT_EQ(display.times.back(), 600);
  EXPECT_EQ(log.Count(engine::Log::Level::Error, "life_count"), 1);
  // The start was rewritten by the drop from full before it was ever read.
  EXPECT_EQ(SavedStart(), NowSeconds());
  // An unreadable end counts as none: a new period starts from now.
  Manager()->AppendInfinityTime(60);
  EXPECT_EQ(PlayerPrefs::GetString(_LifeTimerManager::kInfinityStampKey), std::to_string(NowSeconds() + 60));
  engine::Log::SetStderrEnabled(true);
}

TEST_F(LivesTest, UnreadableStartRestartsThePeriodWithAnError) {
  engine::Log::SetStderrEnabled(false);
  PlayerPrefs::SetInt(_LifeTimerManager::kLifeCountKey, 2);
  PlayerPrefs::SetString(_LifeTimerManager::kStartStampKey, "yesterday");
  Restart();
  engine::Log::Capture log;
  LifeDisplay display;
  Manager()->InvokeTimer(&display);
  EXPECT_EQ(display.times.back(), 600);
  EXPECT_EQ(log.Count(engine::Log::Level::Error, "life_timer_start_stamp"), 1);
  EXPECT_EQ(SavedStart(), NowSeconds());
  engine::Log::SetStderrEnabled(true);
}

TEST_F(LivesTest, LogsTheCountChangesAsWritten) {
  engine::Log::Capture log;
  SpendTo(4);
  Manager()->SetCachedLifeCnt(4);
  Manager()->SetCachedLifeCnt(5);
  EXPECT_TRUE(log.Contains("current life: 4 cached life: 5"));
  EXPECT_TRUE(log.Contains("减少"));
  EXPECT_TRUE(log.Contains("相等"));
  EXPECT_TRUE(log.Contains("增加"));
}

} // namespace
