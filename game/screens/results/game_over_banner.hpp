#pragma once

#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"
#include "game/screens/banner_anims.hpp"

namespace Test_Version {

// "game over banner", opened by level play when the steps ran out: marks the level failed,
// stays half a second and hands over to the first revive offer of the game or a later one.
class _GameOverBanner final : public UIPopWithAnim<&ShowBannerWithSound, &DismissBannerWithSound> {
 public:
  static constexpr float kShowSeconds = 0.5f;

  void beforeShow(const ParamMapPtr& parameter) override;
  void afterShow(const ParamMapPtr& parameter) override;
  void afterDismiss(const ParamMapPtr& parameter) override;
};

} // namespace Test_Version
