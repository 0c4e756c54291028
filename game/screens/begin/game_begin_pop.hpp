#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/screens/begin/prep_prop_item_display.hpp"

namespace Test_Version {

// The level begin popup ("game begin pop", and "game retry pop" for a retry): loads the
// current level, shows its goal and the pre-level boosters, and its Play spends a life and
// the chosen boosters and opens the game window with them. A level that cannot be played
// closes the popup again at once, so Play never starts whatever level was loaded before.
class _GameBeginPop final : public UIPopWithAnim<&PopupAnimManager::BaseShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  static constexpr float kBtnLightSeconds = 1.0f;

  engine::Ref<engine::Text> targetTex;
  std::vector<engine::Ref<_PrepPropItemDisplay>> propCtrls;
  engine::Ref<engine::GameObject> unlockPrepPropLayout;
  engine::Ref<engine::Button> playBtn;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::GameObject> btnLight;

  bool isGuidePropMode() const { return isGuidePropMode_; }
  // The last show found a level it cannot play and is closing again.
  bool levelRefused() const { return levelRefused_; }

  // Lights the Play button for a second, unless it is lit already.
  void PlayBtnLight();

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;
  void afterShow(const ParamMapPtr& parameter) override;

  static const char* TargetText(GameMode mode);

 private:
  void OnPlayClicked();
  void OnCloseClicked();
  void OnPurchaseProp(PropType propType);
  void EndPropGuide();
  void CloseRefused();

  bool isBtnPressed = false;
  bool isGuidePropMode_ = false;
  bool levelRefused_ = false;
  std::uint64_t showSerial_ = 0;
  engine::ScopedConnection playConnection_;
  engine::ScopedConnection closeConnection_;
  std::vector<engine::ScopedConnection> purchaseConnections_;
};

} // namespace Test_Version
