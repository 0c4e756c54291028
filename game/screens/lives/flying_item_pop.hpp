#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/prefab.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/transform.hpp"
#include "engine/math/vector.hpp"
#include "framework/popups/popup_anim_manager.hpp"
#include "framework/popups/ui_pop_with_anim.hpp"
#include "framework/ui/param_map.hpp"

namespace Test_Version {

// One effect of "flying item pop": the item (made from pref, with a canvas group) flies to
// target, under which it is made.
struct FlyingGroup {
  std::string eventKey;
  engine::Ref<engine::Transform> target;
  engine::Prefab pref;
};

// "flying item pop": flies an item from a screen position to its target; the heart of a coin
// refill lands on the begin popup's Play and lights it. Shown and closed outside the cache.
class _FlyingItemPop final
    : public UIPopWithAnim<&PopupAnimManager::NoShowAnim, &PopupAnimManager::NoDismissAnim> {
 public:
  static constexpr const char* POSITION_KEY_FLY_HEART = "fly heart";
  static constexpr float kStartDelay = 0.5f;
  static constexpr float kRiseSeconds = 0.4f;
  static constexpr float kRiseScale = 1.3f;
  static constexpr float kShrinkSeconds = 0.5f;
  static constexpr float kEndScale = 0.5f;
  static constexpr float kRiseHeight = 20.0f;
  static constexpr float kFadeDelay = 0.425f;
  static constexpr float kFadeSeconds = 0.075f;
  static constexpr float kFlySeconds = 0.5f;

  std::vector<FlyingGroup> flyingGroups;

  // A UI element's place on its canvas: the screen positions the lives popups hand over.
  static engine::Vector2 CanvasPoint(const engine::Transform* element);

  void beforeShow(const ParamMapPtr& parameter) override;

 private:
  void FlyHeart(engine::Vector2 from, std::function<void()> callback);
};

} // namespace Test_Version
