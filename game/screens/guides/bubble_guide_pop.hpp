#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/render/animation_event_receiver.hpp"
#include "engine/render/animator.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"
#include "game/data/model/guide_types.hpp"

namespace Test_Version {

// "bubble guide pop", the introduction of a new bubble: its picture and name, shown at once
// and closed by the end of its intro clip; it has no button. When it has closed the game
// window's chain goes on to the boosters in use.
class _BubbleGuidePop final
    : public UIPopWithAnim<&PopupAnimManager::NoShowAnim, &PopupAnimManager::NoDismissAnim>,
      public engine::AnimationEventReceiver {
 public:
  static constexpr const char* kIntroClip = "bubble guide pop_in";
  static constexpr const char* kDismissEvent = "dismissPopEvent";
  static constexpr int kSoundDelayFrames = 15;

  engine::Ref<engine::Image> bubbleIcon;
  engine::Ref<engine::Text> bubbleNameTex;
  // Sprite paths, entry = guide type - 1.
  std::vector<std::string> bubbleSprites;
  // On the popup's own object, so that the clip's events reach it. Instances share one
  // controller: the closing event is added to it once per run.
  engine::Ref<engine::Animator> popStates;

  // The names shown, by guide type (bomb to vineState).
  static const std::map<BubbleGuideType, std::string>& guideInfos();
  // The closing event has been added to the intro clip.
  static bool isSetAnimEvent();
  // The type's own name ("bomb", "batState"), as the log writes it.
  static const char* TypeName(BubbleGuideType type);

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;
  void afterShow(const ParamMapPtr& parameter) override;
  void afterDismiss(const ParamMapPtr& parameter) override;

  bool OnAnimationEvent(std::string_view functionName, const std::string& stringParameter) override;

  // The intro clip's end: the popup closes itself.
  void dismissPopEvent();
};

} // namespace Test_Version
