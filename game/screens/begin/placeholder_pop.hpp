#pragma once

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/ui_pop_base.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// Stands in for a popup of the level flow that is not built yet ("game shop pop"): it shows
// its title and closes through the popup cache, so the popup it covered comes back.
class PlaceholderPop final : public UIPopBase {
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
