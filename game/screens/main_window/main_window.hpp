#pragma once

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/event.hpp"
#include "framework/windows/ui_window_base.hpp"

namespace Test_Version {

// A stand-in home window: one Play button that opens the current level in the game window.
class _MainWindow final : public UIWindowBase {
 public:
  engine::Ref<engine::Button> playBtn;

  void Init() override;

 private:
  void OnPlayClicked();

  engine::ScopedConnection playConnection_;
};

} // namespace Test_Version
