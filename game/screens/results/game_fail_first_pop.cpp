/*
 * Offers the first revive of a game, extra steps without boosters, for coins or for watching an
 * advert. beforeShow prepares price and steps once per start of the level, and each button must
 * win TakePress before it acts. Buying and closing are passed to the revive helpers, while the
 * advert path finishes in a callback that checks the popup and the revive again before giving the
 * steps.
 */
#include "game/screens/results/game_fail_first_pop.hpp"

#include <string>
#include <utility>

#include "engine/core/ref.hpp"
#include "engine/services/haptics.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"
#include "framework/services/qorv_ad_manager.hpp"
#include "game/data/analytics/position_manager.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/constants/music_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/sound/music_manager.hpp"
#include "game/screens/results/revive_actions.hpp"

namespace Test_Version {
namespace {

constexpr const char* kShopSource = "revive";
constexpr const char* kGameType = "default";

} // namespace

void _GameFailFirstPop::Init() {
  UIPopBase::Init();
  if (engine::Button* button = purchaseBtn.Get()) {
    purchaseConnection_ = button->onClick.Add([this] { OnPurchaseClicked(); });
  }
  if (engine::Button* button = rewardBtn.Get()) {
    rewardConnection_ = button->onClick.Add([this] { OnRewardClicked(); });
  }
  if (engine::Button* button = closeBtn.Get()) {
    closeConnection_ = button->onClick.Add([this] { OnCloseClicked(); });
  }
}

void _GameFailFirstPop::beforeShow(const ParamMapPtr& /*parameter*/) {
  isBtnClicked = false;
  _ApplicationModel::SetShopEnterSource(kShopSource);
  const int attempt = _ApplicationModel::StartTimesThisLevel() - 1;
  // A re-show from the cache (after the shop) keeps what it showed.
  if (attempt == startTimesThisLevel) return;
  // The price is the first entry whatever the attempt; the steps alone depend on how often the
  // level was started.
  reviveCost_ = _GameConstants::ReviveCosts[0];
  reviveStep_ = _GameConstants::GetReviveSteps(attempt + 1);
  startTimesThisLevel = attempt;
  // Built up, not "+" + to_string: g++ 12 warns falsely (-Wrestrict) on that concatenation.
  std::string steps(1, '+');
  steps += std::to_string(reviveStep_);
  if (engine::Text* text = reviveStepTex.Get()) text->SetText(std::move(steps));
  if (engine::Text* text = purchaseCostTex.Get()) text->SetText(std::to_string(reviveCost_));
}

// One flag serves all three buttons, so a press on one shuts out the others. A handler that leaves
// the popup open for another choice has to clear the flag itself.
bool _GameFailFirstPop::TakePress() {
  if (isBtnClicked) return false;
  isBtnClicked = true;
  return true;
}

void _GameFailFirstPop::OnPurchaseClicked() {
  if (!TakePress()) return;
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  isBtnClicked = revive::BuyRevive(name().c_str(), reviveCost_, reviveStep_, PropType::Null);
}

void _GameFailFirstPop::OnRewardClicked() {
  if (!TakePress()) return;
  engine::Haptics::Light();
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  QORVADManager* ads = QORVADManager::Instance();
  // With no advert to show, the press is handed back below; otherwise buying and closing would
  // stay blocked too.
  if (ads == nullptr || !ads->IsRewardReady(kRewardPosition, kGameType)) {
    engine::Log::Info("ad is not ready");
    isBtnClicked = false;
    return;
  }
  if (!revive::CanRevive(name().c_str())) return;
  // The advert's answer can come after the popup has gone, so the callback holds a Ref and not a
  // bare pointer. A null Get ends it before the daily count or the steps change.
  engine::Ref<_GameFailFirstPop> self(this);
  ads->ShowReward(
      kRewardPosition,
      [self](bool earned) {
        _GameFailFirstPop* pop = self.Get();
        if (pop == nullptr) return;
        if (!earned) {
          // Closed early: the offer stays with its buttons working.
          pop->isBtnClicked = false;
          return;
        }
        // Asked a second time because the game may have moved on while the advert was playing.
        if (!revive::CanRevive(pop->name().c_str())) return;
        // The daily count rises only for an advert watched to its end, and the report carries the
        // new total. The level index gets one added, so index 3 is reported as level 4.
        const int count = _ApplicationModel::DailyRewardReviveTimes() + 1;
        _ApplicationModel::SetDailyRewardReviveTimes(count);
        PositionManager::UserBehaviorGameReviveReward(_ApplicationModel::LevelID() + 1, count);
        revive::GiveRevive(pop->reviveStep_, PropType::Null);
      },
      kGameType);
}

// Leaving takes the press for good: the flag is not cleared here, so a late tap on another button
// cannot buy a revive while the exit runs.
void _GameFailFirstPop::OnCloseClicked() {
  if (!TakePress()) return;
  _MusicManager::PlaySoundEffectByName(_MusicConstants::SOUND_EFFECT_CLICK_BTN);
  revive::ExitToRetry(name().c_str());
}

} // namespace Test_Version
