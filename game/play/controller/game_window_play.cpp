/*
 * Finds the current game window through the window manager, by its run-time type.
 */
#include "game/play/controller/game_window_play.hpp"

#include "framework/windows/ui_window_base.hpp"
#include "framework/windows/window_manger.hpp"

namespace Test_Version {

GameWindowPlay* GameWindowPlay::Current() {
  WindowManger* windows = WindowManger::Instance();
  UIWindowBase* current = nullptr;
  if (windows == nullptr || !windows->TryGetCurrent(current)) return nullptr;
  // Null too when the current window does not implement GameWindowPlay.
  return dynamic_cast<GameWindowPlay*>(current);
}

} // namespace Test_Version
