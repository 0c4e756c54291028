#pragma once

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"
#include "game/screens/banner_anims.hpp"

namespace Test_Version {

// "game over banner", shown by level play with the state already Fail: Try again ends the
// failed level and goes home, where the same level can be started again.
class _GameOverBanner final : public UIPopWithAnim<&ShowBannerWithSound, &DismissBannerWithSound> {
 public:
  engine::Ref<engine::Button> retryBtn;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;

 private:
  void OnRetryClicked();

  // Try again runs once per show: the level must end only once.
  bool isBtnClicked = false;
  engine::ScopedConnection retryConnection_;
};

} // namespace Test_Version
