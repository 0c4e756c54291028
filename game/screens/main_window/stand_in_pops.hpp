#pragma once

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/ui_pop_base.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// Stands in for a small popup that is shown outside the popup cache ("full life pop" and the
// like) until it is built: its title and a Close that dismisses it directly.
class StandInDirectPop final : public UIPopBase {
 public:
  engine::Ref<engine::Button> closeBtn;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;

 private:
  void OnCloseClicked();

  bool isBtnPressed = false;
  engine::ScopedConnection closeConnection_;
};

} // namespace Test_Version
