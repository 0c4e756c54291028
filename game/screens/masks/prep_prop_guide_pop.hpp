#pragma once

#include <functional>

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/i_popup_anim.hpp"
#include "framework/popups/ui_pop_base.hpp"

namespace Test_Version {

// "prep prop guide pop": a note on the pre-level boosters, closed by its close button.
// Nothing opens it yet.
class _PrepPropGuidePop final : public UIPopBase, public IPopupAnim {
 public:
  engine::Ref<engine::Button> closeBtn;

  void Init() override;

  void DoShowAnim(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                  std::function<void()> afterShow) override;
  void DoDismissAnim(engine::CanvasGroup* canvasGroup, engine::RectTransform* wrap,
                     std::function<void()> afterDismiss) override;

 private:
  engine::ScopedConnection closeConnection_;
};

} // namespace Test_Version
