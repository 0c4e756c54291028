#pragma once

#include "engine/core/component.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/pointer_event_data.hpp"

// The scene's pointer input module: lets the first generation's touch listener read the
// router's pointer data for a touch. The router models one pointer, so a pointer id other
// than the one it tracks has no data.
class TouchInputModuleCustom final : public engine::Component {
 public:
  // The router's latest data for this pointer, or nullptr.
  const engine::PointerEventData* getPointerEventData(int pointerId) const;
  // The router's data for the touch, and whether the touch went down or up in this frame.
  const engine::PointerEventData* getTouchPointerEventData(const engine::Touch& touch, bool& pressed,
                                                           bool& released) const;
};
