#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace Test_Version {

// The displays registered with one countdown, in registration order, each at most once. The
// set refers to its displays and owns none of them. A display that is a scene object is also
// followed by handle, so one destroyed without unregistering is dropped, never called.
template <class Display>
class DisplaySet {
 public:
  // False when the display is already registered.
  bool Add(Display* display) {
    Prune();
    if (display == nullptr || Contains(display)) return false;
    entries_.push_back(Entry{display, engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(display))});
    return true;
  }

  // False when the display was not registered.
  bool Remove(Display* display) {
    auto it = Find(display);
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
  }

  bool Contains(Display* display) const {
    auto it = Find(display);
    return it != entries_.end() && it->Alive();
  }

  bool empty() {
    Prune();
    return entries_.empty();
  }

  void Clear() { entries_.clear(); }

  // Calls action on every display, walking a copy: a display may register or unregister
  // displays (itself included) from inside the call. One unregistered meanwhile is skipped.
  template <class Action>
  void ForEach(Action action) {
    Prune();
    const std::vector<Entry> snapshot = entries_;
    for (const Entry& entry : snapshot) {
      if (Contains(entry.display)) action(entry.display);
    }
  }

 private:
  struct Entry {
    Display* display;
    engine::Ref<engine::Object> object;  // empty for a display that is not a scene object

    bool Alive() const { return object.empty() || object.IsAlive(); }
  };

  typename std::vector<Entry>::const_iterator Find(Display* display) const {
    return std::find_if(entries_.begin(), entries_.end(), [display](const Entry& e) { return e.display == display; });
  }
  void Prune() {
    std::erase_if(entries_, [](const Entry& e) { return !e.Alive(); });
  }

  std::vector<Entry> entries_;
};

} // namespace Test_Version
