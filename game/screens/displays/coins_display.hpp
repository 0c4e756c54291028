#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"

namespace Test_Version {

// The coin balance as plain digits; while enabled it follows every change and, with the
// pulse on, swells the number briefly each time.
class _CoinsDisplay final : public engine::Component {
 public:
  static constexpr float kPulseScale = 1.5f;
  // Each way: out to kPulseScale, then back to 1.
  static constexpr float kPulseDuration = 0.1f;

  // Set in the scene.
  engine::Ref<engine::Text> coinsCntTex;
  bool isGetCoinAnimOn = true;

  void setCoinCntTex(int coinsCnt);
  // A change of the balance: the pulse restarts from the scale it has now.
  void displayCoinCnt(int coinsCnt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::ScopedConnection coinsConnection_;
  engine::TweenHandle pulse_;
};

} // namespace Test_Version
