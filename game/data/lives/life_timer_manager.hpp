#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/routine.hpp"
#include "engine/util/event.hpp"
#include "framework/singletons/singleton_mono.hpp"
#include "game/data/lives/i_life_time_display.hpp"
#include "game/data/timers/display_set.hpp"

namespace Test_Version {

// The second generation's lives: 0 to 5, one more every 600 s of wall-clock time (also while
// the game is closed), or -1 during unlimited lives. The count and two stamps live in the
// preference store; one countdown (refill or unlimited) runs while a display is registered.
class _LifeTimerManager final : public VelmoUtils::SingletonMono<_LifeTimerManager> {
 public:
  static constexpr int _maxLifeCnt = 5;
  static constexpr int _oneLifeMinute = 10;
  static constexpr std::int64_t _oneLifeTime = 600;
  static constexpr double _checkDeltaTime = 0.2;

  static constexpr const char* kLifeCountKey = "life_count";
  static constexpr const char* kStartStampKey = "life_timer_start_stamp";
  static constexpr const char* kInfinityStampKey = "life_timer_infinity_stamp";

  _LifeTimerManager() = default;

  // Raised with the new count before it is stored: handlers use the argument.
  engine::Event<int> onLifeCntChanged;

  int CachedLifeCnt();
  // -1 sets unlimited lives; anything else is clamped to 0..5.
  void SetCachedLifeCnt(int value);
  bool IsInfinityTime();

  void InvokeTimer(_ILifeTimeDisplay* timeDisplay);
  void StopTimer(_ILifeTimeDisplay* timeDisplay);
  // Extends unlimited lives by appendTime seconds from the later of the saved end and now.
  void AppendInfinityTime(long long appendTime);

  bool isTiming() const { return isTiming_; }

  // What a dump shows of the lives: the count (-1 while unlimited) and, below full, the seconds
  // to the next life. Read from the manager's caches, else from the store; nothing is cached,
  // saved or logged to make it.
  struct LivesView {
    int count = _maxLifeCnt;
    std::optional<std::int64_t> refillSeconds;
  };
  static LivesView PeekLives();

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool pauseStatus) override;

 private:
  void checkAndUpdateTimeStamp(int currLifeCnt, int cachedLifeCnt);
  void checkCurrTimeStamp();
  void checkLifeCnt(int lifeCnt);
  bool checkIsInfinityTime();
  // One frame of a countdown: the time left goes down and the displays hear of it at most
  // every _checkDeltaTime seconds.
  void tickCountdown(double& remaining, double& lastShown);
  engine::Routine timing();
  engine::Routine infinityTiming();
  void startTimingProgress(engine::Routine routine);
  void stopTimingProgress();
  void displaySurplusTime(double surplusTime);

  std::int64_t startTimeStamp();
  void SetStartTimeStamp(std::int64_t value);
  std::int64_t infinityTimeStamp();
  void SetInfinityTimeStamp(std::int64_t value);
  static std::int64_t currTimeStamp();

  std::int64_t _startTimeStamp = -1;
  std::int64_t _infinityTimeStamp = -1;
  // -2 = not read yet; -1 already means unlimited.
  int _cachedLifeCnt = -2;
  DisplaySet<_ILifeTimeDisplay> lifeTimers;
  bool isTiming_ = false;
  engine::RoutineHandle timingProgress;
  engine::ScopedConnection lifeCntConnection;
};

} // namespace Test_Version
