#pragma once

#include <functional>
#include <string>

namespace engine {
class GameObject;
} // namespace engine

namespace Test_Version {

class _BubbleBaseController;

// What makes a factory copy a bomb or an arrow: per pool key, the function that adds the
// type component to a fresh copy and returns it. The bubble types install themselves here;
// the key "color" also serves every key without an entry of its own that names no special
// type. Cleared by engine::ResetProcessState.
class BubbleTypeComponents final {
 public:
  using Adder = std::function<_BubbleBaseController*(engine::GameObject& bubble)>;

  BubbleTypeComponents() = delete;

  static void Set(const std::string& poolKey, Adder adder);
  // The adder a copy of poolKey gets, or nullptr when that type is not available.
  static const Adder* Find(const std::string& poolKey);
  // The pool keys that name a type of their own (every other key is a colour bubble).
  static bool IsSpecialKey(const std::string& poolKey);
  static void Clear();
};

} // namespace Test_Version
