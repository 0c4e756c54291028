#pragma once

#include <functional>

namespace engine {

// The install-attribution service. Started once; it reports readiness, and later whether the
// game should hide what attribution asks to hide. Reports come on the main thread.
class AttributionProvider {
 public:
  virtual ~AttributionProvider() = default;

  virtual void Start(std::function<void()> onReady, std::function<void(bool hidden)> onHide) = 0;
};

// The desktop stand-in: ready at once, never asks to hide.
class InstantAttributionProvider final : public AttributionProvider {
 public:
  void Start(std::function<void()> onReady, std::function<void(bool)>) override { onReady(); }
};

} // namespace engine
