#pragma once

#include <functional>
#include <vector>

#include "engine/core/prefab.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/util/event.hpp"
#include "framework/pages/ui_page_base.hpp"
#include "game/screens/shop/shop_cards.hpp"

namespace Test_Version {

// Page 0 of the main window: every product of the shop. Staying 10 s without buying offers
// "free coins shop pop" as the player leaves.
class _MainShopPage final : public VelmoUtils::UIPageBase {
 public:
  static constexpr float kFreeCoinWaitSeconds = 10.0f;
  static constexpr const char* kShopSource = "mainpage";

  ProductCards productItemCtrls;
  engine::Ref<engine::ScrollRect> productScroll;
  engine::Prefab coinsPref;
  engine::Ref<engine::RectTransform> coinsTarget;

  bool showFreeCoin = false;
  bool isPurchase = false;

  void checkPurchaseResult(bool success);
  // Locks the whole main window until the last icon has landed.
  void flyCoinsAnim(int coinsCnt, std::function<void(int)> perCoin, std::function<void()> completion);

 protected:
  void initPage() override;
  void beforeShow() override;
  void afterShow() override;
  void beforeDismiss() override;
  void afterDismiss() override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine waitTimer(std::function<void()> completion, float waitTime);
  void stopWait();

  engine::Ref<engine::CanvasGroup> _parentCanvasGroup;
  engine::RoutineHandle timingProgress;
  std::vector<engine::ScopedConnection> purchaseConnections_;
};

} // namespace Test_Version
