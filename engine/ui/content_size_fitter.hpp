#pragma once

#include "engine/core/component.hpp"

namespace engine {

// Sizes its element's height to what the vertical layout group on the same object needs
// (a scroll view's content growing with its rows). Applied at every LateUpdate and on Fit().
class ContentSizeFitter final : public Component {
 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

  // MinSize and PreferredSize are the same here: a stack's least height is its whole height.
  FitMode verticalFit() const { return verticalFit_; }
  void SetVerticalFit(FitMode mode) { verticalFit_ = mode; }

  void Fit();

 protected:
  void OnEnable() override { Fit(); }
  void LateUpdate() override { Fit(); }

 private:
  FitMode verticalFit_ = FitMode::PreferredSize;
};

} // namespace engine
