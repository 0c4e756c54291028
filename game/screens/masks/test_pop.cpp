#include "game/screens/masks/test_pop.hpp"

#include <string>

#include "framework/invoke/delay_to_invoke.hpp"
#include "framework/popups/popup_extensions.hpp"
#include "framework/popups/popup_manager.hpp"

namespace Test_Version {

void _TestPop::afterShow(const ParamMapPtr& /*parameter*/) {
  // By name, not by pointer: the call is never cancelled and may outlive the popup.
  DelayToInvoke::DelayToInvokeBySecond(
      [popName = name()] { PopupExtensions::DismissPopWithCache(PopupManager::Instance(), popName); }, kShowSeconds);
}

} // namespace Test_Version
