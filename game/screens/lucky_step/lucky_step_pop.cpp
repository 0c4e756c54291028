#include "game/screens/lucky_step/lucky_step_pop.hpp"

#include "engine/core/ref.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/services/qorv_ad_manager.hpp"
#include "game/data/model/application_model.hpp"

namespace Test_Version {
namespace {

constexpr const char* kGameType = "default";

} // namespace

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
  isBtnClicked = true;
  QORVADManager* ads = QORVADManager::Instance();
  if (ads == nullptr || !ads->IsRewardReady(kRewardPosition, kGameType)) {
    engine::Log::Info("ad is not ready");
    isBtnClicked = false;
    return;
  }
  engine::Ref<_LuckyStepPop> self(this);
  ads->ShowReward(
      kRewardPosition,
      [self](bool earned) {
        _LuckyStepPop* pop = self.Get();
        if (pop == nullptr) return;
        if (!earned) {
          // Closed early: the offer stays open and can be taken again.
          pop->isBtnClicked = false;
          return;
        }
        _ApplicationModel::SetSurplusStep(_ApplicationModel::SurplusStep() + kLuckySteps);
        _ApplicationModel::SetLuckyStepFlag(true);
        _ApplicationModel::SetLuckySetpDailyTimes(_ApplicationModel::LuckySetpDailyTimes() - 1);
        pop->DismissSelf();
      },
      kGameType);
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
