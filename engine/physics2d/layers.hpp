#pragma once

#include <string>
#include <string_view>

namespace engine {

// The names of the 32 object layers. "Default" (0), "Ignore Raycast" (2) and "UI" (5) are
// built in; the game names its own layers (the bubbles' one) while it starts up.
class Layers final {
 public:
  static constexpr int kCount = 32;

  Layers() = delete;

  // Names a layer; an empty name clears it. An index outside 0..31 is refused with an error line.
  static void Define(int index, std::string name);
  // The layer of this name, or -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  // The layer's name, or "" when it has none or the index is out of range.
  static const std::string& LayerToName(int index);

  // Back to the built-in names only.
  static void Reset();
};

} // namespace engine
