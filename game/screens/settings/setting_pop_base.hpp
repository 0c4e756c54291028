#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/util/event.hpp"
#include "framework/popups/ui_pop_base.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// The shared part of the two settings popups: shows the music, sound and vibration settings
// on their buttons' icons and toggles them; Close closes every popup.
class _SettingPopBase : public UIPopBase {
 public:
  // Indexes of onStates, offStates and triggers.
  enum triggerType { music = 0, sound = 1, vibration = 2 };

  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Button> musicBtn;
  engine::Ref<engine::Button> soundBtn;
  engine::Ref<engine::Button> vibrationBtn;
  // The icon sprites of each setting when on and when off, in triggerType order.
  std::vector<std::string> onStates;
  std::vector<std::string> offStates;

  void Init() override;
  void beforeShow(const ParamMapPtr& parameter) override;

  // The icon a setting's button shows; nullptr when the button has no child image "icon".
  engine::Image* TriggerIcon(int type);

 protected:
  // Close closes every popup; each press after the first in a show does nothing.
  virtual void onCloseBtnClicked();
  void OnDestroy() override;

  // Sets the setting, makes the game follow it (music, haptics) and shows it on the icon.
  void ApplySetting(int type, bool on);

 private:
  void OnMusicClicked();
  void OnSoundClicked();
  void OnVibrationClicked();

  // The icons, found on first use under each setting's button.
  std::vector<engine::Ref<engine::Image>> triggers;
  bool isClosePressed_ = false;
  engine::ScopedConnection closeConnection_;
  engine::ScopedConnection musicConnection_;
  engine::ScopedConnection soundConnection_;
  engine::ScopedConnection vibrationConnection_;
};

} // namespace Test_Version
