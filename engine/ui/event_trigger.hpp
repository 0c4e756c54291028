#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/pointer_handlers.hpp"

namespace engine {

// Callbacks for the drag events the pointer router sends to its object, listed as entries of
// an event type and a callback, for code that wants the events without a component of its
// own. Being a drag handler, it makes its object the drag target of a press below it, as any
// drag handler does; beside a scroll view both get every drag event.
class EventTrigger final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  enum class Type { BeginDrag = 0, Drag = 1, EndDrag = 2 };

  struct Entry {
    Type eventID = Type::BeginDrag;
    std::function<void(PointerEventData&)> callback;
  };

  // Every entry of an event's type runs, in list order. Entries added or removed by a
  // callback count from the next event.
  std::vector<Entry> triggers;

  void OnBeginDrag(PointerEventData& eventData) override { Run(Type::BeginDrag, eventData); }
  void OnDrag(PointerEventData& eventData) override { Run(Type::Drag, eventData); }
  void OnEndDrag(PointerEventData& eventData) override { Run(Type::EndDrag, eventData); }

 private:
  void Run(Type type, PointerEventData& eventData);
};

} // namespace engine
