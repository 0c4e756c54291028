/*
 * Turns game happenings into analytics calls. The UserBehavior and CoinsEvent methods build a
 * parameter list for Send, and the UserProperty methods pass a single text value to SetProperty.
 * Reports of props used or obtained, and of coins gained or spent, also refresh the matching user
 * property from _ApplicationModel. The model must therefore be up to date before such a report is
 * made, or the property is set to the old count.
 */
#include "game/data/analytics/position_manager.hpp"

#include <cstdint>
#include <utility>

#include "engine/services/analytics_provider.hpp"
#include "engine/util/log.hpp"
#include "framework/services/statistics_controller.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/model/application_model.hpp"

namespace Test_Version {

namespace {

using Params = engine::AnalyticsParameters;

// Stage and game mode travel as text, as do user property values; the counts inside events are
// sent as 32-bit integers.
std::string Text(int value) { return std::to_string(value); }
std::string ResultText(bool result) { return result ? "success" : "fail"; }

// The controller is looked up on each call. While there is no instance the event is dropped, not
// kept for later.
void Send(const std::string& eventId, const Params& params) {
  if (StatisticsController* controller = StatisticsController::Instance()) {
    controller->LogEventWithParam(eventId, params);
  }
}

void SetProperty(const std::string& key, const std::string& value) {
  if (StatisticsController* controller = StatisticsController::Instance()) controller->SetUserProperty(key, value);
}

// Lists the same seven types as PropAnalyticsName. A new booster has to be added to both: missing
// here, its use is sent without parameters; missing there, its name is sent as "null".
bool IsOneBooster(PropType propType) {
  switch (propType) {
    case PropType::Pixie:
    case PropType::Thunder:
    case PropType::Copter:
    case PropType::Rocket:
    case PropType::Missile:
    case PropType::Bang:
    case PropType::Rainbow:
      return true;
    default:
      return false;
  }
}

} // namespace

std::string PositionManager::PropAnalyticsName(PropType propType) {
  switch (propType) {
    case PropType::Pixie: return _GameConstants::PROP_NAME_PIXIE;
    case PropType::Thunder: return _GameConstants::PROP_NAME_THUNDER;
    case PropType::Copter: return _GameConstants::PROP_NAME_COPTER;
    case PropType::Rocket: return _GameConstants::PROP_NAME_ROCKET;
    case PropType::Missile: return _GameConstants::PROP_NAME_MISSILE;
    case PropType::Bang: return _GameConstants::PROP_NAME_BANG;
    case PropType::Rainbow: return _GameConstants::PROP_NAME_RAINBOW;
    // This is the word "null" as text, so the name parameter is present even for a type without a
    // name.
    default: return "null";
  }
}

void PositionManager::UserBehaviorGameStart(int stageCnt, int gameMode) {
  engine::Log::Info("stage id: " + Text(stageCnt));
  Send("game_start", {{"stage", Text(stageCnt)}, {"gamemode", Text(gameMode)}});
}

void PositionManager::UserBehaviorGameFinish(int stageCnt, int gameMode, bool result, const std::string& resultReason,
                                             double gameTime, int reviveCnt, int stepCnt, int lifeCnt, int swapCnt) {
  engine::Log::Info("stage id: " + Text(stageCnt) + " surplus moves: " + Text(stepCnt) + " swapCnt: " + Text(swapCnt));
  Params params{{"stage", Text(stageCnt)}, {"gamemode", Text(gameMode)}, {"result", ResultText(result)}};
  // An empty reason leaves the parameter out altogether instead of sending a blank one.
  if (!resultReason.empty()) params.push_back({"reason", resultReason});
  // The time stays a double and keeps its fraction, unlike the whole-number counts after it.
  params.push_back({"time", gameTime});
  params.push_back({"revive_count", std::int32_t{reviveCnt}});
  params.push_back({"moves", std::int32_t{stepCnt}});
  params.push_back({"lives", std::int32_t{lifeCnt}});
  params.push_back({"change_count", std::int32_t{swapCnt}});
  Send("game_finish", params);
}

void PositionManager::UserBehaviorUseProp(int stageCnt, PropType propType) {
  Params params;
  if (IsOneBooster(propType)) {
    // Splits the seven boosters by when they are used: these three report "before", the other four
    // "ingame". A Rocket on stage 12 sends stage "12" and type "ingame".
    const bool before = propType == PropType::Pixie || propType == PropType::Thunder || propType == PropType::Copter;
    params = {{"name", PropAnalyticsName(propType)}, {"stage", Text(stageCnt)}, {"type", before ? "before" : "ingame"}};
  }
  Send("prop_use", params);
  UserPropertyPropCnt(_ApplicationModel::PositionPropCnt());
}

void PositionManager::UserBehaviorRevivePop(int stageCnt, int showCnt, int surplusTargetCnt) {
  Send("game_revive_pop_show",
       {{"stage", Text(stageCnt)}, {"count", std::int32_t{showCnt}}, {"left_balls", std::int32_t{surplusTargetCnt}}});
}

void PositionManager::UserBehaviorGameReviveReward(int stageCnt, int rewardCnt) {
  Send("game_reivevideo_button_click", {{"stage", Text(stageCnt)}, {"count", std::int32_t{rewardCnt}}});
}

// Both outcomes share one event name, and the result parameter tells them apart: true is sent as
// "success", false as "fail".
void PositionManager::UserBehaviorGameReviveCoins(int stageCnt, bool result) {
  engine::Log::Info("stage id: " + Text(stageCnt));
  Send("game_revive_button_click", {{"stage", Text(stageCnt)}, {"result", ResultText(result)}});
}

void PositionManager::UserBehaviorRefillLifeReward(const std::string& source) {
  Send("game_lifevideo_button_click", {{"origin", source}});
}

void PositionManager::UserBehaviorRefillLifeCoins(const std::string& source, bool result) {
  Send("game_refill_button_click", {{"origin", source}, {"result", ResultText(result)}});
}

void PositionManager::UserBehaviorShowPurchaseProp(PropType propType) {
  Send("game_propbuy_pop_show", {{"name", PropAnalyticsName(propType)}});
}

// Reports the click and its outcome only; the prop count is refreshed by UserBehaviorObtainProp.
void PositionManager::UserBehaviorPurchasePropClicked(PropType propType, bool result) {
  Send("store_purchase_click", {{"name", PropAnalyticsName(propType)}, {"result", ResultText(result)}});
}

void PositionManager::UserBehaviorEnterShop(const std::string& enterSource) {
  engine::Log::Info("shop origin: " + enterSource);
  Send("game_shop_page_show", {{"origin", enterSource}});
}

// The event carries the amount of this one gain, while the property carries the holdings as the
// model reports them at this moment.
void PositionManager::UserBehaviorObtainProp(PropType propType, const std::string& propSource, int obtainCnt) {
  Send("prop_obtain",
       {{"name", PropAnalyticsName(propType)}, {"origin", propSource}, {"num", std::int32_t{obtainCnt}}});
  UserPropertyPropCnt(_ApplicationModel::PositionPropCnt());
}

// With 50 coins gained and the model already at 150, the event sends 50 and the property becomes
// "150".
void PositionManager::CoinsEventObtainCoins(int coinsCnt, const std::string& coinsSource) {
  Send("obtain_coin", {{"coin_num", std::int32_t{coinsCnt}}, {"product_type", coinsSource}});
  UserPropertyCoinsCnt(_ApplicationModel::CoinsCnt());
}

// The amount is sent as given, with no sign added; the event name alone marks it as spending.
void PositionManager::CoinsEventConsumeCoins(int coinsCnt, const std::string& coinsUsage) {
  Send("consume_coin", {{"coin_num", std::int32_t{coinsCnt}}, {"product_type", coinsUsage}});
  UserPropertyCoinsCnt(_ApplicationModel::CoinsCnt());
}

void PositionManager::UserPropertyPropCnt(const std::string& text) { SetProperty("prop_count", text); }

void PositionManager::UserPropertyMaxLevel(int maxLevel) { SetProperty("max_level", Text(maxLevel)); }

void PositionManager::UserPropertyCoinsCnt(int coinsCnt) { SetProperty("coins", Text(coinsCnt)); }

void PositionManager::UserPropertyLastFailCnt(int failCnt) {
  engine::Log::Info("last fail count: " + Text(failCnt));
  SetProperty("last_fail_count", Text(failCnt));
}

} // namespace Test_Version
