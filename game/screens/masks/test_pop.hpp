#pragma once

#include "framework/popups/ui_pop_base.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// "test pop": shows with the default pop-in and closes itself through the popup cache a
// second later. Nothing opens it yet.
class _TestPop final : public UIPopBase {
 public:
  static constexpr float kShowSeconds = 1.0f;

  void afterShow(const ParamMapPtr& parameter) override;
};

} // namespace Test_Version
