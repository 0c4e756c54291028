#pragma once

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "engine/ui/text.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// "gaming prop guide mask": a hand and a round hole over an in-level booster's button, with the
// unlock words or, given "sss", a reminder. Whoever shows it closes it when the button is tapped.
class _GamingPropGuideMask final
    : public UIPopWithAnim<&PopupAnimManager::NoShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  // Any boxed bool under this key asks for the reminder's words.
  static constexpr const char* kRemindKey = "sss";
  static constexpr float kRadius = 100.0f;

  engine::Ref<engine::GameObject> guideHand;
  engine::Ref<engine::Text> hintTex;
  // Where the buttons sit: x from the canvas centre, y above its bottom. The hole's centre is
  // worked out from the canvas height at each show, since the window may have been resized.
  engine::Vector2 rocketPos{-239.0f, 384.0f};
  engine::Vector2 missilePos{-423.0f, 384.0f};
  engine::Vector2 bangPos{239.0f, 384.0f};
  engine::Vector2 rainbowPos{423.0f, 384.0f};

  static std::string UnlockText(const std::string& name);
  static std::string RemindText(const std::string& name);

  void afterShow(const ParamMapPtr& parameter) override;
  void beforeDismiss(const ParamMapPtr& parameter) override;

 private:
  const engine::Vector2* GuidePos(PropType propType) const;
};

} // namespace Test_Version
