#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/event.hpp"

namespace Test_Version {

// On the game window's lucky step entry: a touch opens "lucky step pop"; once the lucky step
// of the level is taken the entry hides itself.
class _LuckyStepEntry final : public engine::Component {
 public:
  engine::Ref<engine::Button> touchBtn;

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTouched();
  void OnObtainLuckyStep();

  engine::ScopedConnection obtainConnection_;
  engine::ScopedConnection touchConnection_;
};

} // namespace Test_Version
