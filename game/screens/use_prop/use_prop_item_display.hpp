#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/animation_event_receiver.hpp"
#include "engine/ui/image.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// One booster of "game use prop": its picture, and, part-way through its appear clip, the call
// that has level play change the booster's bubbles, with a trail flying to each of them.
class _UsePropItemDisplay final : public engine::Component, public engine::AnimationEventReceiver {
 public:
  static constexpr const char* kAppearClip = "prop_item_appear";
  static constexpr const char* kUsePropEvent = "usePropFunction";
  // Where the event sits in the clip, as a share of its length.
  static constexpr float kUsePropAt = 0.8f;
  // From a trail's arrival to its return to the pool.
  static constexpr float kTrailRecycleDelay = 1.5f;

  engine::Ref<engine::Image> propIcon;

  // The event has been added to the shared clip this run.
  static bool isInitAnimEvent();

  void SetPropItemSprite(PropType propType, const std::string& sprite);
  PropType currPropType() const { return currPropType_; }

  // The booster's enter animation in level play; nothing for a booster without one.
  void usePropFunction();
  // A trail from this item to target in duration seconds.
  void motionVfxAnim(float duration, engine::Vector3 target);
  // The item's point in the world, where its trails start.
  engine::Vector3 WorldPosition() const;

  bool OnAnimationEvent(std::string_view functionName, const std::string& stringParameter) override;

 protected:
  void Awake() override;

 private:
  PropType currPropType_ = PropType::Null;
};

} // namespace Test_Version
