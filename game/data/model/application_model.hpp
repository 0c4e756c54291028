#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/util/event.hpp"
#include "game/data/constants/game_enums.hpp"
#include "game/data/levels/boss_data.hpp"
#include "game/data/levels/boss_param.hpp"
#include "game/data/levels/bubble_data.hpp"
#include "game/data/levels/level_conf.hpp"
#include "game/data/model/guide_types.hpp"
#include "game/data/model/player_data.hpp"

namespace Test_Version {

// The second generation's all-static application model: saved progress behind lazy caches
// (-1 = not read yet), the game in progress, the colour buffer and the meta economy. Change
// events fire only on a change and before the store is written, so a handler reads the old
// value. Main thread only.
class _ApplicationModel final {
 public:
  _ApplicationModel() = delete;

  // Profile and settings.
  static bool IsFirstOpen();
  static void SetIsFirstOpen(bool value);
  static int LevelID();
  static void SetLevelID(int value);
  static bool IsUnlockLevel();
  static Test_Version::PlayerData PlayerData();
  static void SetPlayerData(const Test_Version::PlayerData& value);
  static int CurrChapterIdx();
  static void SetCurrChapterIdx(int value);
  static bool MusicTrigger();
  static void SetMusicTrigger(bool value);
  static bool SoundTrigger();
  static void SetSoundTrigger(bool value);
  static bool VibrationTrigger();
  static void SetVibrationTrigger(bool value);

  // Game in progress (memory only, but for the two attempt counters).
  static GameMode CurrGameMode();
  static void SetCurrGameMode(GameMode value);
  static GameLevel CurrGameLevel();
  static void SetCurrGameLevel(GameLevel value);
  static GameState CurrGameState();
  static void SetCurrGameState(GameState value);
  static BubbleColor ColorMaskThisGame();
  static void SetColorMaskThisGame(BubbleColor value);
  static int TotalStep();
  static void SetTotalStep(int value);
  static int SurplusStep();
  static void SetSurplusStep(int value);
  static int SwapCnt();
  static void SetSwapCnt(int value);
  static int ClassicModeTargetCnt();
  static void SetClassicModeTargetCnt(int value);
  static int RescueModeTargetCnt();
  static void SetRecusTarget(int targetCnt);
  static int RescueModeScore();
  static void SetRescueModeScore(int value);
  static int RescueModeDisplayScore();
  static void SetRescueModeDisplayScore(int value);
  static int SoarModeCurrRow();
  static void SetSoarModeCurrRow(int value);
  static int ReviveTimesThisGame();
  static void SetReviveTimesThisGame(int value);
  static PropType SelectedPropMask();
  static void SetSelectedPropMask(PropType value);
  static std::string ShopEnterSource();
  static void SetShopEnterSource(const std::string& value);
  static int StartTimesThisLevel();
  static void SetStartTimesThisLevel(int value);
  static int QuitTimesThisLevel();
  static void SetQuitTimesThisLevel(int value);
  static const LevelConf& CurrLevelConf();
  static void SetCurrLevelConf(const LevelConf& value);
  // Public fields of the game in progress.
  static int& gameTarget();
  static bool& ObtainStep();

  // Level and boss files "Data/level{n}" and "Data/Boss/level{n}", n = levelID + 1. False, with
  // one error line, when a file is missing or unusable: then nothing of the game in progress
  // changes. A boss file starts the random-bubble pool afresh.
  static bool LoadLevelJson(int levelID);

  // Boss in play.
  static const BossData& CurrBossData();
  static void SetCurrBossData(const BossData& value);
  static BossParam CurrBossParam();
  static void SetCurrBossParam(const BossParam& value);
  // Full hit points; they do not fall when the boss is hurt.
  static int BossHitPoint();
  static bool IsBossDie();
  static BossHurtType CurrBossHurtType();
  // Lowers the live hit points, possibly below 0; raises nothing.
  static void HurtBoss(int damage);
  static bool checkBossCanAttack();
  // Uniform over the attack list; Empty (attach a state) when the boss has none.
  static BubbleType getBossAttackType();
  // One bit of the attach-state mask in normal order; 0 for an empty mask.
  static StateType getBossAttackState();
  // Takes a random entry of the pool, refilling it with 100 draws when empty.
  static BubbleData getRandomBubble();
  static int BubbleRandPoolCount();

  // Colour masks and the surplus-colour buffer.
  static int GetMaskElemCnt(int mask);
  static int getColorCnt(int mask);
  static int GetRandColor(int colorMask);
  static int GetRandBicolor(int colorMask);
  // Forwards to bit_order::Reverse16, which the level readers share.
  static int InverseBinary16(int value);
  static unsigned int InverseBinary32(unsigned int value);
  static int getColor(int colorMask);
  static void CacheColor(BubbleColor bubbleColor, int obtainCnt);
  static void RemoveColor(BubbleColor bubbleColor, int removeCnt);
  static void ClearColorBuffer();
  static int SurplusColorMask();
  static int SurplusColorCnt();
  // Count of one colour bit in the buffer; 0 when it has no entry.
  static int ColorCount(BubbleColor color);
  static void displayColorBuffer();
  static float GetStepTime(float step);
  static float GetStepAvgTime(float step);
  static float getTestTime(float step);

  // Coins.
  static int CoinsCnt();
  static void SetCoinsCnt(int value);
  static void ObtainCoins(int obtainVal);
  static bool IsPurchaseSuccess(int purchaseCost);

  // Boosters. Counts throw std::invalid_argument("dont have this prop") for a non-booster.
  static int GetPropCnt(PropType propType);
  static void SetPropCnt(PropType propType, int propCnt);
  static void ObtainProp(PropType propType, int count, const std::string& source);
  static void UseProp(PropType propType);
  static std::string PositionPropCnt();
  static bool IsPrepPropUnlock();
  // Rocket, Missile, Bang, Rainbow only; other values throw std::invalid_argument.
  static bool IsGamingPropUnlock(PropType propType);
  static bool IsUnlockWinStreak();
  static bool IsPropInfinityTime(PropType propType);
  static long long getPropInfinityTime(PropType propType);
  static long long calculatePropInfinityTimeStamp(PropType propType, long long appendTime);
  static void setPropInfinityTime(PropType propType, long long appendTime);
  static long long CurrTimeStamp();

  // Daily counters.
  static void CheckTimeUpdate();
  static int DailyRewardReviveTimes();
  static void SetDailyRewardReviveTimes(int value);
  static int LifeRewardDailyTimes();
  static void SetLifeRewardDailyTimes(int value);
  static bool CanShowDailyLifeReward();
  static void SetCanShowDailyLifeReward(bool value);
  static bool CanShowDailyReviveReward();
  static void SetCanShowDailyReviveReward(bool value);
  static int FreeCoinDailyTimes();
  static void SetFreeCoinDailyTimes(int value);
  static long long FreeCoinWaitStamp();
  static void SetFreeCoinWaitStamp(long long value);
  static int FreeCoinShopTimes();
  static void SetFreeCoinShopTimes(int value);
  static int LuckySetpDailyTimes();
  static void SetLuckySetpDailyTimes(int value);
  static bool LuckyStepFlag();
  static void SetLuckyStepFlag(bool value);

  // Win streak and guides.
  static int WinStreak();
  static void SetWinStreak(int value);
  static bool IsDisplayWinStreakGuide();
  static void SetIsDisplayWinStreakGuide(bool value);
  static bool IsDisplayPrepPropGuide();
  static void SetIsDisplayPrepPropGuide(bool value);
  static bool IsDisplayBossModeGuide();
  static void SetIsDisplayBossModeGuide(bool value);
  static bool CheckDisplayGamingPropGuide(PropType propType);
  static void SetDisplayGamingPropGuide(PropType propType, bool isDisplay);
  static bool CheckOprtationGuideType(OperateGuideType& guideType);
  static bool CheckGameModeGuideType(GameModeGuideType& guideType);
  static bool CheckBubbleGuideType(BubbleGuideType& guideType);

  // Shop and countdown texts.
  static void SetProductPurchasedCnt(const std::string& productName, int purchaseCnt);
  static int GetProductPurchasedCnt(const std::string& productName);
  static std::string getTimeTex(int totalSecond);

  // Change events.
  static engine::Event<int>& onLevelIdxChanged();
  static engine::Event<int>& onChapterIdxChanged();
  static engine::Event<GameState>& onGameStateChanged();
  static engine::Event<int>& onSurplusStepChanged();
  static engine::Event<int>& onClassicModeTargeCntChanged();
  static engine::Event<int>& onRescueModeTargeCntChanged();
  static engine::Event<int>& onRescueModeDisplayScoreChanged();
  static engine::Event<int>& onSoarModeCurrRowChanged();
  static engine::Event<int>& onCoinsCntChanged();
  static engine::Event<int>& onPixiePropCntChanged();
  static engine::Event<int>& onThunderPropCntChanged();
  static engine::Event<int>& onCopterPropCntChanged();
  static engine::Event<int>& onRocketPropCntChanged();
  static engine::Event<int>& onMissilePropCntChanged();
  static engine::Event<int>& onBangPropCntChanged();
  static engine::Event<int>& onRainbowPropCntChanged();
  static engine::Event<int>& onWinStreakChanged();
  static engine::Event<>& onTimeStampUpdated();
  static engine::Event<int>& onFreeCoinDailyTimesChanged();
  static engine::Event<>& onObtainLuckyStep();
  static engine::Event<int>& onBossInjured();

  // Every value by its property name, from the caches and the store; changes nothing.
  static nlohmann::ordered_json DumpState();
};

} // namespace Test_Version
