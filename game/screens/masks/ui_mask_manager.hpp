#pragma once

#include <optional>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/rect.hpp"
#include "engine/math/vector.hpp"
#include "engine/ui/canvas_raycast_filter.hpp"
#include "framework/containers/key_and_value.hpp"
#include "framework/containers/serialize_table.hpp"
#include "framework/singletons/singleton_mono.hpp"
#include "game/screens/masks/ui_base_mask_controller.hpp"

namespace Test_Version {

enum class MaskType { Circle = 0, Rectangle = 1 };

// The tutorial overlay: darkens the screen but for one hole, through which touches reach the
// control below; elsewhere the overlay takes them. It sits above the overlay object, whose
// full-screen image it filters, and opens one hole at a time.
class _UIMaskManager final : public VelmoUtils::SingletonMono<_UIMaskManager>, public engine::ICanvasRaycastFilter {
 public:
  class GuideMaskPair final : public VelmoUtils::KeyAndValue<MaskType, engine::Ref<_UIBaseMaskController>> {
   public:
    using KeyAndValue::KeyAndValue;
  };
  // A controller per hole shape, listed where the scene is built.
  class GuideMaskTable final
      : public VelmoUtils::SerializeTable<MaskType, engine::Ref<_UIBaseMaskController>, GuideMaskPair> {};

  // What a dump reads of the hole on show.
  struct ShownHole {
    MaskType type = MaskType::Circle;
    engine::Rect screenRect;  // pixels, origin bottom-left
  };

  // The overlay object; off while no hole shows.
  engine::Ref<engine::GameObject> maskCtrl;
  GuideMaskTable guideMaskTable;

  // Ignored while a hole shows (the first one stays) and for a shape without a controller.
  void ShowMask(MaskType type, engine::Vector2 anchoredPosition, const std::vector<float>& parameters);
  void HideMask();
  // True when the overlay takes the point: only with a hole showing, outside it.
  bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) override;

  bool isInvokeMask() const { return isInvokeMask_; }
  _UIBaseMaskController* showingMask() const { return showingMask_.Get(); }
  std::optional<ShownHole> showingHole() const;

 protected:
  void Awake() override;

 private:
  engine::Ref<_UIBaseMaskController> showingMask_;
  MaskType showingType_ = MaskType::Circle;
  bool isInvokeMask_ = false;
};

} // namespace Test_Version
