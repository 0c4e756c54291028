#pragma once

#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/services/advert_provider.hpp"
#include "engine/ui/text.hpp"

namespace app {

// The window's rewarded advert: a modal panel over everything that counts down while the
// player "watches". Watched to its end it earns the reward; its Close ends it early, and the
// reward is lost. Interstitials and banners show nothing.
class WindowAdvertProvider final : public engine::AdvertProvider {
 public:
  static constexpr float kWatchSeconds = 3.0f;

  bool IsReady(const std::string& placement) override;
  void Show(const std::string& placement, std::function<void(engine::AdvertOutcome)> onClosed) override;
  void ShowInterstitial(const std::string& placement) override { (void)placement; }
  void ShowBanner(const std::string& placement) override { (void)placement; }
  void HideBanner() override {}
};

// The panel's clock, on the panel's root: answers once, at the end of the countdown, at Close,
// or (closed) when the panel goes away with its scene.
class AdvertPanel final : public engine::Component {
 public:
  engine::Text* countdown = nullptr;
  std::function<void(engine::AdvertOutcome)> onClosed;
  float remaining = WindowAdvertProvider::kWatchSeconds;

  void End(engine::AdvertOutcome outcome);

 protected:
  void Update() override;
  void OnDestroy() override;
};

} // namespace app
