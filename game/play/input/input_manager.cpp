#include "game/play/input/input_manager.hpp"

#include "engine/input/input.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/event_system.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/data/model/application_model.hpp"

namespace Test_Version {
namespace {

bool IsPlaying() { return _ApplicationModel::CurrGameState() == GameState::Playing; }

} // namespace

void _InputManager::Start() { engine::Input::SetMultiTouchEnabled(false); }

void _InputManager::Update() {
  if (!IsPlaying() || engine::Input::touchCount() == 0) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  switch (touch.phase) {
    case engine::TouchPhase::Began:
      Began(touch.fingerId);
      break;
    case engine::TouchPhase::Moved:
    case engine::TouchPhase::Stationary:
      if (isPressed_) Stay(touch.position);
      break;
    case engine::TouchPhase::Ended:
    case engine::TouchPhase::Canceled:
      if (isPressed_) Ended();
      break;
  }
}

void _InputManager::LateUpdate() {
  if (!IsPlaying() && isPressed_ && !isHoveringUI_) {
    isPressed_ = false;
    onInputEnded.Raise();
  }
}

void _InputManager::Began(int fingerId) {
  // Only one finger is modelled, so a new touch means the followed one is over even when its
  // end went unseen (it ended over the interface while play was stopped): without this reset
  // the stale flags would swallow the new touch.
  isPressed_ = true;
  isHoveringUI_ = engine::EventSystem::IsPointerOverGameObject(fingerId);
  if (!isHoveringUI_) onInputBegan.Raise();
}

void _InputManager::Stay(engine::Vector2 screenPoint) {
  if (isHoveringUI_) return;
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return;
  const engine::Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.0f});
  onInputStay.Raise({world.x, world.y});
}

void _InputManager::Ended() {
  if (!isHoveringUI_) onInputEnded.Raise();
  isPressed_ = false;
  isHoveringUI_ = false;
}

} // namespace Test_Version
