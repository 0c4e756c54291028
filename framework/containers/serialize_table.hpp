#pragma once

#include <map>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "framework/containers/key_and_value.hpp"

namespace VelmoUtils {

// A list of key/value pairs filled when the scene is built, read as a dictionary. The
// dictionary is built on first use and kept: later changes to the list are not seen.
template <typename Tkey, typename TValue, typename Ttype>
class SerializeTable {
 public:
  // Builds the dictionary when it has not been built; a duplicate key throws and leaves it
  // unbuilt, so the next call tries again.
  std::map<Tkey, TValue>& getTable() {
    if (!built) {
      table = ConvertList2Dictionary(list);
      built = true;
    }
    return table;
  }

  std::vector<Ttype>& getList() { return list; }

  // Throws std::invalid_argument when a key occurs twice.
  static std::map<Tkey, TValue> ConvertList2Dictionary(const std::vector<Ttype>& pairs) {
    static_assert(std::is_base_of_v<KeyAndValue<Tkey, TValue>, Ttype>,
                  "Ttype must be a KeyAndValue<Tkey, TValue>");
    std::map<Tkey, TValue> result;
    for (const Ttype& pair : pairs) {
      if (!result.emplace(pair.Key, pair.Value).second) {
        throw std::invalid_argument("An item with the same key has already been added");
      }
    }
    return result;
  }

  std::vector<Ttype> list;

 private:
  std::map<Tkey, TValue> table;
  // An empty built table differs from one not built yet.
  bool built = false;
};

} // namespace VelmoUtils
