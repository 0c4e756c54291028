#pragma once

#include <functional>

#include "engine/core/prefab.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"
#include "game/screens/shop/shop_cards.hpp"

namespace Test_Version {

// "game shop pop": the coin packs, opened through the popup cache by the popups that find the
// player short of coins; Return shows the popup it covered again.
class _GameShopPop final : public UIPopWithAnim<&PopupAnimManager::NoShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  ProductCards productItemCtrls;
  engine::Prefab coinsPref;
  engine::Ref<engine::RectTransform> coinsTarget;
  engine::Ref<engine::Button> returnBtn;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;

  // Locks the popup until the last icon has landed.
  void flyCoinsAnim(int coinsCnt, std::function<void(int)> perCoin, std::function<void()> completion);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void onReturnBtnClicked();

  engine::Ref<engine::CanvasGroup> _canvasGroup;
  // Return leaves once per show: a second press would close the popup below.
  bool isBtnPressed = false;
  engine::ScopedConnection returnConnection_;
};

} // namespace Test_Version
