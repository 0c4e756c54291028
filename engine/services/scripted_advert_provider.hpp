#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/services/advert_provider.hpp"

namespace engine {

// The headless stand-in: every advert ends with the outcome the script set (Complete until told
// otherwise), and nothing is drawn. Its calls are kept as lines for tests and the script dump:
//   rewarded <placement> <outcome> | interstitial <placement> | banner show <placement> | banner hide
class ScriptedAdvertProvider final : public AdvertProvider {
 public:
  // Holds for every later advert until set again.
  void SetOutcome(AdvertOutcome outcome) { outcome_ = outcome; }
  AdvertOutcome outcome() const { return outcome_; }
  bool bannerShown() const { return bannerShown_; }
  const std::vector<std::string>& calls() const { return calls_; }

  bool IsReady(const std::string& placement) override;
  void Show(const std::string& placement, std::function<void(AdvertOutcome)> onClosed) override;
  void ShowInterstitial(const std::string& placement) override;
  void ShowBanner(const std::string& placement) override;
  void HideBanner() override;

 private:
  AdvertOutcome outcome_ = AdvertOutcome::Complete;
  bool bannerShown_ = false;
  std::vector<std::string> calls_;
};

} // namespace engine
