#pragma once

#include <optional>
#include <string>

#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/screens/banner_anims.hpp"

namespace Test_Version {

// A banner of the target banner's look that closes itself a second after it has slid in and
// then opens the popup named by its opener ("after_pop_name", with the boosters of
// "prep_prop_mask"), or, without one, lets the level play.
class _GameTargetBanner final : public UIPopWithAnim<&ShowBannerWithSound, &DismissBannerWithSound> {
 public:
  static constexpr float kShownSeconds = 1.0f;

  const std::optional<std::string>& nextPopName() const { return nextPopName_; }
  PropType prepPropMask() const { return prepPropMask_; }

  void beforeShow(const ParamMapPtr& parameter) override;
  void afterShow(const ParamMapPtr& parameter) override;
  void afterDismiss(const ParamMapPtr& parameter) override;

 private:
  std::optional<std::string> nextPopName_;
  PropType prepPropMask_ = PropType::Null;
};

} // namespace Test_Version
