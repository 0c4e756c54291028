#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/services/advert_provider.hpp"
#include "engine/services/scripted_advert_provider.hpp"

namespace engine {

// Rewarded adverts by placement, interstitials and banners. The facade keeps the promises the
// game relies on whatever the provider: a shown advert answers exactly once, and never inside
// Show (an immediate answer waits for the next frame's dispatch). Main thread only.
class Adverts final {
 public:
  Adverts() = delete;

  static bool IsReady(const std::string& placement);
  // earned is true only when the advert was watched to the end. With no advert ready the
  // answer is false, at once, and nothing is shown.
  static void Show(const std::string& placement, std::function<void(bool earned)> onClosed);
  // These answer at once and show nothing on the desktop.
  static void ShowInterstitial(const std::string& placement);
  static void ShowBanner(const std::string& placement);
  static void HideBanner();

  // Steers the scripted stand-in: the outcome of every advert from now on, until set again.
  static void SetNextOutcome(AdvertOutcome outcome);
  static ScriptedAdvertProvider& scripted();

  // nullptr: back to the scripted stand-in.
  static void SetProvider(std::unique_ptr<AdvertProvider> provider);
  // Back to the scripted stand-in with outcome Complete and no calls.
  static void Reset();
};

} // namespace engine
