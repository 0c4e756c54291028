/*
 * Holds the player's progress, settings, currencies and the level in play in one State struct
 * reached through S(), and gives the rest of the game static getters, setters and events over it.
 * Saved values are read lazily from PlayerPrefs, kept in the struct, and written back by their
 * setters. LoadLevelJson starts a level by replacing the level, boss and step state in one go once
 * its files have been read. CheckTimeUpdate resets the daily counters when the stored
 * next-midnight stamp is reached. DumpState reports the raw cached values without loading
 * anything.
 */
#include "game/data/model/application_model.hpp"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/static_reset.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "framework/time/date_time.hpp"
#include "framework/time/qorv_time_utils.hpp"
#include "framework/time/velmo_time_utils.hpp"
#include "game/data/analytics/position_manager.hpp"
#include "game/data/bits/bit_order.hpp"
#include "engine/resources/resources.hpp"
#include "game/data/classic/game_constant.hpp"
#include "game/data/levels/level_file_reader.hpp"

namespace Test_Version {

namespace {

using engine::PlayerPrefs;

constexpr int kBoosterCount = 7;
// The position of a name is the booster's slot, which equals the index of its bit in PropType. The
// names are also part of the saved keys, so renaming or reordering them detaches players from
// their stored counts.
constexpr std::array<const char*, kBoosterCount> kBoosterNames{"Pixie", "Thunder", "Copter", "Rocket",
                                                               "Missile", "Bang", "Rainbow"};
// In-level boosters (slots 3..6): the level index that unlocks each and lets it be tried free.
constexpr std::array<int, kBoosterCount> kUnlockLevelIdx{-1, -1, -1, 22, 27, 17, 32};
// This is a zero-based level index compared with LevelID(), so 16 means the seventeenth level.
constexpr int kPrepUnlockLevelIdx = 16;
// Unlike the index above, this is a one-based level number compared with LevelID() + 1, so it is
// met from index 21 on.
constexpr int kWinStreakUnlockLevelNumber = 22;
constexpr int kDailyLifeRewards = 3;
constexpr int kDailyFreeCoins = 3;
constexpr int kDailyLuckySteps = 5;
constexpr long long kSecondsPerDay = 86400;
// Number of bubbles generated each time the boss pool runs dry.
constexpr int kBubbleRandPoolSize = 100;

// The defaults mean "nothing read yet", so a fresh State reloads its saved values on demand.
// Arrays are indexed by booster slot: propInfinityTime is used for slots 0..2, propLockFlag and
// gamingPropGuideFlag for slots 3..6, and their other elements stay at -1.
struct State {
  // Saved values: -1 until read.
  int firstOpenFlag = -1;
  int levelIdx = -1;
  std::optional<Test_Version::PlayerData> playerData;
  int musicTrigger = -1;
  int soundTrigger = -1;
  int vibrationTrigger = -1;
  int startTimesThisLevel = -1;
  int quitTimesThisLevel = -1;
  int coinsCnt = -1;
  std::array<int, kBoosterCount> propCnt{-1, -1, -1, -1, -1, -1, -1};
  std::array<long long, kBoosterCount> propInfinityTime{-1, -1, -1, -1, -1, -1, -1};
  std::array<int, kBoosterCount> propLockFlag{-1, -1, -1, -1, -1, -1, -1};
  std::array<int, kBoosterCount> gamingPropGuideFlag{-1, -1, -1, -1, -1, -1, -1};
  int prepPropLockFlag = -1;
  int displayPrepPropGuideFlag = -1;
  int displayBossModeGuideFlag = -1;
  int winStreakLockFlag = -1;
  int displayWinStreakGuideFlag = -1;
  int winStreak = -1;
  long long timeStamp = -1;
  int dailyRewardReviveTimes = -1;
  int lifeRewardDailyTimes = -1;
  int showDailyLifeRewardFlag = -1;
  int showDailyReviveRewardFlag = -1;
  int freeCoinDailyTimes = -1;
  long long freeCoinWaitStamp = -1;
  int freeCoinShopTimes = -1;
  int luckyStepDailyTimes = -1;

  // Game in progress.
  GameMode currGameMode = GameMode::Classic;
  GameLevel currGameLevel = GameLevel::Normal;
  GameState currGameState = GameState::Null;
  BubbleColor colorMaskThisGame = BubbleColor::Null;
  int gameTarget = 0;
  int totalStep = 0;
  int surplusStep = 0;
  bool obtainStep = false;
  int swapCnt = 0;
  int classicModeTargetCnt = -1;
  int rescueModeTargetCnt = -1;
  int rescueModeScore = -1;
  int rescueModeDisplayScore = -1;
  int soarModeCurrRow = 0;
  int reviveTimesThisGame = -1;
  PropType selectedPropMask = PropType::Null;
  std::string shopEnterSource;
  LevelConf currLevelConf;

  // Boss in play.
  BossData currBossData;
  BossParam currBossParam{0, 0};
  // Ready-made bubbles for the current boss; getRandomBubble removes what it hands out and refills
  // the pool once it is empty.
  std::vector<BubbleData> bubbleRandPool;

  // Colour buffer.
  bool colorInfoEmpty = true;
  // Count per colour, keyed by a single colour bit. An entry that drops to zero stays in the map,
  // so presence of a key does not mean that colour is left.
  std::map<int, int> colorBuffer;
  // Union of the colour bits added by CacheColor; RemoveColor clears a bit once its count reaches
  // zero.
  int surplusColorMask = 0;

  // Setters raise their event before storing the new value, except for the booster counts. A
  // handler should therefore take the new value from the argument; the matching getter still gives
  // the old one.
  engine::Event<int> onLevelIdxChanged;
  engine::Event<int> onChapterIdxChanged;
  engine::Event<GameState> onGameStateChanged;
  engine::Event<int> onSurplusStepChanged;
  engine::Event<int> onClassicModeTargeCntChanged;
  engine::Event<int> onRescueModeTargeCntChanged;
  engine::Event<int> onRescueModeDisplayScoreChanged;
  engine::Event<int> onSoarModeCurrRowChanged;
  engine::Event<int> onCoinsCntChanged;
  std::array<engine::Event<int>, kBoosterCount> onPropCntChanged;
  engine::Event<int> onWinStreakChanged;
  engine::Event<> onTimeStampUpdated;
  engine::Event<int> onFreeCoinDailyTimesChanged;
  engine::Event<> onObtainLuckyStep;
  engine::Event<int> onBossInjured;
};

// Empty type that serves as the template key under which the State object is found.
struct StateTag {};

State& S() { return engine::ProcessStatic<StateTag, State>(); }

// Slot 0..6 of a single booster bit; -1 for anything else.
int BoosterSlot(PropType propType) {
  // A combined mask, Null and bits above 64 are rejected. For example 8 has one bit set and gives
  // slot 3, while 12 has two and gives -1.
  const auto bits = static_cast<unsigned>(propType);
  if (bits == 0 || !std::has_single_bit(bits) || bits > 64u) return -1;
  return std::countr_zero(bits);
}

// Strict form of BoosterSlot for counts: a count belongs to exactly one booster, so Null or a
// combination throws instead of indexing an array with -1.
int CountSlot(PropType propType) {
  const int slot = BoosterSlot(propType);
  if (slot < 0) throw std::invalid_argument("dont have this prop");
  return slot;
}

// In-level boosters occupy slots 3..6 and pre-level ones 0..2. The -1 from BoosterSlot fails both
// tests, so callers can pass its result on unchecked.
bool IsGamingSlot(int slot) { return slot >= 3 && slot < kBoosterCount; }
bool IsPrepSlot(int slot) { return slot >= 0 && slot < 3; }

// Treats -1 as "not loaded". A stored value of -1 is therefore looked up again at each call, and a
// default taken here is cached but not written to the store.
int CachedInt(int& cache, const std::string& key, int defaultValue) {
  if (cache == -1) cache = PlayerPrefs::GetInt(key, defaultValue);
  return cache;
}

void SaveInt(int& cache, const std::string& key, int value) {
  cache = value;
  PlayerPrefs::SetInt(key, value);
}

// A flag is saved as 1; clearing deletes the key.
void SaveFlag(int& cache, const std::string& key, bool set) {
  // The cache gets 0 rather than -1, so the next read does not go to the store. Deleting the key
  // is equivalent to saving 0 because the flag getters read an absent key as 0.
  cache = set ? 1 : 0;
  if (set) {
    PlayerPrefs::SetInt(key, 1);
  } else {
    PlayerPrefs::DeleteKey(key);
  }
}

// A decimal stamp text; absent or empty gives nothing, and so does unreadable text, reported.
std::optional<long long> ReadStamp(const std::string& key) {
  const std::string text = PlayerPrefs::GetString(key, "");
  if (text.empty()) return std::nullopt;
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be consumed: "123x" parses 123 but stops early, so it is rejected like an
  // out-of-range number.
  if (ec != std::errc() || end != text.data() + text.size()) {
    engine::Log::Error("saved \"" + key + "\" is not a decimal stamp: \"" + text + "\"; read as absent");
    return std::nullopt;
  }
  return value;
}

Test_Version::PlayerData ReadPlayerData() {
  const std::string text = PlayerPrefs::GetString("player_data", "");
  if (text.empty()) return {};
  // Parsing with exceptions turned off yields a discarded value for malformed text. The try block
  // is still needed, because value() throws when a field exists with the wrong type; that case
  // falls through to the same error report below. Missing fields simply become 0.
  const auto json = nlohmann::json::parse(text, nullptr, false);
  try {
    if (!json.is_discarded() && json.is_object()) {
      return Test_Version::PlayerData(json.value("max_level", 0), json.value("coinsCnt", 0),
                                      json.value("chapterIdx", 0));
    }
  } catch (const nlohmann::json::exception&) {
  }
  engine::Log::Error("saved \"player_data\" is not a player record: \"" + text + "\"; read as absent");
  return {};
}

std::string PlayerDataText(const Test_Version::PlayerData& data) {
  // The ordered variant keeps the fields in the order they are added, so equal records give
  // identical text.
  nlohmann::ordered_json json;
  json["max_level"] = data.max_level;
  json["coinsCnt"] = data.coinsCnt;
  json["chapterIdx"] = data.chapterIdx;
  return json.dump();
}

// The key contains the current level index, so the flag is separate per level and the result
// changes as soon as LevelID does.
std::string LuckyStepKey() { return "LuckyStepThisLevel" + std::to_string(_ApplicationModel::LevelID()); }

// Walks weights in order with a running sum; the first entry whose band holds r wins.
template <class Key>
std::optional<Key> WeightedPick(const std::vector<std::pair<Key, float>>& weights) {
  // With weights 0.2 and 0.3, a draw of 0.1 takes the first entry and 0.4 the second, whose band
  // runs from 0.2 to 0.5. A draw of 0.7 lies beyond the total and returns nothing, which leaves
  // the fallback to the caller. An empty list does the same.
  const float r = engine::Random::value();
  float sum = 0.0f;
  for (const auto& [key, weight] : weights) {
    if (r < sum + weight) return key;
    sum += weight;
  }
  return std::nullopt;
}

// Any share that the boss's type weights leave uncovered goes to plain coloured bubbles.
BubbleType getRandBubble() { return WeightedPick(S().currBossData.typeInfos).value_or(BubbleType::Color); }

// The state table is optional; without one, or when the draw falls outside its weights, the state
// is 0.
int getRandBubbleState() {
  const auto& states = S().currBossData.stateInfos;
  if (!states) return 0;
  return WeightedPick(*states).value_or(0);
}

// Appends a batch drawn from the current boss's weights and colour mask. It does not clear the
// pool first; getRandomBubble calls it just when the pool is empty, and LoadLevelJson empties the
// pool when the boss changes.
void initBubbleRandPool() {
  const int colorMask = S().currBossData.colorMask;
  auto& pool = S().bubbleRandPool;
  for (int i = 0; i < kBubbleRandPoolSize; ++i) {
    const BubbleType t = getRandBubble();
    switch (t) {
      case BubbleType::Color:
      case BubbleType::Pixie: {
        const auto color = static_cast<BubbleColor>(_ApplicationModel::GetRandColor(colorMask));
        pool.emplace_back(-1, -1, -1, t, color, getRandBubbleState(), -1);
        break;
      }
      case BubbleType::ArrowLeft:
      case BubbleType::ArrowUpperLeft:
      case BubbleType::ArrowUpperRight:
      case BubbleType::ArrowRight:
        // An arrow has no colour or state; its last argument is the numeric distance from
        // ArrowLeft. Renumbering the arrow enumerators changes that value.
        pool.emplace_back(-1, -1, -1, t, BubbleColor::Null, 0,
                          static_cast<int>(t) - static_cast<int>(BubbleType::ArrowLeft));
        break;
      case BubbleType::Bicolor: {
        const auto color = static_cast<BubbleColor>(_ApplicationModel::GetRandBicolor(colorMask));
        pool.emplace_back(-1, -1, -1, t, color, getRandBubbleState(), -1);
        break;
      }
      default:
        pool.emplace_back(-1, -1, -1, t, BubbleColor::Null, 0, -1);
        break;
    }
  }
}

std::string TwoDigits(int value) {
  // Sixteen characters hold the longest int with its sign and terminator. The width is a minimum,
  // so 5 gives "05" and 120 stays "120".
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

} // namespace

// ---- Profile and settings ----

bool _ApplicationModel::IsFirstOpen() { return CachedInt(S().firstOpenFlag, "_firstOpenFlag", 0) == 0; }

// The flag is stored inverted: 1 means the first open is over. Passing true deletes the key, which
// reads the same as a new install.
void _ApplicationModel::SetIsFirstOpen(bool value) { SaveFlag(S().firstOpenFlag, "_firstOpenFlag", !value); }

// Zero-based index. Level files, chapter checks and booster analytics use the number LevelID() +
// 1.
int _ApplicationModel::LevelID() { return CachedInt(S().levelIdx, "level_idx", 0); }

void _ApplicationModel::SetLevelID(int value) {
  // The comparison uses the raw cache, so the first set before any read raises the event even if
  // the saved index is the same. The event comes before the save, so a handler calling LevelID()
  // still sees the previous level.
  if (value != S().levelIdx) S().onLevelIdxChanged.Raise(value);
  SaveInt(S().levelIdx, "level_idx", value);
}

bool _ApplicationModel::IsUnlockLevel() { return GameConstant::IsChapterEndLevel(LevelID() + 1); }

// Loads the record on first use and returns a copy. Changing that copy has no effect until it goes
// through SetPlayerData.
Test_Version::PlayerData _ApplicationModel::PlayerData() {
  if (!S().playerData) S().playerData = ReadPlayerData();
  return *S().playerData;
}

void _ApplicationModel::SetPlayerData(const Test_Version::PlayerData& value) {
  S().playerData = value;
  PlayerPrefs::SetString("player_data", PlayerDataText(value));
}

int _ApplicationModel::CurrChapterIdx() { return PlayerData().chapterIdx; }

// The chapter is stored inside the player record, so the record is rebuilt with its other two
// fields carried over. An unchanged chapter neither raises the event nor writes to the store.
void _ApplicationModel::SetCurrChapterIdx(int value) {
  const Test_Version::PlayerData current = PlayerData();
  if (value == current.chapterIdx) return;
  S().onChapterIdxChanged.Raise(value);
  SetPlayerData(Test_Version::PlayerData(current.max_level, current.coinsCnt, value));
}

bool _ApplicationModel::MusicTrigger() { return CachedInt(S().musicTrigger, "music_trigger", 0) == 1; }
void _ApplicationModel::SetMusicTrigger(bool value) { SaveInt(S().musicTrigger, "music_trigger", value ? 1 : 0); }
// With nothing saved, sound is on, while music and vibration start off.
bool _ApplicationModel::SoundTrigger() { return CachedInt(S().soundTrigger, "sound_trigger", 1) == 1; }
void _ApplicationModel::SetSoundTrigger(bool value) { SaveInt(S().soundTrigger, "sound_trigger", value ? 1 : 0); }
bool _ApplicationModel::VibrationTrigger() { return CachedInt(S().vibrationTrigger, "vibration_trigger", 0) == 1; }
void _ApplicationModel::SetVibrationTrigger(bool value) {
  SaveInt(S().vibrationTrigger, "vibration_trigger", value ? 1 : 0);
}

// ---- Game in progress ----

GameMode _ApplicationModel::CurrGameMode() { return S().currGameMode; }
void _ApplicationModel::SetCurrGameMode(GameMode value) { S().currGameMode = value; }
GameLevel _ApplicationModel::CurrGameLevel() { return S().currGameLevel; }
void _ApplicationModel::SetCurrGameLevel(GameLevel value) { S().currGameLevel = value; }
GameState _ApplicationModel::CurrGameState() { return S().currGameState; }

// During the event CurrGameState() still returns the state being left, so a handler can see both
// ends of the transition. Setting the current state again raises nothing.
void _ApplicationModel::SetCurrGameState(GameState value) {
  if (value != S().currGameState) S().onGameStateChanged.Raise(value);
  S().currGameState = value;
}

BubbleColor _ApplicationModel::ColorMaskThisGame() { return S().colorMaskThisGame; }
void _ApplicationModel::SetColorMaskThisGame(BubbleColor value) { S().colorMaskThisGame = value; }
int _ApplicationModel::TotalStep() { return S().totalStep; }
void _ApplicationModel::SetTotalStep(int value) { S().totalStep = value; }
int _ApplicationModel::SurplusStep() { return S().surplusStep; }

void _ApplicationModel::SetSurplusStep(int value) {
  // Listeners hear about real changes alone: starting a level with the same number of steps as
  // were left over raises no event.
  if (value != S().surplusStep) S().onSurplusStepChanged.Raise(value);
  S().surplusStep = value;
}

int _ApplicationModel::SwapCnt() { return S().swapCnt; }
void _ApplicationModel::SetSwapCnt(int value) { S().swapCnt = value; }
int _ApplicationModel::ClassicModeTargetCnt() { return S().classicModeTargetCnt; }

void _ApplicationModel::SetClassicModeTargetCnt(int value) {
  // The count starts at -1, so the first target raises the event even when it is 0.
  if (value != S().classicModeTargetCnt) S().onClassicModeTargeCntChanged.Raise(value);
  S().classicModeTargetCnt = value;
}

int _ApplicationModel::RescueModeTargetCnt() { return S().rescueModeTargetCnt; }

// Raises the event even when the count is unchanged, unlike the classic target setter, so
// listeners are notified at every call.
void _ApplicationModel::SetRecusTarget(int targetCnt) {
  S().onRescueModeTargeCntChanged.Raise(targetCnt);
  S().rescueModeTargetCnt = targetCnt;
}

int _ApplicationModel::RescueModeScore() {
  // -1 marks a score not used yet, and the first read turns it into 0. The score lives in memory
  // alone, with no saved key behind it.
  if (S().rescueModeScore == -1) S().rescueModeScore = 0;
  return S().rescueModeScore;
}

void _ApplicationModel::SetRescueModeScore(int value) { S().rescueModeScore = value; }

int _ApplicationModel::RescueModeDisplayScore() {
  if (S().rescueModeDisplayScore == -1) S().rescueModeDisplayScore = 0;
  return S().rescueModeDisplayScore;
}

void _ApplicationModel::SetRescueModeDisplayScore(int value) {
  // Compares with the raw field: if the score was neither read nor set before, setting 0 still
  // counts as a change from -1.
  if (value != S().rescueModeDisplayScore) S().onRescueModeDisplayScoreChanged.Raise(value);
  S().rescueModeDisplayScore = value;
}

int _ApplicationModel::SoarModeCurrRow() { return S().soarModeCurrRow; }

void _ApplicationModel::SetSoarModeCurrRow(int value) {
  if (value != S().soarModeCurrRow) S().onSoarModeCurrRowChanged.Raise(value);
  S().soarModeCurrRow = value;
}

int _ApplicationModel::ReviveTimesThisGame() {
  if (S().reviveTimesThisGame == -1) S().reviveTimesThisGame = 0;
  return S().reviveTimesThisGame;
}

void _ApplicationModel::SetReviveTimesThisGame(int value) { S().reviveTimesThisGame = value; }
PropType _ApplicationModel::SelectedPropMask() { return S().selectedPropMask; }
void _ApplicationModel::SetSelectedPropMask(PropType value) { S().selectedPropMask = value; }
std::string _ApplicationModel::ShopEnterSource() { return S().shopEnterSource; }
void _ApplicationModel::SetShopEnterSource(const std::string& value) { S().shopEnterSource = value; }

int _ApplicationModel::StartTimesThisLevel() {
  return CachedInt(S().startTimesThisLevel, "start_times_this_level", 0);
}

void _ApplicationModel::SetStartTimesThisLevel(int value) {
  SaveInt(S().startTimesThisLevel, "start_times_this_level", value);
}

int _ApplicationModel::QuitTimesThisLevel() { return CachedInt(S().quitTimesThisLevel, "quit_times_this_level", 0); }

void _ApplicationModel::SetQuitTimesThisLevel(int value) {
  SaveInt(S().quitTimesThisLevel, "quit_times_this_level", value);
}

const LevelConf& _ApplicationModel::CurrLevelConf() { return S().currLevelConf; }
void _ApplicationModel::SetCurrLevelConf(const LevelConf& value) { S().currLevelConf = value; }
// Returned by reference, so callers write straight into the state and no event tells others about
// the change. ObtainStep works the same way.
int& _ApplicationModel::gameTarget() { return S().gameTarget; }
bool& _ApplicationModel::ObtainStep() { return S().obtainStep; }

// ---- Level and boss files ----

bool _ApplicationModel::LoadLevelJson(int levelID) {
  // File numbers are one-based, so index 0 loads "Data/level1". Widening before the addition keeps
  // the largest int from overflowing.
  const std::string number = std::to_string(static_cast<long long>(levelID) + 1);
  const std::string levelFile = "Data/level" + number;
  const std::optional<std::string> levelText = engine::Resources::LoadText(levelFile);
  if (!levelText) {
    engine::Log::Error(levelFile + ": missing; level not loaded");
    return false;
  }
  std::optional<LevelConf> conf = LevelFileReader::ReadLevelConf(*levelText, levelFile);
  // Returning false at this point, or at the other failures, leaves the previous level fully in
  // place, because State has not been touched yet.
  if (!conf) return false;

  // Everything is read and checked before the game in progress changes.
  std::optional<BossData> boss;
  // A boss level needs a second file with the same number, and the load fails as a whole if that
  // file is missing or unreadable.
  if (conf->mode == static_cast<int>(GameMode::Boss)) {
    const std::string bossFile = "Data/Boss/level" + number;
    const std::optional<std::string> bossText = engine::Resources::LoadText(bossFile);
    if (!bossText) {
      engine::Log::Error(bossFile + ": missing; level not loaded");
      return false;
    }
    const std::optional<JsonBossData> json = LevelFileReader::ReadJsonBossData(*bossText, bossFile);
    if (!json) return false;
    boss = json->ToBossData();
  }

  State& s = S();
  // The configuration is moved out of conf here, so the lines below read it through the reference
  // to the stored copy.
  s.currLevelConf = std::move(*conf);
  const LevelConf& level = s.currLevelConf;
  s.currGameMode = static_cast<GameMode>(level.mode);
  s.currGameLevel = static_cast<GameLevel>(level.difficult);
  // For a boss level the colour mask and the target come from the boss file, with the target equal
  // to its hit points. In other modes the mask comes from the level file, and gameTarget and the
  // boss fields keep their earlier values.
  if (boss) {
    s.currBossData = std::move(*boss);
    // The definition in currBossData keeps the full hit points, while this separate parameter is
    // the one HurtBoss works on.
    s.currBossParam = BossParam(s.currBossData.bossIdx, s.currBossData.hitPoint);
    s.colorMaskThisGame = static_cast<BubbleColor>(s.currBossData.colorMask);
    s.gameTarget = s.currBossData.hitPoint;
    // Bubbles drawn for an earlier boss must not reach this one's tracks.
    s.bubbleRandPool.clear();
  } else {
    s.colorMaskThisGame = static_cast<BubbleColor>(level.colorMask);
  }
  // Steps are set last because SetSurplusStep can raise an event, and its handlers then find the
  // new level, mode and boss already in place.
  SetTotalStep(level.stepCnt);
  SetSurplusStep(level.stepCnt);
  return true;
}

// ---- Boss in play ----

const BossData& _ApplicationModel::CurrBossData() { return S().currBossData; }
// Replaces the definition alone. The boss parameter, the colour mask, the target and bubbles
// already drawn into the pool are left as they are; LoadLevelJson is what sets them together.
void _ApplicationModel::SetCurrBossData(const BossData& value) { S().currBossData = value; }
BossParam _ApplicationModel::CurrBossParam() { return S().currBossParam; }
void _ApplicationModel::SetCurrBossParam(const BossParam& value) { S().currBossParam = value; }
// Full hit points from the boss definition, not what is left after damage.
int _ApplicationModel::BossHitPoint() { return S().currBossData.hitPoint; }
bool _ApplicationModel::IsBossDie() { return S().currBossParam.IsDie(); }
BossHurtType _ApplicationModel::CurrBossHurtType() { return S().currBossData.hurtType; }
void _ApplicationModel::HurtBoss(int damage) { S().currBossParam.hurtBoss(damage); }

bool _ApplicationModel::checkBossCanAttack() {
  // The attack list is optional, so both a missing list and an empty one mean that the boss cannot
  // attack.
  const auto& attacks = S().currBossData.attachTypes;
  return attacks && !attacks->empty();
}

BubbleType _ApplicationModel::getBossAttackType() {
  // This guard also keeps the draw below from being asked to choose from an empty list.
  if (!checkBossCanAttack()) return BubbleType::Empty;
  const auto& attacks = *S().currBossData.attachTypes;
  return attacks[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(attacks.size())))];
}

StateType _ApplicationModel::getBossAttackState() {
  // The state mask is treated like a colour mask: one of its set bits is picked, and a mask of 0
  // gives 0.
  return static_cast<StateType>(GetRandColor(S().currBossData.attachStateMask));
}

BubbleData _ApplicationModel::getRandomBubble() {
  auto& pool = S().bubbleRandPool;
  // Bubbles are drawn without replacement. The first draw after a boss level loads generates 100,
  // leaves 99 behind, and the next batch is made when those are used up.
  if (pool.empty()) initBubbleRandPool();
  const auto i = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
  // The bubble is copied before the erase, which would otherwise destroy or shift the element
  // being returned. The index relies on the upper bound of Range being exclusive.
  BubbleData bubble = pool[i];
  pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
  return bubble;
}

int _ApplicationModel::BubbleRandPoolCount() { return static_cast<int>(S().bubbleRandPool.size()); }

// ---- Colour masks and the surplus-colour buffer ----

int _ApplicationModel::GetMaskElemCnt(int mask) { return std::popcount(static_cast<unsigned>(mask)); }
int _ApplicationModel::getColorCnt(int mask) { return GetMaskElemCnt(mask); }

// Picks one set bit by skipping a random number of lower ones, so gaps in the mask do not matter.
// With mask 13 (binary 1101) and n = 1, the loop removes bit 1 and leaves 1100, and the last line
// isolates 4. Zero and negative masks return 0.
int _ApplicationModel::GetRandColor(int colorMask) {
  if (colorMask <= 0) return 0;
  int n = engine::Random::Range(0, GetMaskElemCnt(colorMask));
  auto bits = static_cast<unsigned>(colorMask);
  while (n-- > 0) bits &= bits - 1;
  // A number and its two's complement negation share just the lowest set bit, so this keeps that
  // bit and drops the higher ones.
  return static_cast<int>(bits & (~bits + 1));
}

int _ApplicationModel::GetRandBicolor(int colorMask) {
  if (colorMask == 0) return 0;
  const int n = GetMaskElemCnt(colorMask);
  // With one or two colours there is nothing to choose, so the mask is returned whole; a
  // single-colour mask therefore yields one colour, not two.
  if (n < 3) return colorMask;
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
  // Swapping keeps order a permutation of 0..n-1, so its first two entries differ and the result
  // has exactly two colours.
  for (int j = 0; j < n; ++j) {
    const int g = engine::Random::Range(0, n);
    if (g != j) std::swap(order[static_cast<std::size_t>(j)], order[static_cast<std::size_t>(g)]);
  }
  unsigned result = 0;
  int rank = 0;
  // rank counts set bits, not bit positions. For mask 21 (binary 10101) with order starting 2, 0,
  // the ranks 0 and 2 match and give 1 and 16, so the result is 17.
  for (unsigned bits = static_cast<unsigned>(colorMask); bits != 0; bits &= bits - 1, ++rank) {
    if (rank == order[0] || rank == order[1]) result |= bits & (~bits + 1);
  }
  return static_cast<int>(result);
}

int _ApplicationModel::InverseBinary16(int value) { return bit_order::Reverse16(value); }

unsigned int _ApplicationModel::InverseBinary32(unsigned int value) {
  unsigned out = 0;
  for (int i = 0; i < 32; ++i) {
    // Bit i moves to position 31 - i, so 1 becomes 0x80000000, and applying the function twice
    // restores the value.
    if (value & (1u << i)) out |= 1u << (31 - i);
  }
  return out;
}

// Reads a decimal number whose digits name colours from 1 up and sets bit digit - 1 for each. For
// 135 the digits 5, 3 and 1 give 16, 4 and 1, so the mask is 21. Zeros are skipped, repeated
// digits have no further effect, and zero or negative input gives 0.
int _ApplicationModel::getColor(int colorMask) {
  int mask = 0;
  for (int rest = colorMask; rest > 0; rest /= 10) {
    const int digit = rest % 10;
    if (digit > 0) mask |= 1 << (digit - 1);
  }
  return mask;
}

void _ApplicationModel::CacheColor(BubbleColor bubbleColor, int obtainCnt) {
  State& s = S();
  s.colorInfoEmpty = false;
  // A bubble with two colours adds the full count to both. Colour 5 with a count of 2 adds 2 under
  // key 1 and 2 under key 4; a colour seen for the first time starts from 0.
  for (unsigned bits = static_cast<unsigned>(bubbleColor); bits != 0; bits &= bits - 1) {
    const int c = static_cast<int>(bits & (~bits + 1));
    s.surplusColorMask |= c;
    s.colorBuffer[c] += obtainCnt;
  }
}

void _ApplicationModel::RemoveColor(BubbleColor bubbleColor, int removeCnt) {
  State& s = S();
  if (s.colorInfoEmpty) return;
  for (unsigned bits = static_cast<unsigned>(bubbleColor); bits != 0; bits &= bits - 1) {
    const int c = static_cast<int>(bits & (~bits + 1));
    auto it = s.colorBuffer.find(c);
    if (it == s.colorBuffer.end()) continue;
    // Counts stop at zero: removing 5 from 3 leaves 0 and takes the colour out of the surplus
    // mask. Colours that were not cached are skipped above.
    if (it->second - removeCnt <= 0) {
      it->second = 0;
      s.surplusColorMask &= ~c;
    } else {
      it->second -= removeCnt;
    }
  }
}

void _ApplicationModel::ClearColorBuffer() {
  if (S().colorInfoEmpty) return;
  S().colorBuffer.clear();
  S().surplusColorMask = 0;
}

int _ApplicationModel::SurplusColorMask() { return S().surplusColorMask; }
int _ApplicationModel::SurplusColorCnt() { return GetMaskElemCnt(S().surplusColorMask); }

// Looks up the exact key, and keys are single bits, so a two-colour mask returns 0 rather than a
// sum.
int _ApplicationModel::ColorCount(BubbleColor color) {
  auto it = S().colorBuffer.find(static_cast<int>(color));
  return it == S().colorBuffer.end() ? 0 : it->second;
}

void _ApplicationModel::displayColorBuffer() {
  static const std::map<int, const char*> kNames{{1, "Red"}, {2, "Yellow"}, {4, "Blue"}, {8, "Green"}, {16, "Purple"}};
  std::string text = "surplus color:\n";
  for (const auto& [color, count] : S().colorBuffer) {
    // Colours without a name are logged by their bit value. The map is ordered, so lines come out
    // from the lowest bit up.
    auto name = kNames.find(color);
    text += std::string(name == kNames.end() ? std::to_string(color) : name->second) + " " +
            std::to_string(count) + "\n";
  }
  engine::Log::Info(text);
}

// Linear at 0.05 per step, so 10 steps give 0.5.
float _ApplicationModel::GetStepTime(float step) { return step * 0.05f; }
float _ApplicationModel::GetStepAvgTime(float step) { return GetStepTime(step); }
// Logarithmic, so later steps add less and less: 0 steps give 0 and 10 steps give about 0.28. The
// argument of the logarithm must stay positive, which means step must be above about -3.33.
float _ApplicationModel::getTestTime(float step) { return std::log(0.3f * step + 1.0f) * 0.2f; }

// ---- Coins ----

int _ApplicationModel::CoinsCnt() { return CachedInt(S().coinsCnt, "coins_count", 0); }

// This balance is saved under its own key and is separate from the coinsCnt field in the player
// record, which is not changed here.
void _ApplicationModel::SetCoinsCnt(int value) {
  if (value != S().coinsCnt) S().onCoinsCntChanged.Raise(value);
  SaveInt(S().coinsCnt, "coins_count", value);
}

void _ApplicationModel::ObtainCoins(int obtainVal) { SetCoinsCnt(CoinsCnt() + obtainVal); }

// Despite reading like a query, this spends the coins when the balance covers the cost, so call it
// once per purchase. An exact balance is enough: 100 coins pay a cost of 100 and leave 0. On false
// nothing changes.
bool _ApplicationModel::IsPurchaseSuccess(int purchaseCost) {
  if (CoinsCnt() < purchaseCost) return false;
  SetCoinsCnt(CoinsCnt() - purchaseCost);
  return true;
}

// ---- Boosters ----

int _ApplicationModel::GetPropCnt(PropType propType) {
  const int slot = CountSlot(propType);
  const int cached = S().propCnt[static_cast<std::size_t>(slot)];
  if (cached != -1) return cached;
  // The value read here is not cached, so the store is consulted at each call until SetPropCnt has
  // put a count into State.
  return PlayerPrefs::GetInt(std::string("prop_count") + kBoosterNames[static_cast<std::size_t>(slot)], 0);
}

void _ApplicationModel::SetPropCnt(PropType propType, int propCnt) {
  // The comparison goes through GetPropCnt and so sees the saved count even before the cache is
  // filled; an unchanged count raises no event and writes nothing.
  if (propCnt == GetPropCnt(propType)) return;
  const auto slot = static_cast<std::size_t>(CountSlot(propType));
  // This event fires after the cache is set: a handler already reads the new count.
  S().propCnt[slot] = propCnt;
  S().onPropCntChanged[slot].Raise(propCnt);
  PlayerPrefs::SetInt(std::string("prop_count") + kBoosterNames[slot], propCnt);
}

void _ApplicationModel::ObtainProp(PropType propType, int count, const std::string& source) {
  // Reported before the count changes, so the analytics call runs while GetPropCnt still returns
  // the old amount.
  PositionManager::UserBehaviorObtainProp(propType, source, count);
  SetPropCnt(propType, count + GetPropCnt(propType));
}

void _ApplicationModel::UseProp(PropType propType) {
  // While the booster is free, its use costs nothing and its selection stays. The use is reported
  // to analytics in both cases.
  if (!IsPropInfinityTime(propType)) {
    // Clearing, not flipping: an in-level booster was never selected and must not become so.
    S().selectedPropMask = S().selectedPropMask & ~propType;
    SetPropCnt(propType, GetPropCnt(propType) - 1);
  }
  PositionManager::UserBehaviorUseProp(LevelID() + 1, propType);
}

std::string _ApplicationModel::PositionPropCnt() {
  // This order is that of the output and differs from the slot order: Copter comes before Thunder.
  // Three Pixies and one Copter alone give "3,1,0,0,0,0,0".
  const PropType order[] = {PropType::Pixie,   PropType::Copter, PropType::Thunder, PropType::Rocket,
                            PropType::Missile, PropType::Bang,   PropType::Rainbow};
  std::string text;
  for (PropType propType : order) {
    if (!text.empty()) text += ",";
    text += std::to_string(GetPropCnt(propType));
  }
  return text;
}

// The unlock is permanent: once the level index reaches 16 the flag is saved, and from then on the
// level is no longer checked. A query can therefore write to the store.
bool _ApplicationModel::IsPrepPropUnlock() {
  if (CachedInt(S().prepPropLockFlag, "_prepPropLockFlag", 0) == 1) return true;
  if (LevelID() < kPrepUnlockLevelIdx) return false;
  SaveInt(S().prepPropLockFlag, "_prepPropLockFlag", 1);
  return true;
}

bool _ApplicationModel::IsGamingPropUnlock(PropType propType) {
  const int slot = BoosterSlot(propType);
  // Just the four in-level boosters have an unlock level here; pre-level boosters, combinations
  // and Null throw.
  if (!IsGamingSlot(slot)) throw std::invalid_argument("");
  const auto index = static_cast<std::size_t>(slot);
  const std::string key = std::string("prop lock flag") + kBoosterNames[index];
  int flag = S().propLockFlag[index];
  if (flag == -1) flag = PlayerPrefs::GetInt(key, 0);
  if (flag == 1) return true;
  // The level is consulted just while the flag is unset, so an unlock survives a later drop in
  // LevelID. Rocket, in slot 3, unlocks at index 22.
  if (LevelID() < kUnlockLevelIdx[index]) return false;
  SaveInt(S().propLockFlag[index], key, 1);
  return true;
}

bool _ApplicationModel::IsUnlockWinStreak() {
  if (CachedInt(S().winStreakLockFlag, "_winStreaklockFlag", 0) == 1) return true;
  // Index 21 is level number 22 and is the first to pass; the result is then saved like the
  // booster unlocks.
  if (LevelID() + 1 < kWinStreakUnlockLevelNumber) return false;
  SaveInt(S().winStreakLockFlag, "_winStreaklockFlag", 1);
  return true;
}

// The two groups are free for different reasons. An in-level booster is free on exactly the level
// that unlocks it, and a pre-level one until its saved end time. With no saved end time the stamp
// is -1, which the current time has passed.
bool _ApplicationModel::IsPropInfinityTime(PropType propType) {
  const int slot = BoosterSlot(propType);
  if (IsGamingSlot(slot)) return LevelID() == kUnlockLevelIdx[static_cast<std::size_t>(slot)];
  if (IsPrepSlot(slot)) return CurrTimeStamp() < getPropInfinityTime(propType);
  return false;
}

long long _ApplicationModel::getPropInfinityTime(PropType propType) {
  const int slot = BoosterSlot(propType);
  if (!IsPrepSlot(slot)) return 0;
  const auto index = static_cast<std::size_t>(slot);
  if (S().propInfinityTime[index] != -1) return S().propInfinityTime[index];
  // Returns -1 when no stamp is stored, against 0 for boosters that cannot have one. The result is
  // not cached; setPropInfinityTime fills the cache.
  return ReadStamp(std::string("prop_time_stamp") + kBoosterNames[index]).value_or(-1);
}

long long _ApplicationModel::calculatePropInfinityTimeStamp(PropType propType, long long appendTime) {
  // Time is added to the later of now and the current end, so periods stack. With now 1000, an end
  // of 1600 plus 300 gives 1900, while an expired end of 400 gives 1300.
  return std::max(CurrTimeStamp(), getPropInfinityTime(propType)) + appendTime;
}

void _ApplicationModel::setPropInfinityTime(PropType propType, long long appendTime) {
  const long long end = calculatePropInfinityTimeStamp(propType, appendTime);
  const int slot = BoosterSlot(propType);
  const std::string key =
      std::string("prop_time_stamp") + (slot >= 0 ? kBoosterNames[static_cast<std::size_t>(slot)] : "Null");
  // Just an end in the future is worth saving; otherwise the key is removed, so no expired stamp
  // stays in the store.
  if (end > CurrTimeStamp()) {
    PlayerPrefs::SetString(key, std::to_string(end));
  } else {
    PlayerPrefs::DeleteKey(key);
  }
  // The end time is cached even when it was not saved, so getPropInfinityTime returns it without
  // going back to the store.
  if (IsPrepSlot(slot)) S().propInfinityTime[static_cast<std::size_t>(slot)] = end;
}

long long _ApplicationModel::CurrTimeStamp() { return QORV::TimeUtils::GetLocalSecondTime(); }

// ---- Daily counters ----

void _ApplicationModel::CheckTimeUpdate() {
  // Call this whenever the date may have changed; it does nothing until the stored midnight is
  // reached. A missing or unreadable stamp counts as a new day, so the counters are set up at once
  // on a first run.
  const long long now = VelmoUtils::TimeUtils::DateTimeToSecondStamp(DateTime::Now());
  State& s = S();
  if (s.timeStamp == -1) s.timeStamp = ReadStamp("tmr_time_stamp").value_or(-1);
  if (s.timeStamp != -1 && now < s.timeStamp) {
    engine::Log::Info("no updated date");
    return;
  }
  engine::Log::Info("updated date");
  // Listeners run before the counters below are reset, so they still read the previous day's
  // values.
  s.onTimeStampUpdated.Raise();
  SetDailyRewardReviveTimes(0);
  SetLifeRewardDailyTimes(kDailyLifeRewards);
  SetFreeCoinDailyTimes(kDailyFreeCoins);
  SetLuckySetpDailyTimes(kDailyLuckySteps);
  // Wall-clock seconds count local time as if UTC, so a local midnight is a whole day.
  const long long days = now >= 0 ? now / kSecondsPerDay : (now - kSecondsPerDay + 1) / kSecondsPerDay;
  // Stores the next midnight. For now = 100000 the day number is 1 and the stamp 172800. The
  // branch for negative times rounds down instead of toward zero, so -1 belongs to day -1 and
  // gives 0.
  s.timeStamp = (days + 1) * kSecondsPerDay;
  PlayerPrefs::SetString("tmr_time_stamp", std::to_string(s.timeStamp));
}

int _ApplicationModel::DailyRewardReviveTimes() {
  return CachedInt(S().dailyRewardReviveTimes, "daily_reward_revive_times", 0);
}

void _ApplicationModel::SetDailyRewardReviveTimes(int value) {
  SaveInt(S().dailyRewardReviveTimes, "daily_reward_revive_times", value);
}

int _ApplicationModel::LifeRewardDailyTimes() {
  return CachedInt(S().lifeRewardDailyTimes, "revive_reward_daily_count", kDailyLifeRewards);
}

void _ApplicationModel::SetLifeRewardDailyTimes(int value) {
  // A full count is capped and shows the reward again, and 0 hides it. Values in between leave the
  // visibility flag as it was, so a reward hidden at 0 does not return when the count goes to 1.
  if (value >= kDailyLifeRewards) {
    value = kDailyLifeRewards;
    SetCanShowDailyLifeReward(true);
  } else if (value == 0) {
    SetCanShowDailyLifeReward(false);
  }
  SaveInt(S().lifeRewardDailyTimes, "revive_reward_daily_count", value);
}

// Stored 1 means hidden.
bool _ApplicationModel::CanShowDailyLifeReward() {
  return CachedInt(S().showDailyLifeRewardFlag, "_showDailyLifeRewardFlag", 0) == 0;
}

void _ApplicationModel::SetCanShowDailyLifeReward(bool value) {
  // Negated because the stored flag means hidden; showing the reward deletes the key, which
  // matches the default. The revive reward below follows the same scheme.
  SaveFlag(S().showDailyLifeRewardFlag, "_showDailyLifeRewardFlag", !value);
}

bool _ApplicationModel::CanShowDailyReviveReward() {
  return CachedInt(S().showDailyReviveRewardFlag, "_showDailyReviveRewardFlag", 0) == 0;
}

void _ApplicationModel::SetCanShowDailyReviveReward(bool value) {
  SaveFlag(S().showDailyReviveRewardFlag, "_showDailyReviveRewardFlag", !value);
}

int _ApplicationModel::FreeCoinDailyTimes() {
  return CachedInt(S().freeCoinDailyTimes, "free_coin_daily_times", kDailyFreeCoins);
}

void _ApplicationModel::SetFreeCoinDailyTimes(int value) {
  // The event carries the requested value, before the clamp.
  if (value != S().freeCoinDailyTimes) S().onFreeCoinDailyTimesChanged.Raise(value);
  // Refilling the counter also ends any wait in progress, since the wait stamp is moved to the
  // present.
  if (value >= kDailyFreeCoins) {
    SetFreeCoinWaitStamp(CurrTimeStamp());
    value = kDailyFreeCoins;
  }
  SaveInt(S().freeCoinDailyTimes, "free_coin_daily_times", value);
}

long long _ApplicationModel::FreeCoinWaitStamp() {
  if (S().freeCoinWaitStamp == -1) {
    // With no stored stamp the wait counts as over at the moment of the first read, and that
    // moment is then cached.
    S().freeCoinWaitStamp = ReadStamp("free_coin_daily_stamp").value_or(CurrTimeStamp());
  }
  return S().freeCoinWaitStamp;
}

void _ApplicationModel::SetFreeCoinWaitStamp(long long value) {
  S().freeCoinWaitStamp = value;
  // A stamp is saved as digits just while it lies in the future; a wait that is already over needs
  // no restoring.
  PlayerPrefs::SetString("free_coin_daily_stamp", value > CurrTimeStamp() ? std::to_string(value) : "");
}

int _ApplicationModel::FreeCoinShopTimes() { return CachedInt(S().freeCoinShopTimes, "free_coin_shop_times", 2); }

void _ApplicationModel::SetFreeCoinShopTimes(int value) {
  engine::Log::Info("free coin shop times " + std::to_string(value));
  SaveInt(S().freeCoinShopTimes, "free_coin_shop_times", value);
}

int _ApplicationModel::LuckySetpDailyTimes() {
  return CachedInt(S().luckyStepDailyTimes, "lucky_step_daily_limit", kDailyLuckySteps);
}

void _ApplicationModel::SetLuckySetpDailyTimes(int value) {
  SaveInt(S().luckyStepDailyTimes, "lucky_step_daily_limit", value);
}

// Read from the store at each call, without a cache, because the key changes with the level.
bool _ApplicationModel::LuckyStepFlag() { return PlayerPrefs::GetInt(LuckyStepKey(), 0) == 1; }

void _ApplicationModel::SetLuckyStepFlag(bool value) {
  if (value) {
    // Raised at each call with true, even if the flag was already set, and before the flag is
    // saved. Set the flag before moving LevelID on, or it lands on the next level.
    S().onObtainLuckyStep.Raise();
    PlayerPrefs::SetInt(LuckyStepKey(), 1);
  } else {
    PlayerPrefs::DeleteKey(LuckyStepKey());
  }
}

// ---- Win streak and guides ----

int _ApplicationModel::WinStreak() { return CachedInt(S().winStreak, "win_streak", 0); }

void _ApplicationModel::SetWinStreak(int value) {
  // Until the feature is unlocked changes are dropped silently, so the streak starts counting at
  // the unlock level.
  if (!IsUnlockWinStreak()) return;
  // The old value is the raw cache and appears as -1 if the streak has not been read yet.
  engine::Log::Info("win streak {new: " + std::to_string(value) + " old: " + std::to_string(S().winStreak) + "}");
  if (value != S().winStreak) S().onWinStreakChanged.Raise(value);
  SaveInt(S().winStreak, "win_streak", value);
}

bool _ApplicationModel::IsDisplayWinStreakGuide() {
  return CachedInt(S().displayWinStreakGuideFlag, "_displayWinStreakGuideFlag", 0) == 1;
}

void _ApplicationModel::SetIsDisplayWinStreakGuide(bool value) {
  SaveFlag(S().displayWinStreakGuideFlag, "_displayWinStreakGuideFlag", value);
}

bool _ApplicationModel::IsDisplayPrepPropGuide() {
  return CachedInt(S().displayPrepPropGuideFlag, "_displayPrepPropGuideFlag", 0) == 1;
}

void _ApplicationModel::SetIsDisplayPrepPropGuide(bool value) {
  SaveFlag(S().displayPrepPropGuideFlag, "_displayPrepPropGuideFlag", value);
}

bool _ApplicationModel::IsDisplayBossModeGuide() {
  return CachedInt(S().displayBossModeGuideFlag, "_displayBossModeGuideFlag", 0) == 1;
}

void _ApplicationModel::SetIsDisplayBossModeGuide(bool value) {
  SaveFlag(S().displayBossModeGuideFlag, "_displayBossModeGuideFlag", value);
}

bool _ApplicationModel::CheckDisplayGamingPropGuide(PropType propType) {
  const int slot = BoosterSlot(propType);
  // Just in-level boosters have a cached guide flag. For them the store is read once, and the call
  // to the setter below then fills the cache.
  if (IsGamingSlot(slot) && S().gamingPropGuideFlag[static_cast<std::size_t>(slot)] != -1) {
    return S().gamingPropGuideFlag[static_cast<std::size_t>(slot)] == 1;
  }
  const std::string name = slot >= 0 ? kBoosterNames[static_cast<std::size_t>(slot)] : "Null";
  const bool shown = PlayerPrefs::GetInt("display_gaming_prop_guide_flag" + name, 0) == 1;
  SetDisplayGamingPropGuide(propType, shown);
  return shown;
}

void _ApplicationModel::SetDisplayGamingPropGuide(PropType propType, bool isDisplay) {
  const int slot = BoosterSlot(propType);
  const std::string key =
      std::string("display_gaming_prop_guide_flag") + (slot >= 0 ? kBoosterNames[static_cast<std::size_t>(slot)] : "Null");
  // Other boosters, and Null under its own key, are written straight to the store, with the same
  // convention that a cleared flag has no key.
  if (IsGamingSlot(slot)) {
    SaveFlag(S().gamingPropGuideFlag[static_cast<std::size_t>(slot)], key, isDisplay);
  } else if (isDisplay) {
    PlayerPrefs::SetInt(key, 1);
  } else {
    PlayerPrefs::DeleteKey(key);
  }
}

bool _ApplicationModel::CheckOprtationGuideType(OperateGuideType& guideType) {
  static const std::array<std::pair<OperateGuideType, const char*>, 3> kGuides{
      {{OperateGuideType::shootBubble, "shootBubble"},
       {OperateGuideType::hitWall, "hitWall"},
       {OperateGuideType::swapBubble, "swapBubble"}}};
  // Set first so that the output is defined on the paths that return false.
  guideType = OperateGuideType::empty;
  const int level = LevelID();
  if (level < 0 || level >= static_cast<int>(kGuides.size())) return false;
  const auto& [guide, key] = kGuides[static_cast<std::size_t>(level)];
  // Checking also marks the guide as shown: the first call on level index 0, 1 or 2 returns true,
  // and later calls for that level return false. Call it just when the guide will really be
  // displayed.
  if (PlayerPrefs::GetInt(key, 0) != 0) return false;
  PlayerPrefs::SetInt(key, 1);
  guideType = guide;
  return true;
}

bool _ApplicationModel::CheckGameModeGuideType(GameModeGuideType& guideType) {
  // Depends on the level index alone and stores nothing, so it returns true again at each call on
  // these levels. The indexes are zero-based: 6 is level number 7.
  switch (LevelID()) {
    case 6: guideType = GameModeGuideType::rescueMode; return true;
    case 12: guideType = GameModeGuideType::soarMode; return true;
    case 19: guideType = GameModeGuideType::bossModeHurtA; return true;
    case 59: guideType = GameModeGuideType::bossModeHurtB; return true;
    default: guideType = GameModeGuideType::empty; return false;
  }
}

bool _ApplicationModel::CheckBubbleGuideType(BubbleGuideType& guideType) {
  static const std::map<int, BubbleGuideType> kGuides{
      {8, BubbleGuideType::bomb},          {10, BubbleGuideType::pixie},       {20, BubbleGuideType::coloration},
      {30, BubbleGuideType::stone},        {40, BubbleGuideType::pumpkin},     {50, BubbleGuideType::cobweb},
      {60, BubbleGuideType::cross},        {70, BubbleGuideType::batState},    {80, BubbleGuideType::arrow},
      {90, BubbleGuideType::golemState},   {100, BubbleGuideType::eclipse},    {120, BubbleGuideType::bicolor},
      {140, BubbleGuideType::addStep},     {160, BubbleGuideType::freezeState}, {180, BubbleGuideType::hive},
      {200, BubbleGuideType::vineState}};
  // Like the mode guides, this keeps no record of having been shown; keys are zero-based level
  // indexes, and a level without an entry gives empty and false.
  auto it = kGuides.find(LevelID());
  guideType = it == kGuides.end() ? BubbleGuideType::empty : it->second;
  return it != kGuides.end();
}

// ---- Shop and countdown texts ----

void _ApplicationModel::SetProductPurchasedCnt(const std::string& productName, int purchaseCnt) {
  // The product name is used as the key without a prefix, so it must not match another saved key
  // such as "coins_count".
  PlayerPrefs::SetInt(productName, purchaseCnt);
}

int _ApplicationModel::GetProductPurchasedCnt(const std::string& productName) {
  return PlayerPrefs::GetInt(productName, 0);
}

std::string _ApplicationModel::getTimeTex(int totalSecond) {
  // The limits are strict, so exactly one week still prints as "7d 0h". 700000 seconds print as
  // "1w 1d", where the days are what remains after whole weeks.
  if (totalSecond > 604800) {
    return std::to_string(totalSecond / 604800) + "w " + std::to_string((totalSecond / 86400) % 7) + "d";
  }
  if (totalSecond > 86400) {
    return std::to_string(totalSecond / 86400) + "d " + std::to_string((totalSecond / 3600) % 24) + "h";
  }
  // 3661 seconds print as "01:01:01", and exactly 3600 still uses the shorter form, "60:00".
  if (totalSecond > 3600) {
    return TwoDigits(totalSecond / 3600) + ":" + TwoDigits(totalSecond / 60 % 60) + ":" + TwoDigits(totalSecond % 60);
  }
  return TwoDigits(totalSecond / 60) + ":" + TwoDigits(totalSecond % 60);
}

// ---- Events ----

engine::Event<int>& _ApplicationModel::onLevelIdxChanged() { return S().onLevelIdxChanged; }
engine::Event<int>& _ApplicationModel::onChapterIdxChanged() { return S().onChapterIdxChanged; }
engine::Event<GameState>& _ApplicationModel::onGameStateChanged() { return S().onGameStateChanged; }
engine::Event<int>& _ApplicationModel::onSurplusStepChanged() { return S().onSurplusStepChanged; }
engine::Event<int>& _ApplicationModel::onClassicModeTargeCntChanged() { return S().onClassicModeTargeCntChanged; }
engine::Event<int>& _ApplicationModel::onRescueModeTargeCntChanged() { return S().onRescueModeTargeCntChanged; }
engine::Event<int>& _ApplicationModel::onRescueModeDisplayScoreChanged() {
  return S().onRescueModeDisplayScoreChanged;
}
engine::Event<int>& _ApplicationModel::onSoarModeCurrRowChanged() { return S().onSoarModeCurrRowChanged; }
engine::Event<int>& _ApplicationModel::onCoinsCntChanged() { return S().onCoinsCntChanged; }
// The booster accessors pick an event by slot, the same index SetPropCnt raises, so these numbers
// must stay in step with kBoosterNames.
engine::Event<int>& _ApplicationModel::onPixiePropCntChanged() { return S().onPropCntChanged[0]; }
engine::Event<int>& _ApplicationModel::onThunderPropCntChanged() { return S().onPropCntChanged[1]; }
engine::Event<int>& _ApplicationModel::onCopterPropCntChanged() { return S().onPropCntChanged[2]; }
engine::Event<int>& _ApplicationModel::onRocketPropCntChanged() { return S().onPropCntChanged[3]; }
engine::Event<int>& _ApplicationModel::onMissilePropCntChanged() { return S().onPropCntChanged[4]; }
engine::Event<int>& _ApplicationModel::onBangPropCntChanged() { return S().onPropCntChanged[5]; }
engine::Event<int>& _ApplicationModel::onRainbowPropCntChanged() { return S().onPropCntChanged[6]; }
engine::Event<int>& _ApplicationModel::onWinStreakChanged() { return S().onWinStreakChanged; }
engine::Event<>& _ApplicationModel::onTimeStampUpdated() { return S().onTimeStampUpdated; }
engine::Event<int>& _ApplicationModel::onFreeCoinDailyTimesChanged() { return S().onFreeCoinDailyTimesChanged; }
engine::Event<>& _ApplicationModel::onObtainLuckyStep() { return S().onObtainLuckyStep; }
engine::Event<int>& _ApplicationModel::onBossInjured() { return S().onBossInjured; }

// ---- State dump ----

nlohmann::ordered_json _ApplicationModel::DumpState() {
  // Reads the fields directly instead of calling the getters, because those load values into the
  // cache and some save unlock flags. A -1 among the saved values thus means "not read yet", not a
  // stored value.
  const State& s = S();
  nlohmann::ordered_json out;
  // Flags are dumped as stored, not as their getters return them: 1 here means the game has been
  // opened before. The two CanShowDaily entries are inverted in the same way.
  out["IsFirstOpen"] = s.firstOpenFlag;
  out["LevelID"] = s.levelIdx;
  if (s.playerData) {
    out["PlayerData"] = {{"max_level", s.playerData->max_level},
                         {"coinsCnt", s.playerData->coinsCnt},
                         {"chapterIdx", s.playerData->chapterIdx}};
  } else {
    out["PlayerData"] = -1;
  }
  out["MusicTrigger"] = s.musicTrigger;
  out["SoundTrigger"] = s.soundTrigger;
  out["VibrationTrigger"] = s.vibrationTrigger;

  out["CurrGameMode"] = static_cast<int>(s.currGameMode);
  out["CurrGameLevel"] = static_cast<int>(s.currGameLevel);
  out["CurrGameState"] = static_cast<int>(s.currGameState);
  out["ColorMaskThisGame"] = static_cast<int>(s.colorMaskThisGame);
  out["gameTarget"] = s.gameTarget;
  out["TotalStep"] = s.totalStep;
  out["SurplusStep"] = s.surplusStep;
  out["ObtainStep"] = s.obtainStep;
  out["SwapCnt"] = s.swapCnt;
  out["ClassicModeTargetCnt"] = s.classicModeTargetCnt;
  out["RescueModeTargetCnt"] = s.rescueModeTargetCnt;
  out["RescueModeScore"] = s.rescueModeScore;
  out["RescueModeDisplayScore"] = s.rescueModeDisplayScore;
  out["SoarModeCurrRow"] = s.soarModeCurrRow;
  out["ReviveTimesThisGame"] = s.reviveTimesThisGame;
  out["SelectedPropMask"] = static_cast<int>(s.selectedPropMask);
  out["ShopEnterSource"] = s.shopEnterSource;
  out["StartTimesThisLevel"] = s.startTimesThisLevel;
  out["QuitTimesThisLevel"] = s.quitTimesThisLevel;
  out["CurrLevelConf"] = {{"id", s.currLevelConf.id},
                          {"mode", s.currLevelConf.mode},
                          {"difficult", s.currLevelConf.difficult},
                          {"stepCnt", s.currLevelConf.stepCnt},
                          {"cells", s.currLevelConf.stageInfo.size()}};
  out["CurrBossParam"] = {{"bossIdx", s.currBossParam.bossIdx}, {"hitPoint", s.currBossParam.hitPoint}};
  out["BubbleRandPoolCount"] = s.bubbleRandPool.size();

  out["CoinsCnt"] = s.coinsCnt;
  for (std::size_t i = 0; i < kBoosterCount; ++i) {
    const std::string name = kBoosterNames[i];
    // Counts stay at -1 until SetPropCnt has changed them in this State, since GetPropCnt does not
    // fill the cache.
    out["PropCnt" + name] = s.propCnt[i];
    if (IsPrepSlot(static_cast<int>(i))) out["PropInfinityTime" + name] = s.propInfinityTime[i];
    if (IsGamingSlot(static_cast<int>(i))) {
      out["GamingPropUnlock" + name] = s.propLockFlag[i];
      out["DisplayGamingPropGuide" + name] = s.gamingPropGuideFlag[i];
    }
  }
  out["IsPrepPropUnlock"] = s.prepPropLockFlag;
  out["IsDisplayPrepPropGuide"] = s.displayPrepPropGuideFlag;
  out["IsDisplayBossModeGuide"] = s.displayBossModeGuideFlag;
  out["IsUnlockWinStreak"] = s.winStreakLockFlag;
  out["IsDisplayWinStreakGuide"] = s.displayWinStreakGuideFlag;
  out["WinStreak"] = s.winStreak;
  out["TimeStamp"] = s.timeStamp;
  out["DailyRewardReviveTimes"] = s.dailyRewardReviveTimes;
  out["LifeRewardDailyTimes"] = s.lifeRewardDailyTimes;
  out["CanShowDailyLifeReward"] = s.showDailyLifeRewardFlag;
  out["CanShowDailyReviveReward"] = s.showDailyReviveRewardFlag;
  out["FreeCoinDailyTimes"] = s.freeCoinDailyTimes;
  out["FreeCoinWaitStamp"] = s.freeCoinWaitStamp;
  out["FreeCoinShopTimes"] = s.freeCoinShopTimes;
  out["LuckySetpDailyTimes"] = s.luckyStepDailyTimes;
  // Values with no cache come from the store as saved.
  const nlohmann::ordered_json store = PlayerPrefs::Snapshot();
  for (const char* key : {"shootBubble", "hitWall", "swapBubble"}) {
    out[std::string("OprtationGuide") + key] = store.contains(key) ? store[key] : nlohmann::ordered_json(0);
  }
  // Uses the cached index rather than LuckyStepKey(), which would load the level. With the level
  // not read yet the key is unknown, so -1 is reported.
  if (s.levelIdx != -1) {
    const std::string key = "LuckyStepThisLevel" + std::to_string(s.levelIdx);
    out["LuckyStepFlag"] = store.contains(key) ? store[key] : nlohmann::ordered_json(0);
  } else {
    out["LuckyStepFlag"] = -1;
  }
  return out;
}

} // namespace Test_Version
