/*
 * Collects the texts by which code asks for a sound or a piece of music. Each constant is only a
 * pointer to a literal: nothing here loads or plays audio, and nothing checks that a group of that
 * name exists. A rename therefore has to be made here and in the audio manager's groups together,
 * while code that uses the constants needs no change.
 */
#pragma once

namespace Test_Version {

// Names of the sound groups and music playlists; the audio manager's groups carry the same
// names, so these texts must match them exactly.
class _MusicConstants final {
 public:
  // Deleted because the class only groups names; they are read as static members.
  _MusicConstants() = delete;

  // These are character pointers, so == between two of them compares addresses. Compare the texts,
  // for example through std::string_view.
  static constexpr const char* SOUND_EFFECT_BUBBLE_POP = "new_bubble";
  static constexpr const char* SOUND_EFFECT_POP_APPEAR = "pop_appear";
  static constexpr const char* SOUND_EFFECT_CLICK_BTN = "click_btn";
  // Spaces, underscores and capitals differ from name to name, as in "ice break" and "click_btn".
  // Bringing them to one style here alone would break the match.
  static constexpr const char* SOUND_EFFECT_ICE_BREAK = "ice break";
  static constexpr const char* SOUND_EFFECT_SPECIAL_CLICKED = "special_btn_click";
  static constexpr const char* SOUND_EFFECT_SELECT_PREP_PROP = "selectpreviousitem";
  static constexpr const char* SOUND_EFFECT_COINS_APPEAR = "coin_appear";
  static constexpr const char* SOUND_EFFECT_COINS_COLLECT = "coin_collect";
  static constexpr const char* SOUND_EFFECT_BUBBLE_HIT_WALL = "sfx_ball_bounce_wall";
  static constexpr const char* SOUND_EFFECT_SHOT_BUBBLE = "GamePlayShoot";
  // The spelling is part of the name and has to stay letter for letter as the group has it.
  static constexpr const char* SOUND_EFFECT_SWAP_BUBBLE = "GamePlaySwich";
  static constexpr const char* SOUND_EFFECT_ERASE_COLOR = "ElementBubble";
  static constexpr const char* SOUND_EFFECT_BUBBLE_DROP = "bubble drop";
  static constexpr const char* SOUND_EFFECT_ERASE_STONE = "stone";
  static constexpr const char* SOUND_EFFECT_ERASE_BOMB = "ElementBombBreak";
  static constexpr const char* SOUND_EFFECT_ERASE_VINE = "ElementBreak";
  static constexpr const char* SOUND_EFFECT_ERASE_ECLIPISE = "ElementBlackHole";
  static constexpr const char* SOUND_EFFECT_RELEASE_PIXIE = "FireflyRelease";
  static constexpr const char* SOUND_EFFECT_ERASE_PIXIE = "clearbubble";
  // The constants end in 01 and 02 but the texts in 1 and 2, so a text cannot be derived from its
  // constant's name.
  static constexpr const char* SOUND_EFFECT_ROW_CLEAR_01 = "row clear 1";
  static constexpr const char* SOUND_EFFECT_ROW_CLEAR_02 = "row clear 2";
  // Separate from the analytics name PROP_NAME_THUNDER, "Lighting Bomb"; changing one must not
  // carry over to the other.
  static constexpr const char* SOUND_EFFECT_ERASE_THUNDER = "prop lighting bomb";
  static constexpr const char* SOUND_EFFECT_ERASE_COPTER = "prop propeller bomb";
  static constexpr const char* SOUND_EFFECT_ERASE_MISSILE = "prop missile";
  static constexpr const char* SOUND_EFFECT_ERASE_COBWEB = "cobweb";
  static constexpr const char* SOUND_EFFECT_ERASE_PUMPKIN = "pumpkin";
  static constexpr const char* SOUND_EFFECT_COLORATION_VFX = "clone";
  static constexpr const char* SOUND_EFFECT_ERASE_HIVE = "bees hive";
  static constexpr const char* SOUND_EFFECT_GOLEM_SWITCH = "golem";
  static constexpr const char* SOUND_EFFECT_ERASE_ARROW = "arrow";
  static constexpr const char* SOUND_EFFECT_USE_THROUGH_PROP = "sfx_lightning";
  static constexpr const char* SOUND_EFFECT_USR_ROW_CLEAR_PROP = "GamePlayItemRocket";
  static constexpr const char* SOUND_EFFECT_BANNER_ENTER = "out_of_moves_enter";
  static constexpr const char* SOUND_EFFECT_BANNER_EXIT = "out_of_moves_exit";
  static constexpr const char* SOUND_EFFECT_UNLOCK_CHAPTER = "lock_unlocked";
  static constexpr const char* SOUND_EFFECT_LEVEL_DONE = "dragon_fly";
  // The three texts differ only in the last digit, 1 to 3; there is no fourth name here for a
  // higher number.
  static constexpr const char* SOUND_EFFECT_WIN_STREAK_1 = "win streak 1";
  static constexpr const char* SOUND_EFFECT_WIN_STREAK_2 = "win streak 2";
  static constexpr const char* SOUND_EFFECT_WIN_STREAK_3 = "win streak 3";
  static constexpr const char* SOUND_EFFECT_RESCUE_BIRD = "rescue bird";
  static constexpr const char* SOUND_EFFECT_SETTLE_BIRD = "settle bird";
  static constexpr const char* SOUND_EFFECT_BEE_ATTACK = "bee attack";
  static constexpr const char* SOUND_EFFECT_HANABI = "fireworks";
  static constexpr const char* SOUND_EFFECT_USE_PREP_PROP = "booster_appear";
  static constexpr const char* SOUND_EFFECT_PREP_PROP_SETTLE = "previousitemin";
  static constexpr const char* SOUND_EFFECT_BAT_FLY = "bat fly";
  static constexpr const char* SOUND_EFFECT_COPTER_FLY = "propeller fly";
  // A different name from "GamePlayItemRocket" above, which also mentions a rocket; the two are
  // not interchangeable.
  static constexpr const char* SOUND_EFFECT_PROP_ROCKET = "prop rocket";
  static constexpr const char* SOUND_EFFECT_PROP_BANG = "prop tnt";
  static constexpr const char* SOUND_EFFECT_PROP_RAINBOW = "prop rainbow rush";
  static constexpr const char* SOUND_EFFECT_FALL_DOWN = "fall_down";
  static constexpr const char* SOUND_EFFECT_DRAGON_SCREAM = "littledragon-over";
  static constexpr const char* SOUND_EFFECT_CHARGE_FULL = "ChakraCharged";
  static constexpr const char* SOUND_EFFECT_CHARGE_EXPLODE = "ChakraExplode";
  // The empty name: playing it plays nothing.
  static constexpr const char* SOUND_EFFECT_ = "";
  static constexpr const char* SOUND_EFFECT_BOUNS_STEP = "bounsmove";
  static constexpr const char* SOUND_EFFECT_DRAGON_BEFORE_MOVE = "dragon before move";
  // The text "dragon scream" belongs to this constant and not to SOUND_EFFECT_DRAGON_SCREAM, whose
  // text is "littledragon-over". Check the constant as well as the text when tracing either sound.
  static constexpr const char* SOUND_EFFECT_DRAGON_BEFORE_SCREAM = "dragon scream";
  static constexpr const char* SOUND_EFFECT_LUCKY_CHANCE_APPEAR = "lucky chance appear";
  static constexpr const char* SOUND_EFFECT_BOSS_APPEAR = "boss_appear";
  static constexpr const char* SOUND_EFFECT_BOSS_ATTACK = "boss_attack";
  static constexpr const char* SOUND_EFFECT_BOSS_HURT = "boss_hurt";

  // The two playlist names have the same type as the sound names, so the compiler would accept one
  // in place of the other; only the prefix tells them apart.
  static constexpr const char* MUSIC_BACKGROUND = "background music";
  static constexpr const char* MUSIC_BATTLE_BOSS = "battle boss";
};

} // namespace Test_Version
