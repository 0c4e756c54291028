#pragma once

#include <functional>
#include <memory>

#include "engine/services/attribution_provider.hpp"

namespace engine {

// Attribution's ready and hide reports for the game. The provider (the instant stand-in unless
// one is installed) starts on first use. Main thread only.
class Attribution final {
 public:
  Attribution() = delete;

  // Runs once attribution is ready; at once when it already is.
  static void OnReady(std::function<void()> callback);
  // Runs on every hide report, from now on.
  static void OnHide(std::function<void(bool hidden)> callback);
  static bool IsReady();

  // Replaces the provider and starts it; reports of the one replaced are ignored from now on.
  // nullptr: back to the instant stand-in.
  static void SetProvider(std::unique_ptr<AttributionProvider> provider);
  static void Reset();
};

} // namespace engine
