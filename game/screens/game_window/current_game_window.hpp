#pragma once

#include "framework/windows/ui_window_base.hpp"
#include "framework/windows/window_manger.hpp"
#include "game/screens/game_window/game_window.hpp"

namespace Test_Version {

// The game window when it is the current window, else nullptr: the chain's popups hand the
// next step to it only then.
inline _GameWindow* CurrentGameWindow() {
  WindowManger* windows = WindowManger::Instance();
  UIWindowBase* current = nullptr;
  if (windows == nullptr || !windows->TryGetCurrent(current)) return nullptr;
  return dynamic_cast<_GameWindow*>(current);
}

} // namespace Test_Version
