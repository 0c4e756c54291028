#pragma once

#include <algorithm>
#include <concepts>
#include <ranges>
#include <string>
#include <unordered_map>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/util/log.hpp"
#include "game/board/geometry/hex_grid.hpp"

namespace Test_Version {

// The board table: one scene object per cell key col | row << 16. It only refers to what it
// holds (by handle) and never recycles or destroys it. Unordered: nothing walks it in a
// defined order. Not safe against change while a live view is walked; copy the keys first.
template <class T>
  requires std::derived_from<T, engine::Object>
class MatrixTable final {
 public:
  MatrixTable() = default;
  MatrixTable(const MatrixTable&) = delete;
  MatrixTable& operator=(const MatrixTable&) = delete;

  // The value in the cell; nullptr when empty (or when what it held has been destroyed).
  T* Get(int row, int col) const {
    auto it = dictionary_.find(getUniqueKey(row, col));
    return it == dictionary_.end() ? nullptr : it->second.Get();
  }

  // nullptr empties the cell. Into an empty cell the value first leaves any other cell, so
  // it is held once. Into a cell held by another value it simply replaces that value and is
  // not looked for elsewhere: the boss tracks hand bubbles on this way.
  void Set(int row, int col, T* value) {
    const int key = getUniqueKey(row, col);
    if (value == nullptr) {
      dictionary_.erase(key);
      return;
    }
    if (!IsStorable(row, col)) {
      engine::Log::Warning("Board table: cell (" + std::to_string(row) + ", " + std::to_string(col) +
                           ") is off the board; " + Describe(value) + " not stored");
      return;
    }
    const engine::Ref<T> ref(value);
    auto it = dictionary_.find(key);
    if (it != dictionary_.end()) {
      if (it->second == ref) return;
      engine::Log::Warning("Board table: cell (" + std::to_string(row) + ", " + std::to_string(col) + ") held " +
                           Describe(it->second.Get()) + ", now overwritten by " + Describe(value));
      it->second = ref;
      return;
    }
    auto held = std::find_if(dictionary_.begin(), dictionary_.end(), [&](const auto& entry) { return entry.second == ref; });
    if (held != dictionary_.end()) dictionary_.erase(held);
    dictionary_.emplace(key, ref);
  }

  // Cells whose key decodes back to them and orders them by row, which getTopRow relies on:
  // rows 0..32767, columns 0..65535. Nothing else is ever stored (the recycled bubble's
  // (-1, -1) included).
  static bool IsStorable(int row, int col) { return row >= 0 && row <= 0x7FFF && col >= 0 && col <= 0xFFFF; }

  bool TryGetValue(int row, int col, T*& value) const {
    auto it = dictionary_.find(getUniqueKey(row, col));
    if (it == dictionary_.end()) {
      value = nullptr;
      return false;
    }
    value = it->second.Get();
    return true;
  }

  bool Exist(int row, int col) const { return dictionary_.contains(getUniqueKey(row, col)); }
  bool Exist(int key) const { return dictionary_.contains(key); }

  // Live views: they follow later changes.
  auto GetKeys() const { return std::views::keys(dictionary_); }
  auto GetValues() const {
    return std::views::values(dictionary_) | std::views::transform([](const engine::Ref<T>& ref) { return ref.Get(); });
  }

  int Count() const { return static_cast<int>(dictionary_.size()); }
  void Clear() { dictionary_.clear(); }

  // The largest occupied row number (the lowest row on screen); 0 for an empty table.
  int getTopRow() const {
    if (dictionary_.empty()) return 0;
    int largest = dictionary_.begin()->first;
    for (const auto& entry : dictionary_) largest = std::max(largest, entry.first);
    const int row = largest >> 16;
    engine::Log::Info("max Row: " + std::to_string(row));
    return row;
  }

  int getUniqueKey(int row, int col) const { return HexGrid::rowColToHashKey(row, col); }
  static void decodeRowCol(int key, int& row, int& col) { HexGrid::hashKeyToRowCol(key, row, col); }

  // Debugging aid: every entry in one information line.
  void displayMatrix() const {
    std::string text;
    for (const auto& entry : dictionary_) {
      int row = 0;
      int col = 0;
      decodeRowCol(entry.first, row, col);
      text += std::to_string(row) + ", " + std::to_string(col) + " name: Value\n";
    }
    engine::Log::Info(text);
  }

 private:
  static std::string Describe(const T* value) {
    if (value == nullptr) return "a destroyed object";
    std::string text;
    if constexpr (std::derived_from<T, engine::Component>) {
      if (value->gameObject() != nullptr) text = "'" + value->gameObject()->name() + "' ";
    }
    return text + "#" + std::to_string(value->GetInstanceID());
  }

  std::unordered_map<int, engine::Ref<T>> dictionary_;
};

} // namespace Test_Version
