#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/render/animation_event_receiver.hpp"
#include "engine/render/animator.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// "unlock chapter pop", shown on the main window after a chapter's last level: the next
// chapter's name and picture. Continue moves the chapter and the level on and plays the
// closing clip, at whose end the popup closes through the popup cache.
class _UnlockChapterPop final
    : public UIPopWithAnim<&PopupAnimManager::NoShowAnim, &PopupAnimManager::NoDismissAnim>,
      public engine::AnimationEventReceiver {
 public:
  static constexpr const char* kClickClip = "unlock_click";
  static constexpr const char* kClickTrigger = "clicked";
  static constexpr const char* kDismissEvent = "dismissPop";
  static constexpr float kSoundDelay = 0.9f;

  engine::Ref<engine::Button> continueBtn;
  engine::Ref<engine::Text> chapterNameTex;
  engine::Ref<engine::Image> chapterPicture;
  // On the popup's own object, so that the clip's events reach it.
  engine::Ref<engine::Animator> popStates;
  // Sprite paths by chapter index.
  std::vector<std::string> chapterSprites;
  // By chapter index.
  std::array<std::string, 5> chapterNames{"Encounter", "CrystalStone", "Swing", "Marsh", "Snowball"};

  // The closing event has been added to the click clip.
  static bool isInitAnimEvent();

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;
  void afterShow(const ParamMapPtr& parameter) override;

  bool OnAnimationEvent(std::string_view functionName, const std::string& stringParameter) override;

  // The click clip's end.
  void dismissPop();

 private:
  void OnContinueClicked();

  bool isBtnPressed = false;
  engine::ScopedConnection continueConnection_;
};

} // namespace Test_Version
