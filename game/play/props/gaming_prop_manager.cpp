/*
 * Carries an in-level booster from selection to the shooter's return. A selection raised by the
 * level controller reaches CheckShowPropItem, which trades the shooter for the booster object.
 * ConsumePropItem must then come before PropItemPerform, because the performance is refused until
 * isUsingProp_ is set; ShootPropItem flies the holder in between. The booster's completion event
 * leads to onPropPerformCompleted, which raises selection 0 and so comes back through
 * CheckShowPropItem to restore the shooter.
 */
#include "game/play/props/gaming_prop_manager.hpp"

#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/find.hpp"
#include "engine/services/haptics.hpp"
#include "engine/tween/tween_shortcuts.hpp"
#include "engine/util/log.hpp"
#include "game/data/model/application_model.hpp"
#include "game/play/controller/game_manager.hpp"
#include "game/play/controller/game_window_play.hpp"
#include "game/play/controller/play_event_log.hpp"

namespace Test_Version {

void _GamingPropManager::Start() { initialize(); }

void _GamingPropManager::initialize() {
  // A second run would subscribe again, and each finished booster would then be handled twice.
  if (initialized_) return;
  initialized_ = true;
  for (GamingPropCtrlPair& pair : gamingPropTable.getList()) {
    _GamingBaseController* prop = pair.Value.Get();
    if (prop == nullptr) continue;
    prop->Initialize();
    completedConnections_.push_back(prop->onUsePropCompleted.Add([this] { onPropPerformCompleted(); }));
  }
  // The level controller may not have woken yet; its event is there all the same.
  _GameManager* game = _GameManager::Instance();
  if (game == nullptr) game = engine::FindObjectOfType<_GameManager>(true);
  game_ = game;
  if (game != nullptr) {
    selectConnection_ = game->onUseGamingProp.Add([this](int propIdx) { CheckShowPropItem(propIdx); });
  } else {
    engine::Log::Error("_GamingPropManager: no _GameManager; the boosters will not be shown");
  }
}

_GamingBaseController* _GamingPropManager::PropOf(PropType type) {
  std::map<PropType, engine::Ref<_GamingBaseController>>* table = nullptr;
  // A table that cannot be built is treated like a missing booster: both callers test for nullptr,
  // so the exception stops here.
  try {
    table = &gamingPropTable.getTable();
  } catch (const std::invalid_argument& error) {
    engine::Log::Error(std::string("_GamingPropManager: booster table: ") + error.what());
    return nullptr;
  }
  auto it = table->find(type);
  _GamingBaseController* prop = it != table->end() ? it->second.Get() : nullptr;
  if (prop == nullptr) {
    engine::Log::Error("_GamingPropManager: no booster object for type " + std::to_string(static_cast<int>(type)));
  }
  return prop;
}

void _GamingPropManager::CheckShowPropItem(int propIdx) {
  // onPropPerformCompleted clears this flag before it raises 0; otherwise its own request would be
  // dropped here.
  if (isUsingProp_) return;
  if (usingProp_ != PropType::Null) {
    if (_GamingBaseController* shown = PropOf(usingProp_)) shown->HideProp(nullptr);
  }
  if ((propIdx & 0xFF) != 0) {
    ShowShooter(false);
    showPropLayout();
    if (_GamingBaseController* prop = PropOf(static_cast<PropType>(propIdx))) prop->ShowProp(nullptr);
  } else {
    ShowShooter(true);
    hidePropLayout();
    ResetWarp();
  }
  // Stored last, because the hiding step above needs the previous selection.
  usingProp_ = static_cast<PropType>(propIdx);
}

void _GamingPropManager::ShowShooter(bool showShooter) {
  engine::Transform* shooter = others.Get();
  if (shooter == nullptr) return;
  const engine::Vector2 point = showShooter ? showPoint : hidePoint;
  shooter->SetLocalPosition({point.x, point.y, 0.0f});
}

void _GamingPropManager::showPropLayout() {
  if (GameWindowPlay* window = GameWindowPlay::Current()) window->ShowUseGamePropLayout();
}

void _GamingPropManager::hidePropLayout() {
  if (GameWindowPlay* window = GameWindowPlay::Current()) window->HideUseGamePropLayout();
}

void _GamingPropManager::SetPropRotate(engine::Quaternion rotation) {
  if (engine::Transform* warp = propWarp.Get()) warp->SetLocalRotation(rotation);
}

void _GamingPropManager::ConsumePropItem() {
  // Set before the spend, so a selection change raised while spending is ignored.
  isUsingProp_ = true;
  _ApplicationModel::UseProp(usingProp_);
  if (GameWindowPlay* window = GameWindowPlay::Current()) window->HideCancelBtn();
}

void _GamingPropManager::ShootPropItem(const std::vector<engine::Vector3>& tracks,
                                       std::function<void()> onCompleted) {
  auto arrive = [onCompleted = std::move(onCompleted)] {
    engine::Haptics::Light();
    if (onCompleted) onCompleted();
  };
  engine::Transform* warp = propWarp.Get();
  // With nothing to fly or no path, the arrival still runs, at once, so a caller waiting for it is
  // not left hanging.
  if (warp == nullptr || tracks.empty()) {
    if (warp == nullptr) engine::Log::Error("_GamingPropManager: no booster holder; the booster arrives at once");
    arrive();
    return;
  }
  // Two flights must not drive the holder together.
  flight_.Kill();
  // Speed-based, so the time follows the path: 25 units at 50 per second take 0.5 s.
  flight_ = engine::tween::DOPath(warp, tracks, kFlightSpeed, engine::PathType::Linear)
                ->SetSpeedBased()
                ->SetEase(engine::Ease::Linear)
                ->OnComplete(std::move(arrive));
}

void _GamingPropManager::PropItemPerform(PropType type, engine::Vector3 vectorParam,
                                         std::function<void()> callback) {
  if (!isUsingProp_) return;
  // Cleared while isUsingProp_ stays set: the state still reads InUse, and the selection of 0 at
  // the end finds no earlier booster to hide.
  usingProp_ = PropType::Null;
  if (_GamingBaseController* prop = PropOf(type)) {
    prop->PropPerform(vectorParam, std::move(callback));
    return;
  }
  // No object will ever say it has finished: the level's part still runs and the booster
  // ends here.
  if (callback) callback();
  onPropPerformCompleted();
}

void _GamingPropManager::onPropPerformCompleted() {
  isUsingProp_ = false;
  hidePropLayout();
  ResetWarp();
  PlayEventLog::Record("booster done");
  if (_GameManager* game = game_.Get()) {
    // Comes back through selectConnection_ to CheckShowPropItem(0) and also tells other listeners;
    // without a level controller the call is made directly.
    game->onUseGamingProp.Raise(0);
  } else {
    CheckShowPropItem(0);
  }
}

_GamingPropManager::State _GamingPropManager::state() const {
  // Tested first, since usingProp_ is already Null while the effect plays.
  if (isUsingProp_) return State::InUse;
  return usingProp_ != PropType::Null ? State::Shown : State::Idle;
}

void _GamingPropManager::ResetWarp() {
  engine::Transform* warp = propWarp.Get();
  if (warp == nullptr) return;
  // A flight still running would overwrite the reset position on its next step.
  flight_.Kill();
  warp->SetLocalPosition({0.0f, 0.0f, 0.0f});
  warp->SetLocalRotation(engine::Quaternion::identity());
}

} // namespace Test_Version
