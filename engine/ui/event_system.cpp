/*
 * Turns the first touch of a frame into pointer events on UI objects. Process copies the touch
 * into one shared PointerEventData, finds the top-most element under it, and by phase runs Press,
 * then hover and drag, or Release. These look for a handler upwards from the hit element and call
 * it through Execute. The press and drag targets and the hovered chain stay in the shared state
 * between frames, so moves and releases act on what the press recorded.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/static_reset.hpp"
#include "engine/core/transform.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_handlers.hpp"
#include "engine/ui/ui_draw_list.hpp"
#include "engine/util/log.hpp"

namespace engine {
namespace {

// The router's whole memory between frames; there is one for the process, so one press is tracked
// at a time.
struct RouterState {
  PointerEventData data;
  bool pressing = false;
  // The hit element and its parents, deepest first.
  std::vector<Ref<GameObject>> hovered;
  bool enabled = true;
  float dragThreshold = 10.0f;
};

RouterState& State() { return ProcessStatic<EventSystem, RouterState>(); }

bool Alive(const GameObject* object) { return object != nullptr && !object->IsDestroyed(); }

// The nearest object from start upwards with an active, enabled component implementing I.
template <class I>
GameObject* HandlerOn(GameObject* start) {
  for (Transform* t = Alive(start) ? start->transform() : nullptr; t != nullptr; t = t->parent()) {
    GameObject* object = t->gameObject();
    for (Component* c : object->GetComponents<Component>()) {
      if (c->isActiveAndEnabled() && dynamic_cast<I*>(c) != nullptr) return object;
    }
  }
  return nullptr;
}

// Sends the event to every handler on the object. An exception ends only that handler.
template <class I>
void Execute(GameObject* target, void (I::*method)(PointerEventData&), PointerEventData& data) {
  if (!Alive(target)) return;
  for (Component* c : target->GetComponents<Component>()) {
    auto* handler = dynamic_cast<I*>(c);
    // Checked for each component just before its call, because an earlier handler may have
    // destroyed or disabled it.
    if (handler == nullptr || c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
    try {
      (handler->*method)(data);
    } catch (const std::exception& e) {
      Log::Error("exception in a pointer handler on " + target->name() + ": " + e.what());
    } catch (...) {
      Log::Error("unknown exception in a pointer handler on " + target->name());
    }
  }
}

// Returns the object found even if its handler threw, so the press still belongs to it.
template <class I>
GameObject* ExecuteHierarchy(GameObject* start, void (I::*method)(PointerEventData&), PointerEventData& data) {
  GameObject* target = HandlerOn<I>(start);
  Execute(target, method, data);
  return target;
}

// Compares the new chain of hit element and parents with the last one, so moving between two
// children of a panel sends the panel neither exit nor enter. A null hit exits everything. Exits
// go out before enters.
void UpdateHover(RouterState& s, GameObject* hit) {
  std::vector<GameObject*> chain;
  for (Transform* t = Alive(hit) ? hit->transform() : nullptr; t != nullptr; t = t->parent()) {
    chain.push_back(t->gameObject());
  }
  std::vector<GameObject*> old;
  for (const Ref<GameObject>& ref : s.hovered) {
    // References that no longer give an object are dropped and get no exit.
    if (GameObject* o = ref.Get()) old.push_back(o);
  }
  auto contains = [](const std::vector<GameObject*>& v, GameObject* o) { return std::find(v.begin(), v.end(), o) != v.end(); };
  for (GameObject* o : old) {
    if (!contains(chain, o)) Execute(o, &IPointerExitHandler::OnPointerExit, s.data);
  }
  for (GameObject* o : chain) {
    if (!contains(old, o)) Execute(o, &IPointerEnterHandler::OnPointerEnter, s.data);
  }
  s.hovered.assign(chain.begin(), chain.end());
  s.data.pointerEnter = hit;
}

void ClearPress(PointerEventData& d) {
  d.rawPointerPress = nullptr;
  d.pointerPress = nullptr;
  d.pointerDrag = nullptr;
  d.dragging = false;
  d.eligibleForClick = false;
}

// Order matters: up, click, end of drag, and only then is the press cleared, so handlers still see
// its data. A canceled touch passes ended as false and gets no click.
void Release(RouterState& s, GameObject* hit, bool ended) {
  PointerEventData& d = s.data;
  if (s.pressing) {
    GameObject* press = d.pointerPress.Get();
    Execute(press, &IPointerUpHandler::OnPointerUp, d);
    // Compares handlers, not the elements hit: pressing a button's label and releasing on its icon
    // clicks, as both lead up to the same button.
    if (ended && press != nullptr && d.eligibleForClick && HandlerOn<IPointerClickHandler>(hit) == press) {
      d.clickCount = 1;
      Execute(press, &IPointerClickHandler::OnPointerClick, d);
    }
    if (d.dragging) Execute(d.pointerDrag.Get(), &IEndDragHandler::OnEndDrag, d);
    ClearPress(d);
    s.pressing = false;
  }
  // A lifted finger is over nothing, so the hovered elements get their exit here, after the up and
  // click.
  UpdateHover(s, nullptr);
}

void Press(RouterState& s, GameObject* hit) {
  PointerEventData& d = s.data;
  // A press still open when a new touch begins is closed first, with its up but no click.
  if (s.pressing) Release(s, nullptr, false);
  d.pressPosition = d.position;
  d.delta = Vector2::zero();
  d.eligibleForClick = true;
  d.dragging = false;
  d.useDragThreshold = true;
  d.clickCount = 0;
  UpdateHover(s, hit);
  d.rawPointerPress = hit;
  GameObject* press = ExecuteHierarchy(hit, &IPointerDownHandler::OnPointerDown, d);
  // Without a down handler the nearest click handler owns the press, so an object that handles
  // only clicks can still be clicked.
  if (press == nullptr) press = HandlerOn<IPointerClickHandler>(hit);
  d.pointerPress = press;
  GameObject* drag = HandlerOn<IDragHandler>(hit);
  d.pointerDrag = drag;
  // Sent after useDragThreshold was set, so a handler can turn it off and have the drag begin at
  // the first move.
  Execute(drag, &IInitializePotentialDragHandler::OnInitializePotentialDrag, d);
  s.pressing = true;
}

void ProcessDrag(RouterState& s) {
  PointerEventData& d = s.data;
  GameObject* drag = d.pointerDrag.Get();
  if (!s.pressing || drag == nullptr) return;
  float threshold = s.dragThreshold;
  // Squared lengths avoid a root: at the default threshold of 10, a move of 6 by 8 gives 100,
  // which is just enough.
  if (!d.dragging && (!d.useDragThreshold || (d.position - d.pressPosition).sqrMagnitude() >= threshold * threshold)) {
    Execute(drag, &IBeginDragHandler::OnBeginDrag, d);
    d.dragging = true;
  }
  if (!d.dragging) return;
  // A drag takes the touch away from a different press handler: it gets its up, no click.
  GameObject* press = d.pointerPress.Get();
  if (press != nullptr && press != drag) {
    Execute(press, &IPointerUpHandler::OnPointerUp, d);
    d.eligibleForClick = false;
    // With the press target emptied, Release sends this handler no second up.
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
  }
  // Read from the data again, as the handlers run above may have changed it.
  Execute(d.pointerDrag.Get(), &IDragHandler::OnDrag, d);
}

} // namespace

void EventSystem::Process() {
  RouterState& s = State();
  if (!s.enabled) {
    // Repeated each frame while routing is off; clearing the hovered list here sends no exits.
    ClearPress(s.data);
    s.pressing = false;
    s.hovered.clear();
    return;
  }
  // The pointer data is left as it was, so currentPointer keeps describing the last touch.
  if (Input::touchCount() == 0) return;
  Touch touch = Input::GetTouch(0);
  PointerEventData& d = s.data;
  d.pointerId = touch.fingerId;
  d.position = touch.position;
  d.delta = touch.deltaPosition;
  // A resting finger refreshes the data above but skips the ray cast, so hover does not follow
  // elements that move beneath it.
  if (touch.phase == TouchPhase::Stationary) return;
  GameObject* hit = Raycast(touch.position);
  d.pointerCurrentRaycast = hit;
  switch (touch.phase) {
    case TouchPhase::Began: Press(s, hit); break;
    case TouchPhase::Moved:
      UpdateHover(s, hit);
      ProcessDrag(s);
      break;
    case TouchPhase::Stationary: break;
    case TouchPhase::Ended: Release(s, hit, true); break;
    case TouchPhase::Canceled: Release(s, hit, false); break;
  }
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) {
  std::vector<UIDrawItem> items = UIDrawList::Collect();
  std::vector<Graphic*> hits;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->graphic->TakesPoint(screenPoint)) hits.push_back(it->graphic);
  }
  return hits;
}

GameObject* EventSystem::Raycast(Vector2 screenPoint) {
  std::vector<UIDrawItem> items = UIDrawList::Collect();
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->graphic->TakesPoint(screenPoint)) return it->graphic->gameObject();
  }
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject() {
  // Casts afresh and ignores the enabled switch, so it can be true while events are off.
  return Input::touchCount() > 0 && Raycast(Input::GetTouch(0).position) != nullptr;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
  return Input::touchCount() > 0 && Input::GetTouch(0).fingerId == fingerId && IsPointerOverGameObject();
}

bool EventSystem::enabled() { return State().enabled; }

void EventSystem::SetEnabled(bool enabled) { State().enabled = enabled; }

float EventSystem::pixelDragThreshold() { return State().dragThreshold; }

// The drag test squares the threshold, so a negative one would otherwise act like its positive
// twin.
void EventSystem::SetPixelDragThreshold(float pixels) { State().dragThreshold = std::max(pixels, 0.0f); }

const PointerEventData& EventSystem::currentPointer() { return State().data; }

} // namespace engine
