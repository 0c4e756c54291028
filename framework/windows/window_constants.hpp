#pragma once

namespace QORV {

// Object names of the first generation's windows, as WindowManger registers them.
struct WindowConstants final {
  WindowConstants() = delete;

  static constexpr const char* WINDOW_MAIN = "main";
  static constexpr const char* WINDOW_GAME = "game";
};

} // namespace QORV
