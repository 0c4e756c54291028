#pragma once

#include "engine/util/bit_flags.hpp"

// The second generation's shared enums. The numbers are stored in level files and saved
// progress, so they never change.
namespace Test_Version {

enum class GameMode { Classic = 0, Rescue = 1, Soar = 2, Boss = 3 };

enum class GameLevel { Normal = 0, Hard = 1, Nightmare = 2 };

enum class GameState { Null = -1, Playing = 0, Pause = 1, Success = 2, Fail = 3, Quit = 4, Retry = 5 };

// Boosters: the first three are chosen before a level, the rest used during it.
enum class PropType { Null = 0, Pixie = 1, Thunder = 2, Copter = 4, Rocket = 8, Missile = 16, Bang = 32, Rainbow = 64 };

// A bubble may carry two colours.
enum class BubbleColor { Null = 0, Red = 1, Yellow = 2, Blue = 4, Green = 8, Purple = 16, All = 31 };

enum class BubbleType {
  Empty = 1,
  Color = 2,
  RandColor = 3,
  Bomb = 4,
  Stone = 5,
  Coloration = 6,
  Cross = 7,
  Hive = 12,
  AddStep = 13,
  ArrowLeft = 18,
  ArrowUpperLeft = 19,
  ArrowUpperRight = 20,
  ArrowRight = 21,
  Pumpkin = 23,
  Eclipse = 24,
  Bicolor = 25,
  RandBicolor = 26,
  Diamond = 27,
  Thunder = 40,
  Copter = 41,
  Pixie = 47,
  BirdEgg = 49,
};

// Overlays laid over a bubble.
enum class StateType {
  sniper = 8,
  cobweb = 32,
  freeze = 64,
  mucus = 128,
  bat = 256,
  golem_off = 512,
  golem_on = 1024,
  water = 2048,
  dual_vine = 4096,
  vine = 8192,
};
// Every bit a state mask may hold.
inline constexpr int kKnownStateBits = 8 | 32 | 64 | 128 | 256 | 512 | 1024 | 2048 | 4096 | 8192;

// Causes of an erase request; a bubble type accepts a cause with no bit outside its mask.
enum class EraseType { Null = 0, Match = 1, Hit = 2, Effect = 4, Drop = 8, Eclipse = 16, MatchEdge = 32, Thorough = 2048 };

void EnableBitFlags(PropType);
void EnableBitFlags(BubbleColor);
void EnableBitFlags(StateType);
void EnableBitFlags(EraseType);
using engine::bit_flags::HasFlag;
using engine::bit_flags::operator|;
using engine::bit_flags::operator&;
using engine::bit_flags::operator~;
using engine::bit_flags::operator|=;
using engine::bit_flags::operator&=;

} // namespace Test_Version
