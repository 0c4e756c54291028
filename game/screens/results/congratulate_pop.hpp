#pragma once

#include <string>
#include <string_view>

#include "engine/render/animation_event_receiver.hpp"
#include "engine/ui/pointer_event_data.hpp"
#include "engine/ui/pointer_handlers.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// "congratulate pop", opened by level play on a won level: marks the level won, celebrates,
// and on a tap or at the end of its "victory" clip, whichever comes first, hands over to the
// result popup the level earns.
class _CongratulatePop final
    : public UIPopWithAnim<&PopupAnimManager::NoShowAnim, &PopupAnimManager::NoDismissAnim>,
      public engine::IPointerClickHandler,
      public engine::AnimationEventReceiver {
 public:
  static constexpr const char* kVictoryClip = "victory";
  static constexpr const char* kDismissEvent = "toDismissPop";
  static constexpr float kRoarDelay = 0.75f;
  static constexpr float kFlyDelay = 1.0f;

  // The end-of-clip event has been added to the shared clip, once for the class.
  static bool isInitAnimEvent();

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;
  void afterShow(const ParamMapPtr& parameter) override;

  void OnPointerClick(engine::PointerEventData& eventData) override;
  bool OnAnimationEvent(std::string_view functionName, const std::string& stringParameter) override;

  void toDismissPop();

 private:
  // The exit has begun: a tap and the clip's end both arriving make one result popup.
  bool isExit = false;
};

} // namespace Test_Version
