#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "engine/math/vector.hpp"
#include "game/data/classic/enum_constant.hpp"

// The first generation's constants and name tables. The second generation reads its chapter
// unlock table.
class GameConstant final {
 public:
  // A colour of 8-bit channels.
  struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    constexpr bool operator==(const Color32&) const = default;
    engine::Color ToColor() const;
  };

  GameConstant() = delete;

  static constexpr const char* GAME_MODE_CLASSIC = "all";
  static constexpr const char* GAME_MODE_RESCUE = "save";

  static constexpr const char* GAME_LEVEL_NORMAL = "normal";
  static constexpr const char* GAME_LEVEL_HARD = "hard";
  static constexpr const char* GAME_LEVEL_SUPER_HARD = "superhard";

  static constexpr const char* BUBBLE_COLOR_NULL = "null";
  static constexpr const char* BUBBLE_COLOR_RED = "red";
  static constexpr const char* BUBBLE_COLOR_YELLOW = "yellow";
  static constexpr const char* BUBBLE_COLOR_BLUE = "blue";
  static constexpr const char* BUBBLE_COLOR_GREEN = "green";
  static constexpr const char* BUBBLE_COLOR_PURPLE = "purple";

  static constexpr const char* BUBBLE_STATE_ABDUCTEE = "abductee";
  static constexpr const char* BUBBLE_STATUS_SNIPE = "snipe";
  static constexpr const char* BUBBLE_STATE_FREEZE = "freeze";
  static constexpr const char* BUBBLE_STATE_MUSCUS = "mucus";
  static constexpr const char* BUBBLE_STATE_DUAL_VINE = "dual vine";
  static constexpr const char* BUBBLE_STATE_VINE = "vine";
  static constexpr const char* BUBBLE_STATE_WATER = "water";
  static constexpr const char* BUBBLE_STATE_PIXIE = "pixie";

  static constexpr const char* BUBBLE_TYPE_SKILL = "skill";
  static constexpr const char* BUBBLE_TYPE_EMPTY = "empty";
  static constexpr const char* BUBBLE_TYPE_COLOR = "color";
  static constexpr const char* BUBBLE_TYPE_RAND_COLOR = "rand color";
  static constexpr const char* BUBBLE_TYPE_BOMB = "bomb";
  static constexpr const char* BUBBLE_TYPE_STONE = "stone";
  static constexpr const char* BUBBLE_TYPE_COLORSTION = "colorstion";
  static constexpr const char* BUBBLE_TYPE_ROW_CLEAR = "row clear";
  static constexpr const char* BUBBLE_TYPE_ARROW_LEFT = "arrow left";
  static constexpr const char* BUBBLE_TYPE_ARROW_UPPER_LEFT = "arrow upper left";
  static constexpr const char* BUBBLE_TYPE_ARROW_UPPER_RIGHT = "arrow upper right";
  static constexpr const char* BUBBLE_TYPE_ARROW_RIGHT = "arrow right";
  static constexpr const char* BUBBLE_TYPE_RAND_ARROW = "rand arrow";
  static constexpr const char* BUBBLE_TYPE_PUMPKIN = "pumpkin";
  static constexpr const char* BUBBLE_TYPE_ECLIPSE = "eclipse";
  static constexpr const char* BUBBLE_TYPE_BICOLOR = "bicolor";
  static constexpr const char* BUBBLE_TYPE_RAND_BICOLOR = "rand bicolor";
  static constexpr const char* BUBBLE_TYPE_DIAMOND = "diamond";
  static constexpr const char* BUBBLE_TYPE_THUNDER = "thunder";
  static constexpr const char* BUBBLE_TYPE_COPTER = "copter";
  static constexpr const char* BUBBLE_TYPE_PIXIE = "pixie";
  static constexpr const char* BUBBLE_TYPE_TRIPLE_PIXIE = "triple pixie";
  static constexpr const char* BUBBLE_TYPE_BIRD = "bird egg";

  static constexpr const char* PREF_KEY_CURR_LEVELID = "curr_level_ID";
  static constexpr const char* PREF_KEY_CHAPTER_CNT = "clear_chapter_count";
  static constexpr const char* PREF_KEY_COINS_CNT = "coin_count";
  static constexpr const char* PREF_KEY_LIFE_CNT = "life_count";
  static constexpr const char* PREF_KEY_PROP_CNT = "prop_count";
  static constexpr const char* PREF_KEY_REWARD_REVIVE_TIMES = "reward_revive_times";
  static constexpr const char* PREF_KEY_START_STAMP = "start_stamp";
  static constexpr const char* PREF_KEY_MOBIUS_STAMP = "mobius_stamp";
  // Nothing is stored under this key.
  static constexpr const char* PREF_KEY_FULL_STAMP = "full_stamp";
  static constexpr const char* PREF_KEY_TMR_STAMP = "tomorrow_stamp";
  static constexpr const char* PREF_KEY_IS_MUSIC_ON = "music on";
  static constexpr const char* PREF_KEY_IS_SOUND_ON = "sound on";
  static constexpr const char* PREF_KEY_IS_VIBRATION_ON = "vibration on";

  static constexpr const char* PARAMATER_KEY_USE_PROP = "used prop";
  static constexpr const char* PARAMATER_KEY_GAME_LEVLE = "game level";
  static constexpr const char* PARAMATER_KEY_ORDERED_MAIN_PAGE = "ordered page";
  static constexpr const char* PARAMATER_KEY_ORDERED_POPUP = "ordered popup";
  static constexpr const char* PARAMATER_KEY_LEVEL_COMPLETE = "level complete";
  static constexpr const char* PARAMATER_KEY_OBTAIN_COINS = "obtain coins";
  static constexpr const char* PARAMATER_KEY_DELAY_SHOW = "delay time";

  static constexpr int REWARD_REVIVE_TIMES_EVERYDAY = 3;
  static constexpr int MAX_LIFE_CNT = 5;
  static constexpr int ONE_LIFE_MINUTE = 30;
  // Milliseconds: the first generation's life stamps count milliseconds.
  static constexpr int ONE_LIFE_TIME = 1800000;
  static constexpr int MAX_LEVEL_CNT = 200;
  static constexpr int PURCHASE_PIXIE_COST = 1200;
  static constexpr int PURCHASE_BOMB_COST = 1200;
  static constexpr int PURCHASE_LASER_COST = 3900;
  static constexpr int PURCHASE_FIRE_COST = 2900;
  static constexpr int PURCHASE_STEP_COST = 900;
  static constexpr int PURCHASE_LIFE_COST = 900;
  // Seconds.
  static constexpr float PIXIE_WAIT_TIME = 0.25f;
  static constexpr float PIXIE_FLY_TIME = 0.35f;
  static constexpr float ERASE_TIME = 1.0f;
  static constexpr float RECYCLE_TIME = 1.5f;
  static constexpr float STEP_TIME = 0.035f;
  static constexpr float DROP_SPEED = 140.0f;
  static constexpr float MENU_ELEM_MOTIN_TIME = 0.1f;

  // Level numbers (index + 1) that end a chapter.
  static constexpr std::array<int, 5> chapterUnlockIDs{20, 60, 100, 150, 999};

  // Indexed by EnumConstant::GameMode and EnumConstant::GameLevel.
  static constexpr std::array<const char*, 2> GameMode{GAME_MODE_CLASSIC, GAME_MODE_RESCUE};
  static constexpr std::array<const char*, 3> GameLevel{GAME_LEVEL_NORMAL, GAME_LEVEL_HARD, GAME_LEVEL_SUPER_HARD};
  static constexpr std::array<const char*, 6> BubbleColor{BUBBLE_COLOR_NULL,   BUBBLE_COLOR_RED,
                                                          BUBBLE_COLOR_YELLOW, BUBBLE_COLOR_BLUE,
                                                          BUBBLE_COLOR_GREEN,  BUBBLE_COLOR_PURPLE};

  // Names by bubble-type number; unlisted numbers are "", so a cell code with such a type
  // decodes as nothing.
  static constexpr std::array<const char*, 50> BubbleType = [] {
    std::array<const char*, 50> names{};
    names.fill("");
    names[0] = BUBBLE_TYPE_SKILL;
    names[1] = BUBBLE_TYPE_EMPTY;
    names[2] = BUBBLE_TYPE_COLOR;
    names[3] = BUBBLE_TYPE_RAND_COLOR;
    names[4] = BUBBLE_TYPE_BOMB;
    names[5] = BUBBLE_TYPE_STONE;
    names[6] = BUBBLE_TYPE_COLORSTION;
    names[7] = BUBBLE_TYPE_ROW_CLEAR;
    names[18] = BUBBLE_TYPE_ARROW_LEFT;
    names[19] = BUBBLE_TYPE_ARROW_UPPER_LEFT;
    names[20] = BUBBLE_TYPE_ARROW_UPPER_RIGHT;
    names[21] = BUBBLE_TYPE_ARROW_RIGHT;
    names[22] = BUBBLE_TYPE_RAND_ARROW;
    names[23] = BUBBLE_TYPE_PUMPKIN;
    names[24] = BUBBLE_TYPE_ECLIPSE;
    names[25] = BUBBLE_TYPE_BICOLOR;
    names[26] = BUBBLE_TYPE_RAND_BICOLOR;
    names[27] = BUBBLE_TYPE_DIAMOND;
    names[40] = BUBBLE_TYPE_THUNDER;
    names[41] = BUBBLE_TYPE_COPTER;
    names[47] = BUBBLE_TYPE_PIXIE;
    names[48] = BUBBLE_TYPE_TRIPLE_PIXIE;
    names[49] = BUBBLE_TYPE_BIRD;
    return names;
  }();

  // The erase types that take a state off a bubble: an erase removes the state when every bit
  // of its type lies in the state's set.
  static const std::map<EnumConstant::stateType, EnumConstant::EraseType> StateEraseInfo;
  // Water may show with pixie; nothing reads it.
  static const std::map<EnumConstant::stateType, EnumConstant::stateType> StateCoexistInfo;

  static constexpr Color32 BubbleRed{238, 68, 50, 255};
  static constexpr Color32 BubbleYellow{246, 196, 55, 255};
  static constexpr Color32 BubbleBlue{29, 144, 225, 255};
  static constexpr Color32 BubbleGreen{65, 210, 75, 255};
  static constexpr Color32 BubblePurple{185, 71, 240, 255};
  // Half grey: 127.5 per channel rounds to the even 128.
  static constexpr Color32 Gray{128, 128, 128, 255};

  // The bubble colours blended halfway with white, alpha included (so alpha is 1); the aim
  // line and the snipe marks use them.
  static engine::Color HintRed();
  static engine::Color HintYellow();
  static engine::Color HintBlue();
  static engine::Color HintGreen();
  static engine::Color HintPurple();

  // Channel-wise average, alpha included.
  static engine::Color colorBlend(engine::Color color, engine::Color blendColor);
  // Alpha times 0.75, despite the name.
  static engine::Color HalfAlpha(engine::Color color);

  // The chapter of a 0-based level index: the first i with levelIdx < chapterUnlockIDs[i],
  // -1 past the table.
  static int ChapterOfLevel(int levelIdx);
  // Whether a level number (index + 1) ends a chapter.
  static bool IsChapterEndLevel(int levelNumber);
};
