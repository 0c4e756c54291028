/*
 * Opens the lucky step popup when its button is touched and hides its own object once a lucky step
 * has been obtained. Both reactions are connected in OnEnable and disconnected in OnDisable, so a
 * disabled entry answers neither.
 */
#include "game/screens/lucky_step/lucky_step_entry.hpp"

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/util/log.hpp"
#include "framework/popups/popup_manager.hpp"
#include "game/data/constants/ui_constants.hpp"
#include "game/data/model/application_model.hpp"

namespace Test_Version {

void _LuckyStepEntry::OnEnable() {
  obtainConnection_ = _ApplicationModel::onObtainLuckyStep().Add([this] { OnObtainLuckyStep(); });
  if (engine::Button* button = touchBtn.Get()) touchConnection_ = button->onClick.Add([this] { OnTouched(); });
}

void _LuckyStepEntry::OnDisable() {
  obtainConnection_.Disconnect();
  touchConnection_.Disconnect();
}

void _LuckyStepEntry::OnTouched() {
  PopupManager* popups = PopupManager::Instance();
  // Without a popup manager or a registered popup the touch only logs an error, and the entry
  // stays usable.
  if (popups == nullptr || !PopupManager::IsRegistered(_UIConstants::POP_LUCKY_STEP)) {
    engine::Log::Error(std::string("popup ") + _UIConstants::POP_LUCKY_STEP + " is not registered");
    return;
  }
  popups->ShowPop(_UIConstants::POP_LUCKY_STEP);
}

// Nothing in this class activates the object again, so showing the entry later is up to other
// code.
void _LuckyStepEntry::OnObtainLuckyStep() { gameObject()->SetActive(false); }

} // namespace Test_Version
