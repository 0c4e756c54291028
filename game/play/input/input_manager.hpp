#pragma once

#include "engine/math/vector.hpp"
#include "engine/util/event.hpp"
#include "framework/singletons/singleton_mono.hpp"

namespace Test_Version {

// Turns the first touch into aim events while the game is being played. Touches that begin
// over the user interface stay silent, so the game window's buttons never aim or shoot.
class _InputManager final : public VelmoUtils::SingletonMono<_InputManager> {
 public:
  // A touch began outside the user interface.
  engine::Event<> onInputBegan;
  // The followed touch moved or stayed; the point is in world coordinates.
  engine::Event<engine::Vector2> onInputStay;
  // The followed touch ended or was cancelled, or play stopped while it was held.
  engine::Event<> onInputEnded;

  bool isPressed() const { return isPressed_; }
  bool isHoveringUI() const { return isHoveringUI_; }

 protected:
  void Start() override;
  void Update() override;
  // Runs after every per-frame update, so a state change made this frame releases the touch
  // in the same frame.
  void LateUpdate() override;

 private:
  void Began(int fingerId);
  void Stay(engine::Vector2 screenPoint);
  void Ended();

  bool isPressed_ = false;
  bool isHoveringUI_ = false;
};

} // namespace Test_Version
