/*
 * Keeps the dragon, shield and shot stop in step with the level: initializing shows the shield,
 * hides the stop and subscribes to the level's end, which puts everything away again. Entry and
 * climb run as coroutines on this component, so they live only while its object is active. The
 * exit is left to the dragon's own tween, with the cloud line animation added to its completion.
 */
#include "game/play/soar/soar_mode_manager.hpp"

#include <utility>

#include "engine/util/log.hpp"
#include "game/play/controller/game_manager.hpp"

namespace Test_Version {

engine::Transform* _SoarModeManager::DragonTrans() const {
  _DragonController* dragon = dragonCtrl.Get();
  return dragon != nullptr ? dragon->transform() : nullptr;
}

void _SoarModeManager::StopShotsAt(engine::Vector2 local) {
  engine::Transform* stop = cellStop.Get();
  if (stop == nullptr) return;
  // Moved before it is activated, so the stop never becomes active on the cell it held before.
  stop->SetLocalPosition({local.x, local.y, 0.0f});
  stop->gameObject()->SetActive(true);
}

void _SoarModeManager::InitializeSoarMode() {
  gameObject()->SetActive(true);
  if (engine::GameObject* object = shield.Get()) object->SetActive(true);
  if (engine::Transform* stop = cellStop.Get()) stop->gameObject()->SetActive(false);
  // Forgets the cell of the previous level; ending a level leaves it readable until this point.
  _rowCol = HexagonPoint(-1, -1, 0, EraseType::Null);
  if (_GameManager* manager = _GameManager::Instance()) {
    endConnection_ = manager->onGameEnd().Add([this] { endSoarMode(); });
  }
}

void _SoarModeManager::endSoarMode() {
  // Dropped first, so a later level end does not reach this manager until InitializeSoarMode
  // subscribes again.
  endConnection_.Disconnect();
  if (engine::GameObject* object = shield.Get()) object->SetActive(false);
  // The dragon puts itself away too, but only from its first frame on: one that entered in
  // the level's last frame must not show up at the next level's start.
  if (_DragonController* dragon = dragonCtrl.Get()) dragon->gameObject()->SetActive(false);
  // Deactivating stops the dragon's routines with it.
  gameObject()->SetActive(false);
}

void _SoarModeManager::EnterMotion(float x, float y, std::function<void()> completeCallback) {
  if (dragonCtrl.Get() == nullptr) {
    engine::Log::Error("_SoarModeManager: no dragon to enter");
    // Returns without running completeCallback, whereas MotionWithTrack runs its callback even
    // without a dragon.
    return;
  }
  entry_ = StartCoroutine(_DragonController::enterMotionAnim(dragonCtrl, x, y, std::move(completeCallback)));
}

engine::RoutineHandle _SoarModeManager::MotionWithTrack(const std::vector<engine::Vector2>* track,
                                                        std::function<void()> completeCallback) {
  if (track == nullptr || track->empty() || dragonCtrl.Get() == nullptr) {
    if (track != nullptr && !track->empty()) engine::Log::Error("_SoarModeManager: no dragon to move");
    if (completeCallback) completeCallback();
    return {};
  }
  // The routine takes the track by value, so the caller may change or free its vector once this
  // returns.
  motion_ = StartCoroutine(_DragonController::motionAnim(dragonCtrl, *track, std::move(completeCallback)));
  return motion_;
}

void _SoarModeManager::ExitMotion(std::function<void()> onCompleted) {
  // The completion may come after this manager is gone. The cloud line is then skipped, but the
  // caller's callback still runs.
  const engine::Ref<_SoarModeManager> self(this);
  auto afterExit = [self, callback = std::move(onCompleted)] {
    if (_SoarModeManager* manager = self.Get()) {
      if (engine::Animator* cloud = manager->cloudLineStates.Get()) cloud->Play(kCloudLineOut);
    }
    if (callback) callback();
  };
  _DragonController* dragon = dragonCtrl.Get();
  if (dragon == nullptr) {
    engine::Log::Error("_SoarModeManager: no dragon to fly out");
    afterExit();
    return;
  }
  dragon->exitMotionAnim(std::move(afterExit));
}

} // namespace Test_Version
