/*
 * Plays adverts without showing them: each call leaves a line in calls_, and a rewarded advert
 * closes with the scripted outcome.
 */
#include "engine/services/scripted_advert_provider.hpp"

namespace engine {

bool ScriptedAdvertProvider::IsReady(const std::string&) { return outcome_ != AdvertOutcome::None; }

void ScriptedAdvertProvider::Show(const std::string& placement, std::function<void(AdvertOutcome)> onClosed) {
  // Recorded before the callback, which runs inside Show and so already finds this line in
  // calls().
  calls_.push_back("rewarded " + placement + " " + ToString(outcome_));
  if (onClosed) onClosed(outcome_);
}

void ScriptedAdvertProvider::ShowInterstitial(const std::string& placement) {
  calls_.push_back("interstitial " + placement);
}

void ScriptedAdvertProvider::ShowBanner(const std::string& placement) {
  bannerShown_ = true;
  calls_.push_back("banner show " + placement);
}

void ScriptedAdvertProvider::HideBanner() {
  bannerShown_ = false;
  calls_.push_back("banner hide");
}

} // namespace engine
