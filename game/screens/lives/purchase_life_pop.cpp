/*
 * Sells a full set of lives for coins or gives one life for a watched advert, and displays the
 * life count and countdown that the life timer manager reports. beforeShow hands the popup to the
 * manager's timer and beforeDismiss takes it back. A purchase adds the lives, sends a heart flying
 * and, after a short delay, replaces this popup with the begin or retry popup; an advert adds its
 * life and only closes this one. isBtnClicked keeps the button handlers from overlapping.
 */
#include "game/screens/lives/purchase_life_pop.hpp"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector.hpp"
#include "engine/services/haptics.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/util/log.hpp"
#include "framework/invoke/delay_to_invoke.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/analytics/position_manager.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/lives/life_timer_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/screens/game_window/current_game_window.hpp"
#include "game/screens/lives/flying_item_pop.hpp"
#include "game/screens/reward_advert.hpp"

namespace Test_Version {
namespace {

constexpr const char* kShopSource = "lifesupply";
constexpr const char* kRefillUsage = "refill";

// Maps the popup this one was opened from to the source name sent with the refill events. Every
// name other than the two tested, an empty one included, counts as the main page.
std::string SourceOf(const std::string& opener) {
  if (opener == _UIConstants::POP_GAME_BEGIN) return "gamebefore";
  if (opener == _UIConstants::POP_GAME_RETRY) return "failpage";
  return "mainpage";
}

} // namespace

void _PurchaseLifePop::Init() {
  UIPopBase::Init();
  if (engine::Button* button = closeBtn.Get()) closeConnection_ = button->onClick.Add([this] { OnCloseClicked(); });
  if (engine::Button* button = purchaseBtn.Get()) {
    purchaseConnection_ = button->onClick.Add([this] { OnPurchaseClicked(); });
  }
  if (engine::Button* button = rewardBtn.Get()) rewardConnection_ = button->onClick.Add([this] { OnRewardClicked(); });
  if (engine::Text* text = costCoinsTex.Get()) text->SetText(std::to_string(_GameConstants::PURCHASE_LIFE_COST));
}

void _PurchaseLifePop::beforeShow(const ParamMapPtr& /*parameter*/) {
  isBtnClicked = false;
  // Reset before the timer gets this popup, so the first countdown of the new show is written even
  // if it equals the last one of the previous show.
  surplusTime_ = -1;
  if (_LifeTimerManager* lives = _LifeTimerManager::Instance()) {
    lives->InvokeTimer(this);
  } else {
    engine::Log::Error(name() + ": no life timer manager; the lives are not shown");
  }
  if (engine::GameObject* hint = rewardFailHint.Get()) hint->SetActive(false);
  const bool canReward = _ApplicationModel::CanShowDailyLifeReward();
  // Set on each show, both on and off, since the daily allowance may have been used up or renewed
  // since the last one.
  if (engine::Button* button = rewardBtn.Get()) button->gameObject()->SetActive(canReward);
  if (canReward) {
    if (engine::Text* text = lifeRewardCntTex.Get()) {
      text->SetText(std::to_string(_ApplicationModel::LifeRewardDailyTimes()));
    }
  }
  // Opened: the popup the player came from is on top; shown again by the cache: this one.
  refillSource_ = SourceOf(PopupExtensions::PopCacheHistoryName(PopupManager::Instance()));
  _ApplicationModel::SetShopEnterSource(kShopSource);
}

// Counterpart of InvokeTimer in beforeShow: every show hands the popup over and every dismissal
// takes it back.
void _PurchaseLifePop::beforeDismiss(const ParamMapPtr& /*parameter*/) {
  if (_LifeTimerManager* lives = _LifeTimerManager::Instance()) lives->StopTimer(this);
}

void _PurchaseLifePop::SetLifeCnt(int lifeCnt) {
  if (engine::Text* text = lifeCntTex.Get()) text->SetText(std::to_string(lifeCnt));
  // True from the maximum upwards, so a count above it also reads FULL.
  if (lifeCnt > _LifeTimerManager::_maxLifeCnt - 1) {
    if (engine::Text* text = lifeTimerTex.Get()) text->SetText("FULL");
    // The countdown text is gone: a later countdown must write even the second last written.
    surplusTime_ = -1;
  }
}

void _PurchaseLifePop::DisplaySurplusTime(double surplusTime) {
  // Written as a negation so that NaN is turned away along with negative times; a plain test for
  // less than zero would let it through.
  if (!(surplusTime >= 0.0)) return;
  // Converting a double beyond the range of int is undefined, so large times are capped first.
  // Fractions are cut off: 12.9 becomes 12.
  const int seconds = surplusTime >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(surplusTime);
  // Updates within the same second stop here: after 12.9 a value of 12.1 also gives 12 and leaves
  // the text alone.
  if (seconds == surplusTime_) return;
  surplusTime_ = seconds;
  if (engine::Text* text = lifeTimerTex.Get()) text->SetText(_ApplicationModel::getTimeTex(seconds));
}

void _PurchaseLifePop::OnCloseClicked() {
  if (isBtnClicked) return;
  isBtnClicked = true;
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  PopupExtensions::DismissPopWithCache(PopupManager::Instance(), name());
}

// Returns true when it has closed the popup, and the caller must then stop. The guard is set here
// as well because OnRewardClicked calls this without having set it.
bool _PurchaseLifePop::CloseIfUnlimited() {
  _LifeTimerManager* lives = _LifeTimerManager::Instance();
  if (lives == nullptr || !lives->IsInfinityTime()) return false;
  engine::Log::Info(name() + ": lives are unlimited; no refill");
  isBtnClicked = true;
  PopupExtensions::DismissPopWithCache(PopupManager::Instance(), name());
  return true;
}

void _PurchaseLifePop::OnPurchaseClicked() {
  if (isBtnClicked) return;
  isBtnClicked = true;
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  // Comes before the payment, so a player with unlimited lives is not charged.
  if (CloseIfUnlimited()) return;
  // Also settled before paying, because CoinRefill could not add the lives without the manager.
  // The guard is released since the popup stays open and its buttons must work again.
  if (_LifeTimerManager::Instance() == nullptr) {
    engine::Log::Error(name() + ": no life timer manager; nothing paid");
    isBtnClicked = false;
    return;
  }
  const int cost = _GameConstants::PURCHASE_LIFE_COST;
  if (_ApplicationModel::IsPurchaseSuccess(cost)) {
    PositionManager::UserBehaviorRefillLifeCoins(refillSource_, true);
    PositionManager::CoinsEventConsumeCoins(cost, kRefillUsage);
    CoinRefill(_LifeTimerManager::_maxLifeCnt);
    return;
  }
  PositionManager::UserBehaviorRefillLifeCoins(refillSource_, false);
  if (!PopupManager::IsRegistered(_UIConstants::POP_GAME_SHOP)) {
    engine::Log::Error(name() + ": popup " + _UIConstants::POP_GAME_SHOP + " is not registered");
    isBtnClicked = false;
    return;
  }
  // The guard stays set: closing the shop shows this popup again, whose show clears it.
  PopupExtensions::ShowPopWithCache(PopupManager::Instance(), _UIConstants::POP_GAME_SHOP);
}

void _PurchaseLifePop::OnRewardClicked() {
  if (isBtnClicked) return;
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  if (CloseIfUnlimited()) return;
  // The guard is not set in this handler but handed over as a member pointer, together with the
  // action to run for the reward.
  const bool shown = ShowRewardAdvert<_PurchaseLifePop>(
      this, &_PurchaseLifePop::isBtnClicked, kRewardPosition, [](_PurchaseLifePop& pop) {
        // Checked again because unlimited lives may have begun while the advert was showing; then
        // neither the life nor one of the daily times is used.
        if (pop.CloseIfUnlimited()) return;
        PositionManager::UserBehaviorRefillLifeReward(pop.refillSource_);
        _ApplicationModel::SetLifeRewardDailyTimes(_ApplicationModel::LifeRewardDailyTimes() - 1);
        pop.AdvertRefill();
      });
  if (!shown) {
    engine::GameObject* hint = rewardFailHint.Get();
    if (hint != nullptr && !hint->activeSelf()) hint->SetActive(true);
  }
}

// Falls back to the popup's own transform when there is no life count text, so a heart still has a
// place to start from.
engine::Vector2 _PurchaseLifePop::HeartStart() const {
  const engine::Transform* at = lifeCntTex.Get() != nullptr ? lifeCntTex.Get()->transform() : transform();
  return _FlyingItemPop::CanvasPoint(at);
}

// Sends off the heart, adds the lives and schedules the change of popup. The heart is only for
// show: without its popup the lives are still added and the next popup still opens.
void _PurchaseLifePop::CoinRefill(int lifeCnt) {
  PopupManager* popups = PopupManager::Instance();
  if (PopupManager::IsRegistered(_UIConstants::POP_FLYING_ITEM)) {
    const engine::Vector2 from = HeartStart();
    ParamMapPtr parameter = MakeParams();
    parameter->Add(_GameConstants::PARAMS_KEY_FLY_ITEM_KEY, std::string(_FlyingItemPop::POSITION_KEY_FLY_HEART));
    parameter->Add(_GameConstants::PARAMS_KEY_FLY_ITEM_POSITION, from);
    popups->ShowPop(_UIConstants::POP_FLYING_ITEM, parameter);
  } else {
    engine::Log::Error(name() + ": popup " + _UIConstants::POP_FLYING_ITEM + " is not registered; no heart flies");
  }
  // Added at once, not on landing, so the refill does not depend on the animation finishing.
  // lifeCnt is added to the current count: with 1 life left, the value passed is 1 plus the
  // maximum.
  if (_LifeTimerManager* lives = _LifeTimerManager::Instance()) lives->SetCachedLifeCnt(lives->CachedLifeCnt() + lifeCnt);

  engine::Ref<_PurchaseLifePop> self(this);
  // The heart takes 0.5 s to start, 0.4 s to rise and 0.5 s to fly, 1.4 s in all. Reopening after
  // 0.5 s leaves about 0.9 s for the begin popup to appear under it.
  DelayToInvoke::DelayToInvokeBySecond(
      [self] {
        PopupManager* manager = PopupManager::Instance();
        if (manager == nullptr) return;
        // The begin popup shows once: what the cache holds below is dropped, not shown again
        // only to be covered at once.
        PopupExtensions::ClearPopCache(manager);
        // The popup may have been closed or destroyed during the delay, so it is dismissed only if
        // it still exists and is still listed as shown. The next popup opens either way.
        _PurchaseLifePop* pop = self.Get();
        if (pop != nullptr && std::ranges::find(manager->showedLst(), pop->name()) != manager->showedLst().end()) {
          manager->DismissPop(pop->name());
        }
        // With a game window present the player is in a level and gets the retry popup, otherwise
        // the begin popup.
        const char* next = CurrentGameWindow() != nullptr ? _UIConstants::POP_GAME_RETRY : _UIConstants::POP_GAME_BEGIN;
        if (!PopupManager::IsRegistered(next)) {
          engine::Log::Error(std::string("popup ") + next + " is not registered; no level to begin");
          return;
        }
        PopupExtensions::ShowPopWithCache(manager, next);
      },
      kReopenDelay);
}

// Adds a single life and closes the popup through the cache. Unlike CoinRefill it neither clears
// that cache nor chooses a popup to follow.
void _PurchaseLifePop::AdvertRefill() {
  if (heartPref.valid() && heartPref.ui()) {
    // Over every popup, and it stays when this one closes.
    if (engine::GameObject* heart = engine::Instantiate(heartPref, transform()->root())) {
      heart->transform()->SetRotation(engine::Quaternion::identity());
      // Placed by canvas point because its parent is the root, not the life count it should appear
      // to come from.
      engine::UILayout::MoveToCanvasPoint(heart->rectTransform(), HeartStart());
    }
  }
  if (_LifeTimerManager* lives = _LifeTimerManager::Instance()) lives->SetCachedLifeCnt(lives->CachedLifeCnt() + 1);
  PopupExtensions::DismissPopWithCache(PopupManager::Instance(), name());
}

} // namespace Test_Version
