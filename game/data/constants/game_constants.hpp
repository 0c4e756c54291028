/*
 * Gathers compile-time values as static members of a class that is never instantiated, so they are
 * read through the class name. For the arrays the position carries the meaning: mode and level
 * names follow the numeric values of GameMode and GameLevel, and the revive tables follow a count.
 * Three lookup functions turn such a count into a table entry and hold it inside the table, so
 * their callers need no range check of their own.
 */
#pragma once

#include <array>
#include <climits>

#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// The second generation's fixed values: prices, unlock levels, limits, revive tables, analytics
// booster names, parameter keys, countdown keys and saved-key names.
class _GameConstants final {
 public:
  // Deleted so that no object can be made; every member is static and needs none.
  _GameConstants() = delete;

  // These four texts fill GameModes in enum order, so a new mode needs both a text here and a slot
  // there. GameMode::Soar is 2, and GameModes[2] is "fly".
  static constexpr const char* GAME_MODE_CLASSIC = "all";
  static constexpr const char* GAME_MODE_RESCUE = "save";
  static constexpr const char* GAME_MODE_SOAR = "fly";
  static constexpr const char* GAME_MODE_BOSS = "boss";

  // Same pairing with GameLevels: GameLevel::Nightmare is 2 and reads "superhard".
  static constexpr const char* GAME_LEVEL_NORMAL = "normal";
  static constexpr const char* GAME_LEVEL_HARD = "hard";
  static constexpr const char* GAME_LEVEL_NIGHTMARE = "superhard";

  // Booster names as the analytics events carry them.
  static constexpr const char* PROP_NAME_PIXIE = "Elves";
  static constexpr const char* PROP_NAME_COPTER = "Propeller Bomb";
  static constexpr const char* PROP_NAME_THUNDER = "Lighting Bomb";
  static constexpr const char* PROP_NAME_ROCKET = "Rocket";
  static constexpr const char* PROP_NAME_MISSILE = "Missile";
  static constexpr const char* PROP_NAME_BANG = "Big Bang";
  static constexpr const char* PROP_NAME_RAINBOW = "Rainbow";

  static constexpr int PROP_PIXIE_COST = 900;
  static constexpr int PROP_COPTER_COST = 900;
  static constexpr int PROP_THUNDER_COST = 900;
  static constexpr int PROP_ROCKET_COST = 3900;
  static constexpr int PROP_MISSILE_COST = 3900;
  static constexpr int PROP_RAINBOW_COST = 3900;
  static constexpr int PROP_BANG_COST = 1900;

  // Level numbers (index + 1).
  static constexpr int PROP_ROCKET_UNLOCK_LEVEL = 23;
  // A level number is one above its index, so level 28 is index 27. Comparing the bare index with
  // this value would unlock the booster one level late.
  static constexpr int PROP_MISSILE_UNLOCK_LEVEL = 28;
  static constexpr int PROP_BANG_UNLOCK_LEVEL = 18;
  static constexpr int PROP_RAINBOW_UNLOCK_LEVEL = 33;
  static constexpr int PREP_PROP_UNLOCK_LEVEL = 17;
  static constexpr int WIN_STREAK_UNLOCK_LEVEL = 22;

  // Seconds.
  static constexpr float WAIT_AD_INTER_TIME = 1.0f;
  static constexpr float PIXIE_FLY_TIME = 0.35f;
  static constexpr float ERASE_TIME = 1.0f;
  static constexpr float RECYCLE_TIME = 1.5f;

  static constexpr int MAX_LIFE_CNT = 5;
  static constexpr int PURCHASE_LIFE_COST = 900;
  static constexpr int FREE_COIN_DAILY_LIMIT = 3;
  static constexpr int FREE_COIN_SHOP_LIMIT = 2;
  static constexpr int LIFE_REWARD_DAILY_LIMIT = 3;
  static constexpr int LUCKY_STEP_DAILY_LIMIT = 5;
  // Minutes, unlike the float times above, which are in seconds: 30 here is 1800 seconds.
  static constexpr int FREE_COIN_DAILY_WAIT_MINUTE = 30;
  static constexpr int MAX_LEVEL = 200;

  // Keys of the named countdowns.
  static constexpr const char* PIXIE_PROP_TIMER_KEY = "pixie timer";
  // A countdown is told apart by this text, so the timer keys must stay distinct from one another.
  static constexpr const char* THUNDER_PROP_TIMER_KEY = "thunder timer";
  static constexpr const char* COPTER_PROP_TIMER_KEY = "copter timer";
  static constexpr const char* FREE_COIN_WAIT_TIMER_KEY = "free coin wait timer";

  // Keys of window and popup parameter maps.
  static constexpr const char* PARAMS_KEY_WIN_STREAK = "win streak";
  static constexpr const char* PARAMS_KEY_AFTER_DISMISS = "after dismiss";
  static constexpr const char* PARAMS_KEY_DISMISS_CHECK = "dismiss check";
  // Some keys use underscores and others spaces. Pass the constant on both the writing and the
  // reading side, since a retyped key that differs by one character is a different key.
  static constexpr const char* PARAMS_KEY_PREP_PROP_MASK = "prep_prop_mask";
  static constexpr const char* PARAMS_KEY_BUBBLE_GUIDE_TYPE = "bubble guide type";
  static constexpr const char* PARAMS_KEY_NEXT_POP_NAME = "after_pop_name";
  static constexpr const char* PARAMS_KEY_OBTAIN_COINS_CNT = "obtain_coins_count";
  static constexpr const char* PARAMS_KEY_FLY_ITEM_KEY = "fly item key";
  static constexpr const char* PARAMS_KEY_FLY_ITEM_POSITION = "fly item position";
  static constexpr const char* PARAMS_KEY_FLY_ITEM_CALLBACK = "fly item call back";

  // Saved keys; the same strings the model reads and writes.
  static constexpr const char* PREF_KEY_PROP_CNT = "prop_count";
  static constexpr const char* PREF_KEY_COINS_CNT = "coins_count";
  // Progress is stored under this text. Changing it would leave the value saved under the old text
  // unread.
  static constexpr const char* PREF_KEY_LEVLE_IDX = "level_idx";
  static constexpr const char* PREF_KEY_PLAYER_DATA = "player_data";
  static constexpr const char* PREF_KEY_MUSIC_TRIGGER = "music_trigger";
  static constexpr const char* PREF_KEY_SOUND_TRIGGER = "sound_trigger";
  static constexpr const char* PREF_KEY_VIBRATION_TRIGGER = "vibration_trigger";
  static constexpr const char* PREF_KEY_WIN_STREAK = "win_streak";
  // The text says "this level" where the constant says game; the next key does the same.
  static constexpr const char* PREF_KEY_QUIT_TIMES_TIMES_GAME = "quit_times_this_level";
  static constexpr const char* PREF_KEY_START_TIMES_THIS_GAME = "start_times_this_level";
  static constexpr const char* PREF_KEY_LIFE_CNT = "life_count";
  static constexpr const char* PREF_KEY_LIFE_TIMER_START_STAMP = "life_timer_start_stamp";
  static constexpr const char* PREF_KEY_LIFE_TIMER_INFINITY_STAMP = "life_timer_infinity_stamp";
  static constexpr const char* PREF_KEY_TMR_STAMP = "tmr_time_stamp";
  static constexpr const char* PREF_KEY_PROP_TIME_STAMP = "prop_time_stamp";
  static constexpr const char* PREF_KEY_FREE_COIN_DAILY_WAIT_STAMP = "free_coin_daily_stamp";
  static constexpr const char* PREF_KEY_FREE_COIN_DAILY_TIMES = "free_coin_daily_times";
  static constexpr const char* PREF_KEY_FREE_COIN_SHOP_TIMES = "free_coin_shop_times";
  // The life-advert counter's key reads "revive".
  static constexpr const char* PREF_KEY_LIFE_REWARD_DAILY_TIMES = "revive_reward_daily_count";
  // The text reads "limit" although the constant says times; the limit itself is
  // LUCKY_STEP_DAILY_LIMIT, 5.
  static constexpr const char* PREF_KEY_LUCKY_STEP_DAILY_TIMES = "lucky_step_daily_limit";
  static constexpr const char* PREF_KEY_DAILY_REWARD_REVIVE_TIMES = "daily_reward_revive_times";

  // Indexed by GameMode and GameLevel.
  static constexpr std::array<const char*, 4> GameModes{GAME_MODE_CLASSIC, GAME_MODE_RESCUE, GAME_MODE_SOAR,
                                                        GAME_MODE_BOSS};
  // No clamped lookup covers the name arrays, so the index must already be in range: 0 to 2 here,
  // 0 to 3 for GameModes.
  static constexpr std::array<const char*, 3> GameLevels{GAME_LEVEL_NORMAL, GAME_LEVEL_HARD, GAME_LEVEL_NIGHTMARE};

  // Unused by the game: the chapter unlock reads the first generation's table.
  static constexpr std::array<int, 6> ChapterUnlockIdxs{20, 60, 100, 150, 200, INT_MAX};

  // Steps a revive gives, by attempts at this level - 1.
  static constexpr std::array<int, 9> ReviveSteps{5, 5, 5, 5, 10, 15, 20, 25, 30};
  // Holds the same nine values as ReviveSteps, but GetReviveSteps does not read it, so a change to
  // one table leaves the other as it was.
  static constexpr std::array<int, 9> ReviveRewardSteps{5, 5, 5, 5, 10, 15, 20, 25, 30};
  // Coin price and granted boosters of a revive, by revives already taken in this game.
  static constexpr std::array<int, 5> ReviveCosts{900, 1900, 2900, 3900, 4900};
  // Entries pair with ReviveCosts by index, so both tables need the same length. With two revives
  // taken the price is 2900 and the mask is Pixie | Copter, 1 | 4 = 5. The table is constexpr, so
  // the flag operators must stay usable at compile time.
  static constexpr std::array<PropType, 5> RevivePropMasks{PropType::Null, PropType::Pixie,
                                                           PropType::Pixie | PropType::Copter,
                                                           PropType::Thunder | PropType::Copter,
                                                           PropType::Pixie | PropType::Thunder};

  // Lookups into the revive tables: an index past the end reads the last entry, one below 0
  // the first.
  static int GetReviveSteps(int attemptsAtLevel);
  // With 7 revives taken the index is held at 4 and the price stays 4900.
  static int GetReviveCost(int revivesTaken);
  // The first revive, with none taken before, grants PropType::Null. Later masks may carry two
  // boosters at once, so test the single bits instead of comparing the whole value.
  static PropType GetRevivePropMask(int revivesTaken);
};

} // namespace Test_Version
