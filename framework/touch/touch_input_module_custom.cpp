/*
 * Looks up pointer data for a touch by comparing its finger id with the id of the event system's
 * current pointer.
 */
#include "framework/touch/touch_input_module_custom.hpp"

#include "engine/ui/event_system.hpp"

const engine::PointerEventData* TouchInputModuleCustom::getPointerEventData(int pointerId) const {
  const engine::PointerEventData& data = engine::EventSystem::currentPointer();
  return data.pointerId == pointerId ? &data : nullptr;
}

const engine::PointerEventData* TouchInputModuleCustom::getTouchPointerEventData(const engine::Touch& touch,
                                                                                 bool& pressed,
                                                                                 bool& released) const {
  // Both flags are set before the lookup, so they hold even when the result is nullptr. A touch in
  // another phase clears both.
  pressed = touch.phase == engine::TouchPhase::Began;
  released = touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled;
  return getPointerEventData(touch.fingerId);
}
