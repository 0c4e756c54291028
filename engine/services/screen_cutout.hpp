#pragma once

#include <memory>

#include "engine/services/cutout_provider.hpp"

namespace engine {

// Asks the provider (the desktop's "no cut-out" unless one is installed) for the screen
// cut-out. It passes the callback as it is: the answer may come on another thread, and the
// caller brings it to the main thread before anything else sees it.
class ScreenCutout final {
 public:
  ScreenCutout() = delete;

  static void Request(CutoutCallback onResult);
  // nullptr: back to the desktop provider.
  static void SetProvider(std::unique_ptr<CutoutProvider> provider);
  static CutoutProvider& provider();
  static void Reset();
};

} // namespace engine
