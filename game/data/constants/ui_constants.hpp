/*
 * Supplies the texts that tie code to scene objects. Code passes a constant to open a window or
 * popup, and the text has to equal the object's name, so renaming an object means changing its
 * text here too. The compiler sees only character pointers and cannot notice a mismatch.
 */
#pragma once

namespace Test_Version {

// The object names under which the second generation's windows and popups are registered and
// opened: a window or popup is found by the name of its scene object.
class _UIConstants final {
 public:
  // Deleted because the names are static and no object is needed to read them.
  _UIConstants() = delete;

  static constexpr const char* WINDOW_MAIN = "main window";
  static constexpr const char* WINDOW_GAME = "game window";

  static constexpr const char* POP_HOME_SETTING = "home setting pop";
  static constexpr const char* POP_PURCHASE_ITEM = "purchase item pop";
  static constexpr const char* POP_PURCHASE_LIFE = "purchase life pop";
  static constexpr const char* POP_FULL_LIFE = "full life pop";
  static constexpr const char* POP_UNLIMITED_LIFE = "unlimited life pop";
  // Never opened.
  static constexpr const char* POP_PREP_PROP_GUIDE = "prep prop guide pop";
  static constexpr const char* MASK_PREP_PROP_GUIDE = "prep prop guide mask";
  static constexpr const char* POP_GAMING_PROP_GUIDE = "gaming prop guide pop";
  static constexpr const char* MASK_GAMING_PROP_GUIDE = "gaming prop guide mask";
  static constexpr const char* POP_WIN_STREAK_GUIDE = "win streak guide pop";
  static constexpr const char* MASK_WIN_STREAK_GUIDE = "win streak guide mask";
  // The one mask here without a popup name for the same guide; the other three masks each have a
  // POP_ partner.
  static constexpr const char* MASK_SWAP_BUBBLE_GUIDE = "swap bubble guide mask";
  // Matches the object name letter for letter, "resuce" included; change it only together with the
  // scene object.
  static constexpr const char* POP_RESCUE_MODE_GUIDE = "resuce mode guide pop";
  static constexpr const char* POP_SOAR_MODE_GUIDE = "soar mode guide pop";
  // The capital A, like the B below, is part of the name.
  static constexpr const char* POP_BOSS_MODE_GUIDE_A = "boss mode guide A pop";
  static constexpr const char* POP_BOSS_MODE_GUIDE_B = "boss mode guide B pop";
  static constexpr const char* POP_BUBBLE_GUIDE = "bubble guide pop";
  static constexpr const char* POP_GAME_PAUSE = "game pause pop";
  static constexpr const char* POP_GAME_BEGIN = "game begin pop";
  static constexpr const char* POP_GAME_RETRY = "game retry pop";
  static constexpr const char* POP_STOP_WIN_STREAK = "stop win streak pop";
  static constexpr const char* POP_GAME_QUIT = "game quit pop";
  static constexpr const char* POP_GAME_TARGET = "game target pop";
  static constexpr const char* BANNER_GAME_OVER = "game over banner";
  static constexpr const char* POP_GAME_FAIL_FIRST = "game fail first pop";
  static constexpr const char* POP_GAME_FAIL_AFTER = "game fail after pop";
  // Never opened.
  static constexpr const char* POP_GAME_REVIVE = "game revive pop";
  // The one POP_ text that does not end in "pop", so names must not be built or recognised by that
  // ending.
  static constexpr const char* POP_GAME_USE_PROP = "game use prop";
  static constexpr const char* POP_GAME_SHOP = "game shop pop";
  static constexpr const char* POP_CONGRATULATE = "congratulate pop";
  static constexpr const char* POP_UNLOCK_CHAPTER = "unlock chapter pop";
  static constexpr const char* POP_GAME_COMPLETE = "game complete pop";
  static constexpr const char* POP_GAME_COMPLETE_REWARD = "game complete reward pop";
  static constexpr const char* POP_LUCKY_STEP = "lucky step pop";
  static constexpr const char* POP_FREE_COINS_SHOP = "free coins shop pop";
  static constexpr const char* POP_FREE_COINS_DAILY = "free coins daily pop";
  // Shares its beginning with the name above, so the two can be told apart only by the whole text.
  static constexpr const char* POP_FREE_COINS_DAILY_COMPLETE = "free coins daily complete pop";
  static constexpr const char* POP_FLYING_ITEM = "flying item pop";
  // Never opened.
  static constexpr const char* POP_TEST = "test pop";
};

} // namespace Test_Version
