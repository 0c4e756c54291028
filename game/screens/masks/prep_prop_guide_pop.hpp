#pragma once

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"

namespace Test_Version {

// "prep prop guide pop": a note on the pre-level boosters, closed by its close button.
// Nothing opens it yet.
class _PrepPropGuidePop final : public UIPopWithAnim<&PopupAnimManager::NoShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  engine::Ref<engine::Button> closeBtn;

  void Init() override;

 private:
  engine::ScopedConnection closeConnection_;
};

} // namespace Test_Version
