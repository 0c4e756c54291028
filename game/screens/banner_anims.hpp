#pragma once

#include <functional>

#include "engine/ui/canvas_group.hpp"
#include "engine/core/transform.hpp"

namespace Test_Version {

// The banners' entrance and exit: the banner sounds with the framework's banner slide. The
// banner starts see-through and takes no touches until it has slid in.
void ShowBannerWithSound(engine::CanvasGroup* group, engine::RectTransform* panel, std::function<void()> afterShow);
void DismissBannerWithSound(engine::CanvasGroup* group, engine::RectTransform* panel,
                            std::function<void()> afterDismiss);

} // namespace Test_Version
