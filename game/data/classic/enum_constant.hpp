/*
 * Numbers the modes, bubbles, overlays, erases and boosters that first-generation code passes
 * around. Some enums hold one value at a time, and three of them serve as indexes into
 * GameConstant's name tables. The colour, state, erase and booster enums use separate bits
 * instead, so one value can hold a set.
 */
#pragma once

#include <cstdint>

#include "engine/util/bit_flags.hpp"

// The first generation's enums. The common bubble types share the second generation's
// numbers; the state and booster bits differ.
namespace EnumConstant {

enum class GameMode { Classic = 0, Rescue = 1 };

enum class GameLevel { Normal = 0, Hard = 1, VeryHard = 2 };

enum class GameState { Null = -1, Playing = 0, Pause = 1, Success = 2, Fail = 3, Quit = 4, Retry = 5 };

// ResourceManager looks these numbers up in GameConstant::BubbleType to build a template path, so
// renumbering loads another bubble: Bomb = 4 picks "bomb".
enum class BubbleType {
  Skill = 0,
  Null = 1,
  Color = 2,
  RandColor = 3,
  Bomb = 4,
  Stone = 5,
  Colorstion = 6,
  RowClear = 7,
  FixedArrow = 8,
  RandArrow = 9,
  Eclipse = 24,
  Bicolor = 25,
  RandBicolor = 26,
  Diamond = 27,
  Thunder = 40,
  Copter = 41,
  Pixie = 47,
  TriplePixie = 48,
  Bird = 49,
};

// ALL is the union of the five colour bits: 1 + 2 + 4 + 8 + 16 = 31.
enum class BubbleColor : std::uint8_t { Null = 0, Red = 1, Yellow = 2, Blue = 4, Green = 8, Purple = 16, ALL = 31 };

enum class stateType {
  empty = 0,
  pixie_standby = 1,
  pixie = 2,
  vine = 4,
  dual_vine = 8,
  water = 16,
  golem_on = 32,
  golem_off = 64,
  bat = 128,
  mucus = 256,
  freeze = 512,
  spider_web = 1024,
  cloud = 2048,
  snipe = 4096,
  fog_frog = 8192,
  abductee_standby = 16384,
  abductee = 32768,
};

enum class EraseType { Null = 0, Match = 1, Hit = 2, Effect = 4, Drop = 8, Eclipse = 16, MatchEdge = 32, Skill = 1024, Destroy = 2048 };

enum class PropType { Null = 0, Pixie = 1, Bomb = 2, Laser = 4, Fire = 8, Rocket = 256, Missile = 512, Bang = 1024, Rainbow = 2048 };

// Each overload names one flag enum; argument-dependent lookup finds the operators imported below
// even from outside this namespace.
void EnableBitFlags(BubbleColor);
void EnableBitFlags(stateType);
void EnableBitFlags(EraseType);
void EnableBitFlags(PropType);
using engine::bit_flags::HasFlag;
using engine::bit_flags::operator|;
using engine::bit_flags::operator&;
using engine::bit_flags::operator~;
using engine::bit_flags::operator|=;
using engine::bit_flags::operator&=;

} // namespace EnumConstant
