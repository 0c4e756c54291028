#pragma once

#include <utility>

namespace VelmoUtils {

// A key with its value, as serialised tables list them; the game's concrete pair classes
// derive from it with fixed type arguments (and `using KeyAndValue::KeyAndValue;`).
template <typename TKey, typename TValue>
class KeyAndValue {
 public:
  KeyAndValue() = default;
  KeyAndValue(TKey key, TValue value) : Key(std::move(key)), Value(std::move(value)) {}
  // From an entry of a dictionary being enumerated.
  explicit KeyAndValue(const std::pair<const TKey, TValue>& entry) : Key(entry.first), Value(entry.second) {}

  TKey Key{};
  TValue Value{};
};

} // namespace VelmoUtils
