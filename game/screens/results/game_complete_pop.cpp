/*
 * Raises the win streak once the popup is shown and goes home on the first Continue press.
 * beforeShow re-arms that button for each new show.
 */
#include "game/screens/results/game_complete_pop.hpp"

#include "game/data/model/application_model.hpp"
#include "game/screens/results/won_level.hpp"

namespace Test_Version {

void _GameCompletePop::Init() {
  UIPopBase::Init();
  if (engine::Button* button = continueBtn.Get()) {
    continueConnection_ = button->onClick.Add([this] { OnContinueClicked(); });
  }
}

void _GameCompletePop::beforeShow(const ParamMapPtr& /*parameter*/) { isBtnClicked = false; }

void _GameCompletePop::afterShow(const ParamMapPtr& /*parameter*/) {
  // The model ignores it while the streak is locked.
  _ApplicationModel::SetWinStreak(_ApplicationModel::WinStreak() + 1);
}

void _GameCompletePop::OnContinueClicked() {
  if (isBtnClicked) return;
  isBtnClicked = true;
  // No coin amount is passed, unlike the reward popup, which hands its coins over here.
  GoHomeAfterWin(name(), std::nullopt);
}

} // namespace Test_Version
