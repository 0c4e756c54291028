#include "engine/ui/event_trigger.hpp"

namespace engine {

void EventTrigger::Run(Type type, PointerEventData& eventData) {
  // A copy of the callbacks: one of them may change the list.
  std::vector<std::function<void(PointerEventData&)>> due;
  for (const Entry& entry : triggers) {
    if (entry.eventID == type && entry.callback) due.push_back(entry.callback);
  }
  for (const auto& callback : due) callback(eventData);
}

} // namespace engine
