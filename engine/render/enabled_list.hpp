#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/ref.hpp"

namespace engine {

// Components of one kind that are active and enabled, in creation order, kept by their own
// OnEnable/OnDisable so the per-frame and per-query walks never scan the whole scene.
template <class T>
class EnabledList {
 public:
  void Add(T* component) {
    std::int64_t id = component->GetInstanceID();
    auto at = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& entry, std::int64_t value) { return entry.instanceId < value; });
    if (at != entries_.end() && at->instanceId == id) return;
    entries_.insert(at, Entry{id, Ref<T>(component)});
  }

  void Remove(const T* component) {
    std::int64_t id = component->GetInstanceID();
    std::erase_if(entries_, [id](const Entry& entry) { return entry.instanceId == id; });
  }

  // The live members; handles, since a member may go while the caller walks them.
  std::vector<Ref<T>> Snapshot() const {
    std::vector<Ref<T>> out;
    out.reserve(entries_.size());
    for (const Entry& entry : entries_) out.push_back(entry.ref);
    return out;
  }

  // The live members as plain pointers, for a caller that neither adds nor removes any while
  // it walks them.
  std::vector<T*> Live() const {
    std::vector<T*> out;
    out.reserve(entries_.size());
    for (const Entry& entry : entries_) {
      if (T* component = entry.ref.Get()) out.push_back(component);
    }
    return out;
  }

  // The first live member for which pred holds, or nullptr.
  template <class Pred>
  T* FindFirst(Pred&& pred) const {
    for (const Entry& entry : entries_) {
      T* component = entry.ref.Get();
      if (component != nullptr && pred(*component)) return component;
    }
    return nullptr;
  }

 private:
  struct Entry {
    std::int64_t instanceId;
    Ref<T> ref;
  };
  std::vector<Entry> entries_;
};

} // namespace engine
