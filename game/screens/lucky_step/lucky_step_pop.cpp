/*
 * Pays out extra steps for a rewarded advert and then closes the popup. One flag, cleared on each
 * show, gates both buttons: Reward hands it to the advert call, Close sets it directly. The payout
 * is reached only through the advert's callback, and it writes the model before dismissing the
 * popup.
 */
#include "game/screens/lucky_step/lucky_step_pop.hpp"

#include "engine/util/log.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/model/application_model.hpp"
#include "game/screens/reward_advert.hpp"

namespace Test_Version {
void _LuckyStepPop::Init() {
  UIPopBase::Init();
  if (engine::Button* button = rewardBtn.Get()) {
    rewardConnection_ = button->onClick.Add([this] { OnRewardClicked(); });
  }
  if (engine::Button* button = closeBtn.Get()) {
    closeConnection_ = button->onClick.Add([this] { OnCloseClicked(); });
  }
}

void _LuckyStepPop::beforeShow(const ParamMapPtr& /*parameter*/) { isBtnClicked = false; }

void _LuckyStepPop::OnRewardClicked() {
  if (isBtnClicked) return;
  if (!ShowRewardAdvert<_LuckyStepPop>(this, &_LuckyStepPop::isBtnClicked, kRewardPosition,
                                       [](_LuckyStepPop& pop) { pop.TakeLuckySteps(); })) {
    // On this path the callback has not paid anything and the popup stays open.
    engine::Log::Info("ad is not ready");
  }
}

void _LuckyStepPop::TakeLuckySteps() {
  _ApplicationModel::SetSurplusStep(_ApplicationModel::SurplusStep() + kLuckySteps);
  _ApplicationModel::SetLuckyStepFlag(true);
  // The daily count runs downwards: with 3 left, this payout leaves 2.
  _ApplicationModel::SetLuckySetpDailyTimes(_ApplicationModel::LuckySetpDailyTimes() - 1);
  DismissSelf();
}

void _LuckyStepPop::OnCloseClicked() {
  if (isBtnClicked) return;
  isBtnClicked = true;
  DismissSelf();
}

void _LuckyStepPop::DismissSelf() {
  if (PopupManager* popups = PopupManager::Instance()) popups->DismissPop(name());
}

} // namespace Test_Version
