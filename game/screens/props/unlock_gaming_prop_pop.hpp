#pragma once

#include <array>
#include <string>

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// "gaming prop guide pop": introduces an in-level booster on its unlock level with a gift of
// three; Claim hands over to "gaming prop guide mask" over the booster's button.
class _UnlockGamingPropPop final
    : public UIPopWithAnim<&PopupAnimManager::BaseShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  static constexpr int kGiftCount = 3;

  engine::Ref<engine::Button> claimBtn;
  engine::Ref<engine::Image> propIcon;
  engine::Ref<engine::Text> propNameTex;
  engine::Ref<engine::Text> propInfoTex;
  // Sprite paths: Rocket, Missile, Bang, Rainbow.
  std::array<std::string, 4> propSprites;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;

  PropType showType() const { return showType_; }

 private:
  void OnClaimClicked();

  PropType showType_ = PropType::Null;
  // One press per show.
  bool isBtnPressed = false;
  engine::ScopedConnection claimConnection_;
};

} // namespace Test_Version
