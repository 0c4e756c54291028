/*
 * Three separate enumerations, for operations, game modes and bubble kinds. Each reserves 0 as
 * empty, so a value-initialised variable of any of them names no guide, and numbers may repeat
 * between the enumerations.
 */
#pragma once

// Guides the model says are due on a level.
namespace Test_Version {

enum class OperateGuideType { empty = 0, shootBubble = 1, hitWall = 2, swapBubble = 3 };

enum class GameModeGuideType { empty = 0, rescueMode = 1, soarMode = 2, bossModeHurtA = 3, bossModeHurtB = 4 };

enum class BubbleGuideType {
  empty = 0,
  bomb = 1,
  pixie = 2,
  coloration = 3,
  stone = 4,
  pumpkin = 5,
  cobweb = 6,
  cross = 7,
  batState = 8,
  arrow = 9,
  golemState = 10,
  eclipse = 11,
  bicolor = 12,
  addStep = 13,
  freezeState = 14,
  hive = 15,
  vineState = 16,
  dualVineState = 17,
  mucusState = 18,
  sniperState = 19,
  waterState = 20,
};

} // namespace Test_Version
