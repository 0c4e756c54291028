#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/math/vector.hpp"
#include "engine/tween/tween_handle.hpp"
#include "engine/util/event.hpp"
#include "framework/containers/key_and_value.hpp"
#include "framework/containers/serialize_table.hpp"
#include "framework/singletons/singleton_mono.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

class _GameManager;

// The scene object of one in-level booster: shown while it is selected, flown to its target
// and played there. The base does nothing.
class _GamingBaseController : public engine::Component {
 public:
  // No behaviour depends on it.
  bool isDisplayAnim = false;
  // Raised when the booster's effect animation has ended.
  engine::Event<> onUsePropCompleted;

  virtual PropType propType() const = 0;
  virtual void Initialize() {}
  virtual void ShowProp(std::function<void()> afterCallback) { (void)afterCallback; }
  virtual void HideProp(std::function<void()> afterCallback) { (void)afterCallback; }
  // Plays the effect; callback runs right after the sound and the animation have started.
  virtual void PropPerform(engine::Vector3 vectorParam, std::function<void()> callback) {
    (void)vectorParam;
    (void)callback;
  }
  virtual void ResetProp(std::function<void()> afterCallback) { (void)afterCallback; }
};

// Swaps the shooter for the selected in-level booster's object, spends the booster, flies it
// along the aim and tells level play when it has finished.
class _GamingPropManager final : public VelmoUtils::SingletonMono<_GamingPropManager> {
 public:
  class GamingPropCtrlPair final : public VelmoUtils::KeyAndValue<PropType, engine::Ref<_GamingBaseController>> {
   public:
    using KeyAndValue::KeyAndValue;
  };
  // The booster objects by type, listed where the scene is built.
  class GamingPropCtrlTable final
      : public VelmoUtils::SerializeTable<PropType, engine::Ref<_GamingBaseController>, GamingPropCtrlPair> {};

  // What the dump reads: idle (the shooter shows), shown (a booster is selected) or in use
  // (spent, not finished yet).
  enum class State { Idle, Shown, InUse };

  // World units per second along the aim's polyline.
  static constexpr float kFlightSpeed = 50.0f;

  // The holder of the booster objects: turned to the aim and flown along the polyline.
  engine::Ref<engine::Transform> propWarp;
  // The shooter's part of the stage, moved away while a booster is shown.
  engine::Ref<engine::Transform> others;
  engine::Vector2 hidePoint{0.0f, 40000.0f};
  engine::Vector2 showPoint{0.0f, 0.0f};
  GamingPropCtrlTable gamingPropTable;

  // Readies every booster object and follows the level's booster selection; runs before the
  // first frame, once.
  void initialize();
  // Ignored while a booster is in use; 0 brings the shooter back.
  void CheckShowPropItem(int propIdx);
  void ShowShooter(bool showShooter);
  // The game window's booster layout and back; nothing when the current window is another.
  void showPropLayout();
  void hidePropLayout();
  void SetPropRotate(engine::Quaternion rotation);
  // Spends the selected booster (free on its unlock level).
  void ConsumePropItem();
  // Flies the holder through the world points at kFlightSpeed; on arrival one light pulse, then
  // onCompleted.
  void ShootPropItem(const std::vector<engine::Vector3>& tracks, std::function<void()> onCompleted);
  // Does nothing (and calls nothing) unless a booster has been spent and not yet finished.
  void PropItemPerform(PropType type, engine::Vector3 vectorParam, std::function<void()> callback);
  void onPropPerformCompleted();

  PropType usingProp() const { return usingProp_; }
  bool isUsingProp() const { return isUsingProp_; }
  State state() const;

 protected:
  void Start() override;

 private:
  // The table's object of that type; an error line and nullptr when there is none.
  _GamingBaseController* PropOf(PropType type);
  void ResetWarp();

  PropType usingProp_ = PropType::Null;
  bool isUsingProp_ = false;
  bool initialized_ = false;
  // Whose booster selection is followed.
  engine::Ref<_GameManager> game_;
  engine::TweenHandle flight_;
  std::vector<engine::ScopedConnection> completedConnections_;
  engine::ScopedConnection selectConnection_;
};

} // namespace Test_Version
