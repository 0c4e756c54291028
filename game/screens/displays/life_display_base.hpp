#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"
#include "game/data/lives/i_life_time_display.hpp"

namespace Test_Version {

// What both life counters show: the count, the normal heart or the unlimited one, and the
// refill or unlimited countdown ("FULL" at full lives). Registered with _LifeTimerManager
// while enabled, which drives it through _ILifeTimeDisplay.
class LifeDisplayBase : public engine::Component, public _ILifeTimeDisplay {
 public:
  // Set in the scene.
  engine::Ref<engine::Image> lifeNormal;
  engine::Ref<engine::Image> lifeInfinity;
  engine::Ref<engine::Text> lifeCntTex;
  engine::Ref<engine::Text> lifeTimerTex;

  void SetLifeCnt(int lifeCnt) override;
  // Whole seconds left; negative values are ignored.
  void DisplaySurplusTime(double surplusTime) override;
  void InfinityTimeBegin() override;
  void InfinityTimeOver() override;

  // Rewrites the countdown only on a new whole second.
  void SetTimerText(int totalSecond);
  // The seconds last written to the countdown; -1 when it shows none.
  int surplusTime() const { return surplusTime_; }

 protected:
  LifeDisplayBase() = default;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowHearts(bool unlimited);

  int surplusTime_ = -1;
  engine::ScopedConnection lifeCntConnection_;
};

} // namespace Test_Version
