#include "game/play/props/gaming_prop_manager.hpp"

#include <utility>

#include "game/data/model/application_model.hpp"
#include "game/play/controller/game_window_play.hpp"

namespace Test_Version {

void _GamingPropManager::CheckShowPropItem(int propIdx) {
  if (isUsingProp_) return;
  usingProp_ = static_cast<PropType>(propIdx);
}

void _GamingPropManager::SetPropRotate(engine::Quaternion rotation) {
  if (engine::Transform* warp = propWarp.Get()) warp->SetLocalRotation(rotation);
}

void _GamingPropManager::ConsumePropItem() {
  isUsingProp_ = true;
  _ApplicationModel::UseProp(usingProp_);
  if (GameWindowPlay* window = GameWindowPlay::Current()) window->HideCancelBtn();
}

void _GamingPropManager::ShootPropItem(const std::vector<engine::Vector3>& tracks,
                                       std::function<void()> onCompleted) {
  (void)tracks;
  if (onCompleted) onCompleted();
}

void _GamingPropManager::PropItemPerform(PropType type, engine::Vector3 vectorParam,
                                         std::function<void()> callback) {
  (void)type;
  (void)vectorParam;
  if (!isUsingProp_) return;
  usingProp_ = PropType::Null;
  if (callback) callback();
}

void _GamingPropManager::onPropPerformCompleted() {
  isUsingProp_ = false;
  if (GameWindowPlay* window = GameWindowPlay::Current()) window->HideUseGamePropLayout();
}

} // namespace Test_Version
