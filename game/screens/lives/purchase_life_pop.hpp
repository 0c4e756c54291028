#pragma once

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/prefab.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"
#include "game/data/lives/i_life_time_display.hpp"

namespace Test_Version {

// "purchase life pop": refills the lives for coins (then on to the level begin popup) or gives
// one life per rewarded advert, and shows the count and the refill countdown while shown.
class _PurchaseLifePop final
    : public UIPopWithAnim<&PopupAnimManager::BaseShowAnim, &PopupAnimManager::NoDismissAnim>,
      public _ILifeTimeDisplay {
 public:
  static constexpr const char* kRewardPosition = "free_life";
  // The begin popup must be back before the heart reaches its Play.
  static constexpr float kReopenDelay = 0.5f;

  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Button> purchaseBtn;
  engine::Ref<engine::Button> rewardBtn;
  engine::Ref<engine::Text> costCoinsTex;
  engine::Ref<engine::Text> lifeCntTex;
  engine::Ref<engine::Text> lifeTimerTex;
  engine::Ref<engine::Text> lifeRewardCntTex;
  engine::Ref<engine::GameObject> rewardFailHint;
  // The heart of an advert refill; it animates and removes itself.
  engine::Prefab heartPref;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;
  void beforeDismiss(const ParamMapPtr& parameter) override;

  void SetLifeCnt(int lifeCnt) override;
  void DisplaySurplusTime(double surplusTime) override;
  void InfinityTimeBegin() override {}
  void InfinityTimeOver() override {}

  // "gamebefore", "failpage" or "mainpage": where this show was opened from.
  const std::string& refillSource() const { return refillSource_; }
  int surplusTime() const { return surplusTime_; }

 private:
  void OnCloseClicked();
  void OnPurchaseClicked();
  void OnRewardClicked();
  void CoinRefill(int lifeCnt);
  void AdvertRefill();
  // Where the life count is on the canvas: the hearts start there.
  engine::Vector2 HeartStart() const;
  // While lives are unlimited a refill would end them: nothing is given or taken.
  bool CloseIfUnlimited();

  int surplusTime_ = -1;
  // A button is being handled or an advert is showing.
  bool isBtnClicked = false;
  std::string refillSource_;
  engine::ScopedConnection closeConnection_;
  engine::ScopedConnection purchaseConnection_;
  engine::ScopedConnection rewardConnection_;
};

} // namespace Test_Version
