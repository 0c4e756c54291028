#pragma once

#include <any>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The parameters an opener hands to a window or popup: string keys to values of any type. The
// same map object reaches every hook, so hooks see (and may add to) what the opener built. A
// value asked for as another type than it was stored counts as absent.
class ParamMap final {
 public:
  // Adds a key that must not be there yet (a duplicate throws, like a dictionary's Add).
  template <class T>
  void Add(std::string key, T value) {
    if (values_.count(key) != 0) throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
    Set(std::move(key), std::move(value));
  }

  // Adds or replaces.
  template <class T>
  void Set(std::string key, T value) {
    auto it = values_.find(key);
    if (it == values_.end()) order_.push_back(key);
    values_[std::move(key)] = std::any(std::move(value));
  }

  // The value when it is there and of type T; nullptr otherwise.
  template <class T>
  const T* Get(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : std::any_cast<T>(&it->second);
  }

  template <class T>
  T GetOr(std::string_view key, T fallback) const {
    const T* value = Get<T>(key);
    return value != nullptr ? *value : fallback;
  }

  bool ContainsKey(std::string_view key) const { return values_.find(key) != values_.end(); }
  bool Remove(std::string_view key);
  std::size_t Count() const { return values_.size(); }
  // Keys in the order they were first added.
  const std::vector<std::string>& keys() const { return order_; }

 private:
  std::map<std::string, std::any, std::less<>> values_;
  std::vector<std::string> order_;
};

// Maps travel by shared handle so every hook gets the opener's object; nullptr is "none".
using ParamMapPtr = std::shared_ptr<ParamMap>;

inline ParamMapPtr MakeParams() { return std::make_shared<ParamMap>(); }
