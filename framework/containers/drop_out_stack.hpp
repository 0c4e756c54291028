#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

// A stack of fixed capacity that drops its oldest entry when a push finds it full; the window
// manager keeps its history of earlier windows in one.
template <typename T>
class DropOutStack final {
 public:
  // Walks the entries newest first, reading Count() before each step, so popping inside a
  // loop ends it early instead of reading dead slots.
  class Iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;

    Iterator() = default;
    Iterator(const DropOutStack* stack, int index) : stack_(stack), index_(index) {}

    T operator*() const { return stack_->GetItem(index_); }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++index_;
      return before;
    }
    bool operator==(std::default_sentinel_t) const { return index_ >= stack_->Count(); }

   private:
    const DropOutStack* stack_ = nullptr;
    int index_ = 0;
  };

  explicit DropOutStack(int capacity) : _items(CheckedCapacity(capacity)) {}

  void Push(T item) {
    const int capacity = Capacity();
    _count = std::min(_count + 1, capacity);
    _items[static_cast<std::size_t>(_top)] = std::move(item);
    _top = (_top + 1) % capacity;
  }

  // The empty value of T when there is nothing to pop.
  T Pop() {
    if (_count == 0) return T{};
    const int capacity = Capacity();
    --_count;
    _top = (_top - 1 + capacity) % capacity;
    // The slot is dead now until a push overwrites it, so its value may be moved out.
    return std::move(_items[static_cast<std::size_t>(_top)]);
  }

  T Peek() const {
    if (_count == 0) return T{};
    return GetItem(0);
  }

  int Count() const { return _count; }

  // Index 0 is the newest entry.
  T GetItem(int index) const {
    if (index < 0 || index >= _count) throw std::out_of_range("Index out of bounds");
    const int capacity = Capacity();
    const int slot = ((_top - 1 - index) % capacity + capacity) % capacity;
    return _items[static_cast<std::size_t>(slot)];
  }

  // Only forgets the entries; slots keep their values until overwritten.
  void Clear() { _count = 0; }

  Iterator begin() const { return Iterator(this, 0); }
  std::default_sentinel_t end() const { return std::default_sentinel; }

 private:
  static std::size_t CheckedCapacity(int capacity) {
    if (capacity < 1) throw std::invalid_argument("DropOutStack capacity must be at least 1");
    return static_cast<std::size_t>(capacity);
  }
  int Capacity() const { return static_cast<int>(_items.size()); }

  std::vector<T> _items;
  int _top = 0;
  int _count = 0;
};
