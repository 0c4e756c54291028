#pragma once

#include <functional>

#include "engine/math/vector.hpp"

namespace Test_Version {

// What level play asks of the game window. The window lives a layer above level play and
// implements this; level play reaches it through the window manager and acts only when the
// window there is one of these. Tests fake it.
class GameWindowPlay {
 public:
  GameWindowPlay() = default;
  GameWindowPlay(const GameWindowPlay&) = delete;
  GameWindowPlay& operator=(const GameWindowPlay&) = delete;
  virtual ~GameWindowPlay() = default;

  // Every control of the window stops (or starts again) taking input.
  virtual void LockOperation() = 0;
  virtual void UnlockOperation() = 0;
  // Opens "game target pop"; afterShow runs once its show animation has ended, and never
  // when the banner could not be shown.
  virtual void ShowTargetPop(std::function<void()> afterShow) = 0;
  virtual void ShowUseGamePropLayout() {}
  virtual void HideUseGamePropLayout() {}
  virtual void HideCancelBtn() {}
  // Where rescued birds fly, in world space.
  virtual engine::Vector3 birdTarget() const { return {}; }

  // The window manager's current window when it is a game window; nullptr otherwise.
  static GameWindowPlay* Current();
};

} // namespace Test_Version
