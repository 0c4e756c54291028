#include "game/screens/results/game_complete_reward_pop.hpp"

#include <optional>
#include <string>

#include "engine/services/haptics.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/screens/results/won_level.hpp"
#include "game/screens/reward_advert.hpp"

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
  // The answer comes after the advert closes, perhaps after this popup has gone.
  const bool shown = ShowRewardAdvert<_GameCompleteRewardPop>(
      this, &_GameCompleteRewardPop::isBtnClicked, kAdvertPosition, [](_GameCompleteRewardPop& pop) {
        RaiseWinStreakOnce(pop.streakRaised_);
        GoHomeAfterWin(pop.name(), pop.obtainReward_ * 2);
      });
  if (!shown) {
    if (engine::GameObject* hint = rewardFailHint.Get(); hint != nullptr && !hint->activeSelf()) hint->SetActive(true);
  }
}

void _GameCompleteRewardPop::OnContinueClicked() {
  if (isBtnClicked) return;
  isBtnClicked = true;
  RaiseWinStreakOnce(streakRaised_);
  // The way home plays the button's sound.
  GoHomeAfterWin(name(), obtainReward_);
}

} // namespace Test_Version
