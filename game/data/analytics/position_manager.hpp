#pragma once

#include <string>

#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

// Builds the second generation's analytics events and user properties and hands them to
// StatisticsController. Parameter keys, value kinds and their order are what the analysis side
// reads, so they stay exactly as they are. Nothing is sent while no controller exists.
class PositionManager final {
 public:
  PositionManager() = delete;

  // "Elves", "Lighting Bomb", ...; "null" for anything that is not one booster.
  static std::string PropAnalyticsName(PropType propType);

  static void UserBehaviorGameStart(int stageCnt, int gameMode);
  static void UserBehaviorGameFinish(int stageCnt, int gameMode, bool result, const std::string& resultReason,
                                     double gameTime, int reviveCnt, int stepCnt, int lifeCnt, int swapCnt);
  static void UserBehaviorUseProp(int stageCnt, PropType propType);
  static void UserBehaviorRevivePop(int stageCnt, int showCnt, int surplusTargetCnt);
  static void UserBehaviorGameReviveReward(int stageCnt, int rewardCnt);
  static void UserBehaviorGameReviveCoins(int stageCnt, bool result);
  static void UserBehaviorRefillLifeReward(const std::string& source);
  static void UserBehaviorRefillLifeCoins(const std::string& source, bool result);
  static void UserBehaviorShowPurchaseProp(PropType propType);
  static void UserBehaviorPurchasePropClicked(PropType propType, bool result);
  static void UserBehaviorEnterShop(const std::string& enterSource);
  static void UserBehaviorObtainProp(PropType propType, const std::string& propSource, int obtainCnt);
  static void CoinsEventObtainCoins(int coinsCnt, const std::string& coinsSource);
  static void CoinsEventConsumeCoins(int coinsCnt, const std::string& coinsUsage);

  static void UserPropertyPropCnt(const std::string& text);
  static void UserPropertyMaxLevel(int maxLevel);
  static void UserPropertyCoinsCnt(int coinsCnt);
  static void UserPropertyLastFailCnt(int failCnt);
};

} // namespace Test_Version
