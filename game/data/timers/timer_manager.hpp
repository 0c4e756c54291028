#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "framework/singletons/singleton_mono.hpp"
#include "game/data/timers/base_timer.hpp"
#include "game/data/timers/i_time_display.hpp"

namespace Test_Version {

// The named countdowns of the scene, each a _BaseTimer registered under its object's name
// when the manager wakes. Displays ask for a countdown by name.
class _TimerManager final : public VelmoUtils::SingletonMono<_TimerManager> {
 public:
  _TimerManager() = default;

  // Set where the scene is built, before the manager wakes.
  std::vector<engine::Ref<_BaseTimer>> timers;

  // An unknown name is reported and serves no display: no countdown can be made for it.
  void InvokeTimer(const std::string& timerKey, _ITimeDisplay* timeDisplay);
  // An unknown name does nothing.
  void StopTimer(const std::string& timerKey, _ITimeDisplay* timeDisplay);

  // The countdown registered under the name, or nullptr.
  _BaseTimer* Timer(const std::string& timerKey) const;

 protected:
  void Awake() override;

 private:
  std::map<std::string, engine::Ref<_BaseTimer>> timerInfo;
};

} // namespace Test_Version
