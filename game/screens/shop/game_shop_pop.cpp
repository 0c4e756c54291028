/*
 * Runs the coin shop that opens as a popup over other screens. Init wires the cards to this
 * popup's coin fly-in, and each show refreshes them from the saved purchase counts. While enabled,
 * the popup registers its card list as the topmost shop. The advert banner is hidden on show and
 * is asked for again on return only above a game window.
 */
#include "game/screens/shop/game_shop_pop.hpp"

#include <utility>

#include "engine/core/game_object.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/services/qorv_ad_manager.hpp"
#include "framework/windows/window_manger.hpp"
#include "game/data/analytics/position_manager.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/screens/game_window/game_window.hpp"
#include "game/screens/shop/shop_fly_coins.hpp"

namespace Test_Version {

void _GameShopPop::Init() {
  UIPopBase::Init();
  _canvasGroup = GetComponent<engine::CanvasGroup>();
  BindShopCards(productItemCtrls, [this](int coins, std::function<void(int)> perCoin, std::function<void()> done) {
    flyCoinsAnim(coins, std::move(perCoin), std::move(done));
  });
  if (engine::Button* button = returnBtn.Get()) {
    returnConnection_ = button->onClick.Add([this] { onReturnBtnClicked(); });
  }
}

void _GameShopPop::beforeShow(const ParamMapPtr& /*parameter*/) {
  isBtnPressed = false;
  UpdateShopCards(productItemCtrls);
  if (QORVADManager* adverts = QORVADManager::Instance()) adverts->HideBanner();
  // The source is read from the model, so whoever opens this popup has to store it there
  // beforehand.
  PositionManager::UserBehaviorEnterShop(_ApplicationModel::ShopEnterSource());
}

void _GameShopPop::OnEnable() {
  UIPopBase::OnEnable();
  ShopCardsShown(&productItemCtrls);
}

void _GameShopPop::OnDisable() {
  // Mirrors OnEnable in reverse: the cards are withdrawn before the base class handles the
  // disable. The list's address identifies this shop, so both calls must pass the same member.
  ShopCardsHidden(&productItemCtrls);
  UIPopBase::OnDisable();
}

void _GameShopPop::onReturnBtnClicked() {
  if (isBtnPressed) return;
  isBtnPressed = true;
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  PopupExtensions::DismissPopWithCache(PopupManager::Instance(), name());
  UIWindowBase* current = nullptr;
  // Only a _GameWindow gets the banner back. Over another window the cast gives nullptr and the
  // banner stays hidden.
  if (WindowManger* windows = WindowManger::Instance(); windows != nullptr && windows->TryGetCurrent(current) &&
                                                        dynamic_cast<_GameWindow*>(current) != nullptr) {
    if (QORVADManager* adverts = QORVADManager::Instance()) adverts->ShowBanner();
  }
}

void _GameShopPop::flyCoinsAnim(int coinsCnt, std::function<void(int)> perCoin, std::function<void()> completion) {
  // The popup's own canvas group is passed, so the lock covers this popup and not the screen
  // beneath it.
  ShopFlyCoins::Fly(coinsPref, coinsTarget.Get(), _canvasGroup.Get(), coinsCnt, std::move(perCoin),
                    std::move(completion));
}

} // namespace Test_Version
