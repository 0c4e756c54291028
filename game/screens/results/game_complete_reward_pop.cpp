#include "game/screens/results/game_complete_reward_pop.hpp"

#include <optional>
#include <string>

#include "engine/services/haptics.hpp"
#include "framework/services/qorv_ad_manager.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/screens/results/won_level.hpp"

namespace Test_Version {

void _GameCompleteRewardPop::Init() {
  UIPopBase::Init();
  if (engine::Button* claim = claimBtn.Get()) claimConnection_ = claim->onClick.Add([this] { OnClaimClicked(); });
  if (engine::Button* go = continueBtn.Get()) continueConnection_ = go->onClick.Add([this] { OnContinueClicked(); });
}

void _GameCompleteRewardPop::beforeShow(const ParamMapPtr& /*parameter*/) {
  isBtnClicked = false;
  streakRaised_ = false;
  obtainReward_ = kReward;
  if (engine::Text* text = rewardCntTex.Get()) text->SetText(std::string("+").append(std::to_string(obtainReward_)));
  // A hint left from an earlier win would tell of an advert nobody has asked for yet.
  if (engine::GameObject* hint = rewardFailHint.Get()) hint->SetActive(false);
}

void _GameCompleteRewardPop::afterShow(const ParamMapPtr& /*parameter*/) { RaiseWinStreakOnce(streakRaised_); }

void _GameCompleteRewardPop::OnClaimClicked() {
  if (isBtnClicked) return;
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_SPECIAL_CLICKED);
  QORVADManager* adverts = QORVADManager::Instance();
  if (adverts == nullptr || !adverts->IsRewardReady(kAdvertPosition, "default")) {
    if (engine::GameObject* hint = rewardFailHint.Get(); hint != nullptr && !hint->activeSelf()) hint->SetActive(true);
    return;
  }
  isBtnClicked = true;
  // The answer comes after the advert closes, perhaps after this popup has gone.
  engine::Ref<_GameCompleteRewardPop> self = this;
  adverts->ShowReward(
      kAdvertPosition,
      [self](bool earned) {
        _GameCompleteRewardPop* pop = self.Get();
        if (pop == nullptr) return;
        pop->isBtnClicked = earned;
        if (!earned) return;
        RaiseWinStreakOnce(pop->streakRaised_);
        GoHomeAfterWin(pop->name(), pop->obtainReward_ * 2);
      },
      "default");
}

void _GameCompleteRewardPop::OnContinueClicked() {
  if (isBtnClicked) return;
  isBtnClicked = true;
  RaiseWinStreakOnce(streakRaised_);
  // The way home plays the button's sound.
  GoHomeAfterWin(name(), obtainReward_);
}

} // namespace Test_Version
