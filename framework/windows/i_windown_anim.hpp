#pragma once

#include <functional>

namespace engine {
class CanvasGroup;
} // namespace engine

// How a window animates in and out; UIWindowBase::Init finds it on the window's own object.
// An implementation calls the action it is given exactly once, when its animation has ended.
class IWindownAnim {
 public:
  virtual ~IWindownAnim() = default;

  virtual void DoShowAnim(engine::CanvasGroup* canvasGroup, std::function<void()> afterShow) = 0;
  virtual void DoDismissAnim(engine::CanvasGroup* canvasGroup, std::function<void()> afterDismiss) = 0;

 protected:
  IWindownAnim() = default;
  IWindownAnim(const IWindownAnim&) = default;
  IWindownAnim& operator=(const IWindownAnim&) = default;
};
