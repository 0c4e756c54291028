#pragma once

#include <string>

#include "engine/util/event.hpp"

// The screens' interstitial requests at fixed points of the level flow. No interstitial is
// ever shown: the answer is false at once and the caller goes on.
class ADManager final {
 public:
  ADManager() = delete;

  static bool ShowInter(const std::string& position);

  // Raised with the placement of every request, before it is answered. Cleared by
  // engine::ResetProcessState.
  static engine::Event<const std::string&>& onInterRequested();
};
