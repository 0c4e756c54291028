/*
 * Runs boss levels through the application model and checks what loading, damage, attacks and
 * bubble draws leave in it. A boss gets there in two ways: LoadLevelJson reads JSON from the
 * fixtures or a temporary folder, and SetCurrBossData takes one that Supply builds in memory.
 * getRandomBubble then draws from a pool filled by the current boss's weights, so a boss has to be
 * in place before the first draw. The model is static and shared by the whole process, which is
 * why the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/static_reset.hpp"
#include "engine/resources/resources.hpp"
#include "engine/util/log.hpp"
#include "engine/util/random.hpp"
#include "game/data/levels/boss_data.hpp"
#include "game/data/levels/json_boss_data.hpp"
#include "game/data/model/application_model.hpp"
#include "tests/support/temp_path.hpp"

namespace {

namespace fs = std::filesystem;
using Test_Version::BossData;
using Test_Version::BossHurtType;
using Test_Version::BossParam;
using Test_Version::BubbleColor;
using Test_Version::BubbleData;
using Test_Version::BubbleType;
using Test_Version::GameLevel;
using Test_Version::GameMode;
using Test_Version::JsonBossData;
using Test_Version::StateType;
using Model = Test_Version::_ApplicationModel;

// Built from the path this source was compiled under, so the source tree must still be in place
// when the tests run.
const fs::path kFixtures = fs::path(__FILE__).parent_path() / "fixtures";

// A boss supply: types with weights, a colour mask, file-form states with weights.
BossData Supply(std::vector<int> types, std::vector<double> weights, std::vector<int> colors = {1, 2, 3},
                int states = 0, std::optional<std::vector<double>> stateWeights = std::nullopt) {
  // Filling the struct directly skips the file reader's checks and runs just the conversion. The
  // weights need not add up to 1, as ToBossData scales {3, 1} to 0.75 and 0.25.
  JsonBossData json;
  json.point = {0, 0};
  json.bubbleTypes = std::move(types);
  json.typesWeight = std::move(weights);
  json.bubbleColors = std::move(colors);
  json.bubbleStates = states;
  json.statesWeight = std::move(stateWeights);
  return json.ToBossData();
}

// Level files from the fixtures folder and from a folder the test writes.
class BossInPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetProcessState();
    temp_ = TestTempPath("levels_test_");
    // Levels left behind by an aborted run would be picked up as current ones, so the folder is
    // emptied first. Both Data and Data/Boss must exist before Write is called, since ofstream
    // creates no directories.
    fs::remove_all(temp_);
    fs::create_directories(temp_ / "Data" / "Boss");
    engine::Resources::AddOverlay(temp_);
    engine::Resources::AddOverlay(kFixtures);
  }
  void TearDown() override {
    engine::ResetProcessState();
    fs::remove_all(temp_);
  }
  void Write(const std::string& path, const std::string& text) const {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and a load that follows reads the full text.
    std::ofstream(temp_ / (path + ".json")) << text;
  }

  fs::path temp_;
};

TEST_F(BossInPlayTest, BossLevelFillsTheGameAndTheBoss) {
  std::vector<int> stepEvents;
  // Subscribed before the load because the load itself raises the event; the single entry of 30
  // checked below shows it is raised once.
  auto connection = Model::onSurplusStepChanged().Add([&](int v) { stepEvents.push_back(v); });
  // The argument counts from zero and the files from one: 0 loads the level with id 1, and 4 reads
  // Data/level5.
  ASSERT_TRUE(Model::LoadLevelJson(0));
  EXPECT_EQ(Model::CurrLevelConf().id, 1);
  EXPECT_EQ(Model::CurrLevelConf().stageInfo.size(), 2u);
  EXPECT_EQ(Model::CurrGameMode(), GameMode::Boss);
  EXPECT_EQ(Model::CurrGameLevel(), GameLevel::Hard);
  EXPECT_EQ(Model::ColorMaskThisGame(), BubbleColor::Red | BubbleColor::Blue | BubbleColor::Purple);
  EXPECT_EQ(Model::gameTarget(), 30);
  EXPECT_EQ(Model::TotalStep(), 30);
  EXPECT_EQ(Model::SurplusStep(), 30);
  EXPECT_EQ(stepEvents, (std::vector<int>{30}));
  EXPECT_EQ(Model::CurrBossParam(), BossParam(2, 30));
  EXPECT_EQ(Model::CurrBossHurtType(), BossHurtType::PixieAttack);
  EXPECT_TRUE(Model::checkBossCanAttack());
  // Repeated because the attack type varies between draws, while the attack state must come out
  // the same each time.
  for (int i = 0; i < 50; ++i) {
    const BubbleType attack = Model::getBossAttackType();
    EXPECT_TRUE(attack == BubbleType::Empty || attack == BubbleType::Bomb);
    EXPECT_EQ(Model::getBossAttackState(), StateType::cobweb);
  }

  // 30 - 25 leaves 5, and 5 - 10 gives -5: damage does not stop at zero, so the death check must
  // hold for negative values too. BossHitPoint still gives the 30 the boss began with.
  Model::HurtBoss(25);
  Model::HurtBoss(10);
  EXPECT_EQ(Model::CurrBossParam().hitPoint, -5);
  EXPECT_TRUE(Model::IsBossDie());
  EXPECT_EQ(Model::BossHitPoint(), 30);

  const nlohmann::ordered_json dump = Model::DumpState();
  EXPECT_EQ(dump["CurrLevelConf"]["mode"], 3);
  EXPECT_EQ(dump["CurrLevelConf"]["cells"], 2);
  EXPECT_EQ(dump["CurrBossParam"]["hitPoint"], -5);
  // Loading does not fill the pool; the first draw does, and none has happened yet.
  EXPECT_EQ(dump["BubbleRandPoolCount"], 0);
}

// Other modes take the level's colours and leave the boss of an earlier level in place.
TEST_F(BossInPlayTest, OtherModesKeepThePreviousBoss) {
  ASSERT_TRUE(Model::LoadLevelJson(0));
  // The damage marks this boss: 26 of 30 after the second load shows it was carried over and not
  // built anew.
  Model::HurtBoss(4);
  ASSERT_TRUE(Model::LoadLevelJson(1));
  EXPECT_EQ(Model::CurrGameMode(), GameMode::Rescue);
  EXPECT_EQ(Model::ColorMaskThisGame(), BubbleColor::Red | BubbleColor::Blue | BubbleColor::Green);
  EXPECT_EQ(Model::CurrLevelConf().guideSteps, (std::vector<int>{3, 4}));
  EXPECT_EQ(Model::SurplusStep(), 25);
  EXPECT_EQ(Model::gameTarget(), 30);
  EXPECT_EQ(Model::CurrBossParam(), BossParam(2, 26));
}

// A refused load changes nothing of the game in progress, the boss and its pool included.
TEST_F(BossInPlayTest, RefusedLoadsLeaveTheGameAsItWas) {
  // Valid in itself, so the cases using it fail at the boss file, when the level file has already
  // been accepted. A load must therefore hold the new level back until both files are good.
  const std::string bossLevel = R"({"i": 5, "m": 3, "sc": 9, "si": []})";
  const std::string goodBoss = R"({"position": [2, 5], "tracks": [[[0, 0], [1, 0]]], "bubble_color": [1],
      "bubble_type": [18], "type_weight": [1]})";
  struct Case {
    std::string level;
    std::string boss;  // empty: no boss file
    std::string file;
    // Quoted as in the log line; empty where the refusal names no key, as for an absent file or
    // broken JSON.
    std::string key;
  };
  const std::vector<Case> cases{
      {"", "", "Data/level5", ""},
      {"{", "", "Data/level5", ""},
      {R"({"m": 3, "sc": 9})", goodBoss, "Data/level5", R"("si")"},
      {R"({"sc": 9, "si": [{"x": 3, "y": 0, "t": 100}]})", "", "Data/level5", R"("si[0].t")"},
      {bossLevel, "", "Data/Boss/level5", ""},
      {bossLevel, "{]", "Data/Boss/level5", ""},
      {bossLevel, R"({"position": [2, 5], "tracks": [[[0, 0], [1, 0]]], "bubble_color": [1], "bubble_type": [18]})",
       "Data/Boss/level5", R"("type_weight")"},
      {bossLevel, R"({"position": [2, 5], "tracks": [[[0, 0]]], "bubble_color": [1], "bubble_type": [18],
          "type_weight": [1]})", "Data/Boss/level5", R"("tracks[0]")"},
  };
  ASSERT_TRUE(Model::LoadLevelJson(0));
  // Damage and one draw move the game off its freshly loaded state, to 27 hit points and 99 pooled
  // bubbles, so a partial reload or an emptied pool would show in the dump.
  Model::HurtBoss(3);
  Model::getRandomBubble();
  const nlohmann::ordered_json before = Model::DumpState();
  const int colorMask = Model::CurrBossData().colorMask;
  engine::Log::SetStderrEnabled(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level + " / " + c.boss);
    // Without this, a case that leaves a file out would find the one from the case before.
    // Removing a file that does not exist is no error.
    fs::remove(temp_ / "Data" / "level5.json");
    fs::remove(temp_ / "Data" / "Boss" / "level5.json");
    if (!c.level.empty()) Write("Data/level5", c.level);
    if (!c.boss.empty()) Write("Data/Boss/level5", c.boss);
    int stepEvents = 0;
    auto connection = Model::onSurplusStepChanged().Add([&](int) { ++stepEvents; });
    engine::Log::Capture log;
    EXPECT_FALSE(Model::LoadLevelJson(4));
    ASSERT_EQ(log.Count(engine::Log::Level::Error), 1);
    const std::string& line = log.lines().back().text;
    // With a start position of 0, rfind can match only at the front, which makes this a
    // starts-with test.
    EXPECT_EQ(line.rfind(c.file + ": ", 0), 0u) << line;
    if (!c.key.empty()) {
      EXPECT_NE(line.find("key " + c.key), std::string::npos) << line;
    }
    EXPECT_EQ(Model::DumpState(), before);
    EXPECT_EQ(Model::CurrBossData().colorMask, colorMask);
    EXPECT_EQ(stepEvents, 0);
  }
}

TEST_F(BossInPlayTest, LevelsPastTheLastFailCleanly) {
  engine::Log::SetStderrEnabled(false);
  engine::Log::Capture log;
  EXPECT_FALSE(Model::LoadLevelJson(200));
  // The two counts belong together: one error names the file, and there is no other error beside
  // it.
  EXPECT_EQ(log.Count(engine::Log::Level::Error, "Data/level201"), 1);
  EXPECT_EQ(log.Count(engine::Log::Level::Error), 1);
  EXPECT_EQ(Model::CurrLevelConf().stageInfo.size(), 0u);
}

TEST_F(BossInPlayTest, PoolEntriesFollowTheBossSupply) {
  struct Case {
    const char* name;
    BossData boss;
    std::function<void(const BubbleData&)> check;
  };
  const std::vector<Case> cases{
      {"pixie only", Supply({47}, {1}, {1, 3}),
       [](const BubbleData& b) {
         EXPECT_EQ(b.bubbleType, BubbleType::Pixie);
         EXPECT_TRUE(b.bubbleColor == BubbleColor::Red || b.bubbleColor == BubbleColor::Blue);
         // The supply has no states, so the code is 0; row and column are -1 because a drawn
         // bubble has no cell yet.
         EXPECT_EQ(b.stateCode, 0);
         EXPECT_EQ(b.otherParam, -1);
         EXPECT_EQ(b.row, -1);
         EXPECT_EQ(b.col, -1);
         EXPECT_EQ(b.infoCode, -1);
       }},
      {"arrows", Supply({18, 19, 20, 21}, {1, 1, 1, 1}),
       [](const BubbleData& b) {
         // Types 18 to 21 give 0 to 3, so type 19 carries 1.
         EXPECT_EQ(b.otherParam, static_cast<int>(b.bubbleType) - 18);
         EXPECT_EQ(b.bubbleColor, BubbleColor::Null);
       }},
      {"bicolor", Supply({25}, {1}, {1, 2, 3, 4}),
       [](const BubbleData& b) { EXPECT_EQ(Model::GetMaskElemCnt(static_cast<int>(b.bubbleColor)), 2); }},
      {"other types", Supply({5}, {1}, {1, 2}, 1028, std::vector<double>{1, 1}),
       [](const BubbleData& b) {
         // The supply offers two colours and two states, yet a stone takes neither.
         EXPECT_EQ(b, BubbleData(-1, -1, -1, BubbleType::Stone, BubbleColor::Null, 0, -1));
       }},
      {"weighted states", Supply({2}, {1}, {1}, 1028, std::vector<double>{1, 1}),
       [](const BubbleData& b) { EXPECT_TRUE(b.stateCode == 4 || b.stateCode == 1024) << b.stateCode; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Model::SetCurrBossData(c.boss);
    // A refill makes 100 bubbles, so 100 draws use up exactly one refill and the next supply
    // starts with an empty pool.
    for (int i = 0; i < 100; ++i) c.check(Model::getRandomBubble());
    EXPECT_EQ(Model::BubbleRandPoolCount(), 0);
  }
}

TEST_F(BossInPlayTest, DrawsFollowTheWeightsAndRefillAHundredAtATime) {
  engine::Random::InitState(7);
  Model::SetCurrBossData(Supply({2, 47}, {3, 1}, {1}, 1028, std::vector<double>{0.5, 0.5}));
  int pixies = 0;
  std::set<int> states;
  for (int i = 0; i < 1000; ++i) {
    const BubbleData b = Model::getRandomBubble();
    if (b.bubbleType == BubbleType::Pixie) ++pixies;
    states.insert(b.stateCode);
    // The draw at i = 0 fills the pool and takes one, leaving 99; i = 99 leaves 0, and i = 100
    // refills it to 99 again.
    EXPECT_EQ(Model::BubbleRandPoolCount(), 99 - i % 100);
  }
  // Weights 3 and 1 make a quarter of the draws pixies, 250 of 1000. The standard deviation is
  // about 14, so a margin of 60 is more than four of them.
  EXPECT_NEAR(pixies, 250, 60);
  EXPECT_EQ(states, (std::set<int>{4, 1024}));
  Model::getRandomBubble();
  EXPECT_EQ(Model::BubbleRandPoolCount(), 99);
}

// A new boss file empties the pool, so no bubble of the earlier boss reaches the new tracks.
TEST_F(BossInPlayTest, ANewBossFileEmptiesThePool) {
  Write("Data/level3", R"({"i": 3, "m": 3, "sc": 20, "si": []})");
  Write("Data/Boss/level3", R"({"index": 1, "hit_point": 10, "position": [1, 4], "tracks": [[[0, 0], [1, 0]]],
      "bubble_color": [2], "bubble_type": [18], "type_weight": [1]})");
  ASSERT_TRUE(Model::LoadLevelJson(0));
  // Leaves 99 bubbles of the first boss behind, which the next load has to discard.
  Model::getRandomBubble();
  ASSERT_EQ(Model::BubbleRandPoolCount(), 99);
  ASSERT_TRUE(Model::LoadLevelJson(2));
  EXPECT_EQ(Model::BubbleRandPoolCount(), 0);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Model::getRandomBubble().bubbleType, BubbleType::ArrowLeft);
}

TEST_F(BossInPlayTest, BossWithoutAttacksCannotAttack) {
  // Supply sets no attach types, so there is nothing to attack with; asking for the state is still
  // allowed and gives 0.
  Model::SetCurrBossData(Supply({2}, {1}));
  EXPECT_FALSE(Model::checkBossCanAttack());
  EXPECT_EQ(Model::getBossAttackState(), static_cast<StateType>(0));
}

} // namespace
