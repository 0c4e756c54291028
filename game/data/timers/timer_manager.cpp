/*
 * Builds a table from object name to countdown on waking, then passes each display's start or stop
 * to the countdown found under its key. Requests made before Awake find an empty table and are
 * treated as unknown names.
 */
#include "game/data/timers/timer_manager.hpp"

#include "engine/core/game_object.hpp"
#include "engine/util/log.hpp"

namespace Test_Version {

void _TimerManager::InvokeTimer(const std::string& timerKey, _ITimeDisplay* timeDisplay) {
  _BaseTimer* timer = Timer(timerKey);
  if (timer == nullptr) {
    engine::Log::Error("_TimerManager: no countdown named \"" + timerKey + "\"; the display gets no time");
    return;
  }
  timer->InovkeTimer(timeDisplay);
}

void _TimerManager::StopTimer(const std::string& timerKey, _ITimeDisplay* timeDisplay) {
  if (_BaseTimer* timer = Timer(timerKey)) timer->StopTimer(timeDisplay);
}

_BaseTimer* _TimerManager::Timer(const std::string& timerKey) const {
  // Looked up with find, so an unknown key adds no empty entry to the table.
  auto it = timerInfo.find(timerKey);
  return it == timerInfo.end() ? nullptr : it->second.Get();
}

void _TimerManager::Awake() {
  for (const engine::Ref<_BaseTimer>& ref : timers) {
    _BaseTimer* timer = ref.Get();
    // An empty handle has no object to take a name from.
    if (timer == nullptr) continue;
    const std::string& key = timer->gameObject()->name();
    // The first countdown under a name keeps it; the others are reported and left out.
    if (!timerInfo.emplace(key, ref).second) {
      engine::Log::Error("_TimerManager: two countdowns named \"" + key + "\"; the second is not used");
    }
  }
}

} // namespace Test_Version
