/*
 * Runs the shop as a page of the main window and decides whether to offer free coins on leaving. A
 * timer started after the show sets one flag, and a successful purchase on a card sets another.
 * Leaving stops the timer first and then reads both flags, so the offer needs a full wait and no
 * purchase during that visit.
 */
#include "game/screens/shop/main_shop_page.hpp"

#include <utility>

#include "engine/core/game_object.hpp"
#include "engine/time/time.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/analytics/position_manager.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/shop/shop_fly_coins.hpp"

namespace Test_Version {

void _MainShopPage::initPage() {
  // The window's own group, above the page's: a fly-in locks the menu too.
  if (engine::Transform* parent = transform()->parent()) {
    _parentCanvasGroup = parent->gameObject()->GetComponentInParent<engine::CanvasGroup>();
  }
  BindShopCards(productItemCtrls, [this](int coins, std::function<void(int)> perCoin, std::function<void()> done) {
    flyCoinsAnim(coins, std::move(perCoin), std::move(done));
  });
  for (const auto& ref : productItemCtrls) {
    if (_ProductDisplayController* card = ref.Get()) {
      // The connections are held as scoped ones, so the listeners, which capture this page, are
      // released together with it.
      purchaseConnections_.emplace_back(card->OnPurchasedAddListerner([this](bool success) { checkPurchaseResult(success); }));
    }
  }
}

// Starts a new visit: both offer flags are cleared, the cards follow the saved counts and the list
// scrolls back to the top. The source is stored in the model as well as reported, for code that
// reads it from there.
void _MainShopPage::beforeShow() {
  showFreeCoin = false;
  isPurchase = false;
  UpdateShopCards(productItemCtrls);
  if (engine::ScrollRect* scroll = productScroll.Get()) scroll->SetVerticalNormalizedPosition(1.0f);
  _ApplicationModel::SetShopEnterSource(kShopSource);
  PositionManager::UserBehaviorEnterShop(kShopSource);
}

void _MainShopPage::afterShow() {
  // Ends a wait left from an earlier show, so two timers cannot run side by side.
  stopWait();
  if (_ApplicationModel::FreeCoinShopTimes() <= 0) return;
  timingProgress = StartCoroutine(waitTimer(
      [this] {
        // The routine is about to finish by itself, so its handle is dropped and a later stopWait
        // has nothing to stop.
        timingProgress = {};
        showFreeCoin = true;
      },
      kFreeCoinWaitSeconds));
}

// Leaving early stops the timer with showFreeCoin still false. If the wait had already finished,
// the flag stays set for afterDismiss to read.
void _MainShopPage::beforeDismiss() { stopWait(); }

void _MainShopPage::afterDismiss() {
  if (!showFreeCoin || isPurchase) return;
  // Once per visit, also when the window around the page goes off before the page does.
  showFreeCoin = false;
  if (PopupManager* popups = PopupManager::Instance()) popups->ShowPop(_UIConstants::POP_FREE_COINS_SHOP);
}

void _MainShopPage::OnEnable() {
  UIPageBase::OnEnable();
  ShopCardsShown(&productItemCtrls);
}

void _MainShopPage::OnDisable() {
  ShopCardsHidden(&productItemCtrls);
  UIPageBase::OnDisable();
}

void _MainShopPage::checkPurchaseResult(bool success) {
  // A failed purchase does not undo an earlier success in the same visit.
  if (success) isPurchase = true;
}

void _MainShopPage::flyCoinsAnim(int coinsCnt, std::function<void(int)> perCoin, std::function<void()> completion) {
  ShopFlyCoins::Fly(coinsPref, coinsTarget.Get(), _parentCanvasGroup.Get(), coinsCnt, std::move(perCoin),
                    std::move(completion));
}

// Adds up frame times and finishes on the first frame that reaches waitTime: at 0.25 s a frame, 10
// s takes 40 frames. A waitTime of zero or less calls completion without waiting for a frame.
engine::Routine _MainShopPage::waitTimer(std::function<void()> completion, float waitTime) {
  float elapsed = 0.0f;
  while (elapsed < waitTime) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
  }
  if (completion) completion();
}

void _MainShopPage::stopWait() {
  if (timingProgress.IsRunning()) StopCoroutine(timingProgress);
  timingProgress = {};
}

} // namespace Test_Version
