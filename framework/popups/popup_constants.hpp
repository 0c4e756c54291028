/*
 * Holds popup names as compile-time strings, so that callers pass a constant instead of retyping
 * the text.
 */
#pragma once

namespace QORV {

// Object names of the first generation's popups, as PopupManager registers them.
struct PopupConstants final {
  PopupConstants() = delete;

  // PopupManager finds a popup by the exact name of its object, spaces and lower case included,
  // and throws for an unregistered one, so a text changed here needs the object renamed as well.
  // Compare these as std::string; == on two of the pointers compares addresses.
  static constexpr const char* POP_SURE_BEGIN = "sure begin";
  static constexpr const char* POP_PURCHASE_PROP = "purchase prop";
  static constexpr const char* POP_HOME_SETTING = "home setting";
  static constexpr const char* POP_SURE_ADD_LIFE = "sure add life";
  static constexpr const char* POP_CONGRATULATE_POP = "congratulate pop";
  static constexpr const char* POP_CHAPTER_UNLOCK = "chapter unlock";
  static constexpr const char* POP_USE_PROP = "use prop";
  static constexpr const char* POP_LEVEL_COMPLETE = "level complete";
  static constexpr const char* POP_SURE_ADD_STEP = "sure add step";
  static constexpr const char* POP_SHOW_TARGET = "show target";
  static constexpr const char* POP_GAME_RETRY = "game retry";
  static constexpr const char* POP_GAME_PAUSE = "game pause";
  static constexpr const char* POP_LEVEL_QUIT = "level quit";
  static constexpr const char* POP_GAME_SHOP = "game shop";
  static constexpr const char* POP_NO_STEP = "no step";
};

} // namespace QORV
