/*
 * Keeps the saved count of lives and turns passed wall-clock time into new ones. Changes go
 * through SetCachedLifeCnt, which raises onLifeCntChanged; checkLifeCnt, connected in Awake, then
 * tells the displays and restarts the countdown where one is due. When a countdown ends, its
 * routine updates the count itself, and that event can start the next round. The routines take
 * their time left from the saved stamps, so a countdown can be stopped and restarted without
 * losing time. isTiming_ and timingProgress together track the one that runs.
 */
#include "game/data/lives/life_timer_manager.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "engine/prefs/player_prefs.hpp"
#include "engine/time/time.hpp"
#include "engine/util/log.hpp"
#include "game/data/model/application_model.hpp"

namespace Test_Version {

namespace {

using engine::PlayerPrefs;

// The whole text as a 64-bit decimal, or nothing.
std::optional<std::int64_t> ParseStamp(const std::string& text) {
  std::int64_t value = 0;
  // from_chars stops at the first character it cannot use, so end must reach the end of the text:
  // "12a" is refused, as is a number too large for 64 bits.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

} // namespace

_LifeTimerManager::LivesView _LifeTimerManager::PeekLives() {
  const _LifeTimerManager* manager = Instance();
  LivesView view;
  view.count = manager != nullptr && manager->_cachedLifeCnt != -2 ? manager->_cachedLifeCnt
                                                                   : PlayerPrefs::GetInt(kLifeCountKey, _maxLifeCnt);
  if (view.count < 0 || view.count >= _maxLifeCnt) return view;
  std::optional<std::int64_t> start;
  if (manager != nullptr && manager->_startTimeStamp != -1) {
    start = manager->_startTimeStamp;
  } else {
    start = ParseStamp(PlayerPrefs::GetString(kStartStampKey, ""));
  }
  // With a start of 1000 and a clock at 1450 this gives 1000 + 600 - 1450 = 150; an overdue refill
  // shows 0. Without a readable start it stays empty.
  if (start) view.refillSeconds = std::max<std::int64_t>(0, *start + _oneLifeTime - currTimeStamp());
  return view;
}

int _LifeTimerManager::CachedLifeCnt() {
  if (_cachedLifeCnt == -2) {
    const int saved = PlayerPrefs::GetInt(kLifeCountKey, _maxLifeCnt);
    _cachedLifeCnt = saved;
    // Only the cache is corrected, 9 to 5 or -7 to 0; the store keeps the old value until the next
    // SetCachedLifeCnt.
    if (saved < -1 || saved > _maxLifeCnt) {
      // A count outside -1..5 would show as lives the player never had, and -2 is our own
      // not-read marker.
      _cachedLifeCnt = std::clamp(saved, 0, _maxLifeCnt);
      engine::Log::Error(PlayerPrefs::FilePath().string() + ": saved \"" + kLifeCountKey + "\" is " +
                         std::to_string(saved) + ", outside -1..5; read as " + std::to_string(_cachedLifeCnt));
    }
  }
  return _cachedLifeCnt;
}

void _LifeTimerManager::SetCachedLifeCnt(int value) {
  if (value == -1) {
    _cachedLifeCnt = -1;
    onLifeCntChanged.Raise(-1);
    PlayerPrefs::SetInt(kLifeCountKey, -1);
    return;
  }
  const int clamped = std::clamp(value, 0, _maxLifeCnt);
  // Must run before the cache changes: it compares old with new and raises the event, during which
  // CachedLifeCnt still gives the old count. In the unlimited branch above, the cache is already
  // -1 when the event is raised.
  checkAndUpdateTimeStamp(clamped, CachedLifeCnt());
  _cachedLifeCnt = clamped;
  PlayerPrefs::SetInt(kLifeCountKey, clamped);
}

bool _LifeTimerManager::IsInfinityTime() { return CachedLifeCnt() == -1; }

void _LifeTimerManager::InvokeTimer(_ILifeTimeDisplay* timeDisplay) {
  if (timeDisplay == nullptr || lifeTimers.Contains(timeDisplay)) return;
  if (checkIsInfinityTime()) {
    lifeTimers.Add(timeDisplay);
    timeDisplay->InfinityTimeBegin();
    if (!lifeTimers.empty()) startTimingProgress(infinityTiming());
    return;
  }
  lifeTimers.Add(timeDisplay);
  engine::Log::Info("add succeed");
  timeDisplay->SetLifeCnt(CachedLifeCnt());
  // The display may have unregistered itself in SetLifeCnt, hence the empty test. If a countdown
  // already runs, the newcomer hears from its next report.
  if (!isTiming_ && CachedLifeCnt() <= _maxLifeCnt - 1 && !lifeTimers.empty()) {
    startTimingProgress(timing());
  }
}

void _LifeTimerManager::StopTimer(_ILifeTimeDisplay* timeDisplay) {
  lifeTimers.Remove(timeDisplay);
  if (lifeTimers.empty() && isTiming_) stopTimingProgress();
}

void _LifeTimerManager::AppendInfinityTime(long long appendTime) {
  // An end already past counts as now: with the clock at 4000, 600 more seconds give 4600, but
  // 5600 if the saved end was 5000.
  SetInfinityTimeStamp(std::max(infinityTimeStamp(), currTimeStamp()) + appendTime);
  SetCachedLifeCnt(-1);
  if (lifeTimers.empty()) return;
  // Called for its side effect: the event from SetCachedLifeCnt may have just started a refill
  // countdown, which must stop before the unlimited one starts.
  checkIsInfinityTime();
  lifeTimers.ForEach([](_ILifeTimeDisplay* d) { d->InfinityTimeBegin(); });
  if (!lifeTimers.empty()) startTimingProgress(infinityTiming());
}

void _LifeTimerManager::Awake() {
  lifeCntConnection = onLifeCntChanged.Add([this](int lifeCnt) { checkLifeCnt(lifeCnt); });
}

void _LifeTimerManager::OnDisable() {
  // The engine ends a disabled component's routines; let the next registration start afresh.
  isTiming_ = false;
  timingProgress = {};
}

void _LifeTimerManager::OnDestroy() {
  lifeCntConnection.Disconnect();
  stopTimingProgress();
  lifeTimers.Clear();
}

// Countdowns run on frame time, so they stop on pause and start again from the stamps on resume,
// which counts the time away.
void _LifeTimerManager::OnApplicationPause(bool pauseStatus) {
  engine::Log::Info("is pause " + BoolText(pauseStatus));
  if (lifeTimers.empty()) return;
  if (pauseStatus) {
    stopTimingProgress();
    return;
  }
  if (isTiming_) return;
  if (CachedLifeCnt() == -1) {
    startTimingProgress(infinityTiming());
  } else if (CachedLifeCnt() <= _maxLifeCnt - 1) {
    startTimingProgress(timing());
  }
}

void _LifeTimerManager::checkAndUpdateTimeStamp(int currLifeCnt, int cachedLifeCnt) {
  engine::Log::Info("current life: " + std::to_string(currLifeCnt) + " cached life: " + std::to_string(cachedLifeCnt));
  if (currLifeCnt < cachedLifeCnt) {
    engine::Log::Info("减少");
    // Only a drop from full lives opens a refill period; below that the running one goes on.
    if (cachedLifeCnt == _maxLifeCnt) SetStartTimeStamp(currTimeStamp());
  } else if (currLifeCnt > cachedLifeCnt) {
    engine::Log::Info("增加");
    // Moves the start on by whole periods to keep the part already waited: from 2 to 4 lives with
    // a start of 1000 and a clock at 2300, it becomes 2200, leaving 100 s counted. A life gained
    // before a period is over leaves the start alone.
    if (currLifeCnt <= _maxLifeCnt - 1 && currTimeStamp() - startTimeStamp() >= _oneLifeTime) {
      SetStartTimeStamp(startTimeStamp() + static_cast<std::int64_t>(currLifeCnt - cachedLifeCnt) * _oneLifeTime);
    }
  } else {
    engine::Log::Info("相等");
    return;
  }
  onLifeCntChanged.Raise(currLifeCnt);
}

void _LifeTimerManager::checkCurrTimeStamp() {
  const int lifeCnt = CachedLifeCnt();
  if (lifeCnt == -1) return;
  // Whole seconds as a 32-bit count, as the saved stamps have always been read.
  const auto elapsed = static_cast<std::int32_t>(currTimeStamp() - startTimeStamp());
  const std::int32_t gained = elapsed / static_cast<std::int32_t>(_oneLifeTime);
  // Testing elapsed leaves the count alone when less than 600 s passed or the clock went back. 3
  // lives and 2500 s give 3 + 4, clamped to 5.
  if (elapsed >= _oneLifeTime) {
    const std::int64_t total = static_cast<std::int64_t>(lifeCnt) + gained;
    SetCachedLifeCnt(static_cast<int>(std::clamp<std::int64_t>(total, 0, _maxLifeCnt)));
  }
  engine::Log::Info("offline get Life: " + std::to_string(gained));
}

void _LifeTimerManager::checkLifeCnt(int lifeCnt) {
  if (lifeTimers.empty()) return;
  stopTimingProgress();
  lifeTimers.ForEach([lifeCnt](_ILifeTimeDisplay* d) { d->SetLifeCnt(lifeCnt); });
  // -1 included: that countdown lives only until the unlimited one replaces it.
  if (lifeCnt <= _maxLifeCnt - 1 && !isTiming_ && !lifeTimers.empty()) startTimingProgress(timing());
}

// Not a plain query: when lives are unlimited it also stops the running countdown. IsInfinityTime
// only asks.
bool _LifeTimerManager::checkIsInfinityTime() {
  if (CachedLifeCnt() != -1) return false;
  stopTimingProgress();
  return true;
}

void _LifeTimerManager::tickCountdown(double& remaining, double& lastShown) {
  remaining -= engine::Time::deltaTime();
  // lastShown starts at the largest double, so the first frame reports at once.
  if (lastShown - remaining > _checkDeltaTime) {
    lastShown = remaining;
    displaySurplusTime(std::ceil(remaining));
  }
}

engine::Routine _LifeTimerManager::timing() {
  double remaining = static_cast<double>(startTimeStamp() + _oneLifeTime - currTimeStamp());
  double lastShown = std::numeric_limits<double>::max();
  while (remaining > 0) {
    tickCountdown(remaining, lastShown);
    co_await engine::NextFrame{};
  }
  // When the refill fell due while the game was closed, the loop is skipped and the life is
  // credited after this one frame.
  co_await engine::NextFrame{};
  isTiming_ = false;
  // Its count event restarts the countdown while lives are still below full.
  checkCurrTimeStamp();
}

engine::Routine _LifeTimerManager::infinityTiming() {
  double remaining = static_cast<double>(infinityTimeStamp() - currTimeStamp());
  double lastShown = std::numeric_limits<double>::max();
  while (remaining > 0) {
    tickCountdown(remaining, lastShown);
    co_await engine::NextFrame{};
  }
  co_await engine::NextFrame{};
  isTiming_ = false;
  SetInfinityTimeStamp(-1);
  // Going to full lives raises the event, so displays get SetLifeCnt(5) before InfinityTimeOver,
  // and no refill countdown starts.
  SetCachedLifeCnt(_maxLifeCnt);
  lifeTimers.ForEach([](_ILifeTimeDisplay* d) { d->InfinityTimeOver(); });
}

// Does not stop an earlier countdown: callers stop it or test isTiming_ first, or two would run at
// once.
void _LifeTimerManager::startTimingProgress(engine::Routine routine) {
  // A disabled manager cannot run routines; leave it idle rather than marked as counting.
  if (!isActiveAndEnabled()) return;
  isTiming_ = true;
  timingProgress = StartCoroutine(std::move(routine));
}

void _LifeTimerManager::stopTimingProgress() {
  if (timingProgress.IsRunning()) StopCoroutine(timingProgress);
  timingProgress = {};
  isTiming_ = false;
}

void _LifeTimerManager::displaySurplusTime(double surplusTime) {
  lifeTimers.ForEach([surplusTime](_ILifeTimeDisplay* d) { d->DisplaySurplusTime(surplusTime); });
}

// Not a pure getter: without a usable saved stamp it saves the current time as the start.
std::int64_t _LifeTimerManager::startTimeStamp() {
  if (_startTimeStamp != -1) return _startTimeStamp;
  const std::string text = PlayerPrefs::GetString(kStartStampKey, "");
  if (text.empty()) {
    SetStartTimeStamp(currTimeStamp());
    return _startTimeStamp;
  }
  if (auto value = ParseStamp(text)) {
    _startTimeStamp = *value;
    return _startTimeStamp;
  }
  // An unreadable start restarts the period from now: the player waits, nothing is granted.
  engine::Log::Error(PlayerPrefs::FilePath().string() + ": saved \"" + kStartStampKey +
                     "\" is not a decimal stamp: \"" + text + "\"; the refill period starts now");
  SetStartTimeStamp(currTimeStamp());
  return _startTimeStamp;
}

void _LifeTimerManager::SetStartTimeStamp(std::int64_t value) {
  _startTimeStamp = value;
  PlayerPrefs::SetString(kStartStampKey, std::to_string(value));
}

std::int64_t _LifeTimerManager::infinityTimeStamp() {
  // -1 stands for both not read and not set, so without a saved end each call reads the store
  // again.
  if (_infinityTimeStamp != -1) return _infinityTimeStamp;
  if (auto value = ParseStamp(PlayerPrefs::GetString(kInfinityStampKey, ""))) _infinityTimeStamp = *value;
  return _infinityTimeStamp;
}

void _LifeTimerManager::SetInfinityTimeStamp(std::int64_t value) {
  _infinityTimeStamp = value;
  PlayerPrefs::SetString(kInfinityStampKey, value == -1 ? std::string() : std::to_string(value));
}

std::int64_t _LifeTimerManager::currTimeStamp() { return _ApplicationModel::CurrTimeStamp(); }

} // namespace Test_Version
