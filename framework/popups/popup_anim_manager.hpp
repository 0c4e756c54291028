#pragma once

#include <functional>

namespace engine {
class CanvasGroup;
class RectTransform;
} // namespace engine

// The shared popup animations that popup classes forward their IPopupAnim calls to. Each works
// on the popup's canvas group and its panel ("wrap") and calls its action once, at its end.
// After a show: alpha 1, wrap scale 1, group interactable. After a dismiss: alpha 0, wrap
// scale 0, group not interactable, which the next show undoes.
class PopupAnimManager final {
 public:
  PopupAnimManager() = delete;

  // Pop-in from half size with a bump to 1.05, where "pop_appear" sounds; 0.25 s in all.
  static void BaseShowAnim(engine::CanvasGroup* group, engine::RectTransform* wrap, std::function<void()> afterShow);
  // Everything at its end state and the action before returning.
  static void NoShowAnim(engine::CanvasGroup* group, engine::RectTransform* wrap, std::function<void()> afterShow);
  // Slides the panel down from half its height above while fading in; 0.3 s.
  static void BannerShowAnim(engine::CanvasGroup* group, engine::RectTransform* wrap, std::function<void()> afterShow);
  // Quick fade-out in 0.06 s.
  static void NoDismissAnim(engine::CanvasGroup* group, engine::RectTransform* wrap,
                            std::function<void()> afterDismiss);
  // Slides the panel back up by half its height in 0.3 s, fading late.
  static void BannerDismissAnim(engine::CanvasGroup* group, engine::RectTransform* wrap,
                                std::function<void()> afterDismiss);
};
