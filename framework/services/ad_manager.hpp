#pragma once

#include <string>

// The screens' interstitial requests at fixed points of the level flow. No interstitial is
// ever shown: the answer is false at once and the caller goes on.
class ADManager final {
 public:
  ADManager() = delete;

  static bool ShowInter(const std::string& position);
};
