#include "framework/ui/param_map.hpp"

#include <algorithm>

// Erases the key from the values and the order list, which must hold the same keys.
bool ParamMap::Remove(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return false;
  values_.erase(it);
  order_.erase(std::find(order_.begin(), order_.end(), key));
  return true;
}
