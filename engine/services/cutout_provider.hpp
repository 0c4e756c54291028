#pragma once

#include <functional>

namespace engine {

// The edges of a screen cut-out (a notch, a camera hole) in screen pixels, x from the left and
// y counted from the top of the screen: the cut-out spans left..right and top..bottom.
struct CutoutInsets {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  bool operator==(const CutoutInsets&) const = default;
};

using CutoutCallback = std::function<void(bool hasCutout, CutoutInsets insets)>;

// The screen cut-out report. The answer may come on any thread; whoever asks brings it to the
// main thread.
class CutoutProvider {
 public:
  virtual ~CutoutProvider() = default;

  virtual void Request(CutoutCallback onResult) = 0;
};

// The desktop: no cut-out, answered at once on the calling thread.
class DesktopCutoutProvider final : public CutoutProvider {
 public:
  void Request(CutoutCallback onResult) override {
    if (onResult) onResult(false, CutoutInsets{});
  }
};

} // namespace engine
