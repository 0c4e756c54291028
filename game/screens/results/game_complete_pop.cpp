#include "game/screens/results/game_complete_pop.hpp"

#include "game/screens/results/won_level.hpp"

namespace Test_Version {

void _GameCompletePop::Init() {
  UIPopBase::Init();
  if (engine::Button* button = continueBtn.Get()) {
    continueConnection_ = button->onClick.Add([this] { OnContinueClicked(); });
  }
}

void _GameCompletePop::beforeShow(const ParamMapPtr& /*parameter*/) {
  isBtnClicked = false;
  streakRaised_ = false;
}

void _GameCompletePop::afterShow(const ParamMapPtr& /*parameter*/) { RaiseWinStreakOnce(streakRaised_); }

void _GameCompletePop::OnContinueClicked() {
  if (isBtnClicked) return;
  isBtnClicked = true;
  RaiseWinStreakOnce(streakRaised_);
  GoHomeAfterWin(name(), std::nullopt);
}

} // namespace Test_Version
