#pragma once

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/event.hpp"
#include "framework/ui/param_map.hpp"
#include "framework/windows/ui_window_base.hpp"

namespace Test_Version {

// A stand-in home window: Play opens the level begin popup. Shown after a won level, it
// credits the level's coins and opens the popup it is asked to.
class _MainWindow final : public UIWindowBase {
 public:
  void Init() override;
  void afterShow(const ParamMapPtr& parameter) override;

  engine::Ref<engine::Button> playBtn;

 private:
  void OnPlayClicked();

  engine::ScopedConnection playConnection_;
};

} // namespace Test_Version
