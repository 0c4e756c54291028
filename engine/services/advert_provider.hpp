#pragma once

#include <functional>
#include <string>

namespace engine {

// How a rewarded advert ends. Complete earns the reward; Skip and Close do not; None means no
// advert is ready.
enum class AdvertOutcome { Complete, Skip, Close, None };

inline const char* ToString(AdvertOutcome outcome) {
  switch (outcome) {
    case AdvertOutcome::Complete: return "complete";
    case AdvertOutcome::Skip: return "skip";
    case AdvertOutcome::Close: return "close";
    case AdvertOutcome::None: return "none";
  }
  return "?";
}

// Where adverts come from: the scripted stand-in headless, a modal panel in the window.
// Main thread only.
class AdvertProvider {
 public:
  virtual ~AdvertProvider() = default;

  virtual bool IsReady(const std::string& placement) = 0;
  // Shows a rewarded advert and calls onClosed once, when it closes.
  virtual void Show(const std::string& placement, std::function<void(AdvertOutcome)> onClosed) = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;
  virtual void ShowBanner(const std::string& placement) = 0;
  virtual void HideBanner() = 0;
};

} // namespace engine
