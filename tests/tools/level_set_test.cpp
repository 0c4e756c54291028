#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <queue>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/static_reset.hpp"
#include "engine/prefs/player_prefs.hpp"
#include "engine/resources/resources.hpp"
#include "engine/util/log.hpp"
#include "game/data/constants/game_constants.hpp"
#include "game/data/model/application_model.hpp"
#include "game/data/model/guide_types.hpp"

namespace {

namespace fs = std::filesystem;
using Test_Version::_ApplicationModel;
using Test_Version::_GameConstants;
using Test_Version::BubbleGuideType;
using Test_Version::GameModeGuideType;

const fs::path kDataDir = fs::path(BUBBLE_SOURCE_ASSETS) / "Data";

std::string ReadFile(const fs::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

fs::path LevelFile(const fs::path& dir, int levelIndex) {
  return dir / ("level" + std::to_string(levelIndex + 1) + ".json");
}

std::set<std::string> LevelFileNames(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name.rfind("level", 0) == 0) names.insert(name);
  }
  return names;
}

struct Cell {
  int x, y, t, c, state;  // state in normal bit order
};

struct Level {
  int index;
  nlohmann::ordered_json json;
  std::vector<Cell> cells;
};

// The shipped set, read once.
const std::vector<Level>& ShippedLevels() {
  static const std::vector<Level> levels = [] {
    std::vector<Level> out;
    for (int i = 0; i < _GameConstants::MAX_LEVEL; ++i) {
      Level level{i, nlohmann::ordered_json::parse(ReadFile(LevelFile(kDataDir, i)), nullptr, false), {}};
      if (level.json.is_object() && level.json.contains("si") && level.json["si"].is_array()) {
        for (const auto& cell : level.json["si"]) {
          if (!cell.is_object()) {
            level.cells.push_back({-1, -1, 0, 0, 0});  // off the grid, so the board checks report it
            continue;
          }
          level.cells.push_back({cell.value("x", -1), cell.value("y", -1), cell.value("t", 0), cell.value("c", 0),
                                 _ApplicationModel::InverseBinary16(cell.value("s", 0))});
        }
      }
      out.push_back(std::move(level));
    }
    return out;
  }();
  return levels;
}

constexpr int kBossMode = 3;

// A Boss level's board is filled by its tracks alone: its file lists no cell.
bool IsBossLevel(const Level& level) { return level.json.value("m", 0) == kBossMode; }

bool OnBoard(int row, int col) { return row >= 0 && col >= 0 && col <= (row % 2 == 0 ? 10 : 9); }

constexpr int kColor = 2, kRandColor = 3, kColoration = 6, kBicolor = 25, kRandBicolor = 26;
constexpr int kBomb = 4, kStone = 5, kCross = 7, kAddStep = 13, kArrowLeft = 18, kArrowRight = 21, kPumpkin = 23,
              kEclipse = 24, kDiamond = 27;
constexpr int kSniper = 8, kMucus = 128, kWater = 2048;
constexpr int kHive = 12, kPixie = 47, kBirdEgg = 49;

bool IsArrow(int type) { return type >= kArrowLeft && type <= kArrowRight; }

// The special bubbles the set ships; the four arrows count as one.
bool IsSpecial(int type) {
  static const std::set<int> specials{kBomb, kStone, kCross, kAddStep, kArrowLeft, kPumpkin, kEclipse, kDiamond};
  return specials.count(IsArrow(type) ? kArrowLeft : type) != 0;
}

// Bubbles that let a creature out; the eggs only on Rescue levels.
bool IsCreature(int type) { return type == kHive || type == kPixie || type == kBirdEgg; }

std::vector<std::pair<int, int>> Around(int row, int col) {
  const int shift = row % 2 == 0 ? -1 : 0;
  return {{row, col - 1},         {row, col + 1},
          {row - 1, col + shift}, {row - 1, col + shift + 1},
          {row + 1, col + shift}, {row + 1, col + shift + 1}};
}

// The game level files are built from generated data only: rerunning the generator must give
// the committed bytes, file for file.
TEST(LevelSetFiles, GeneratorReproducesTheCommittedFiles) {
  // Per process, so two build folders can run the check at once.
  const fs::path out = fs::temp_directory_path() / ("level_set_test_" + std::to_string(::getpid()));
  fs::remove_all(out);
  const std::string command = std::string("\"") + LEVEL_GEN_PATH + "\" \"" + out.string() + "\"";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  EXPECT_EQ(LevelFileNames(out), LevelFileNames(kDataDir)) << "assets/Data holds other level files than the generator writes";
  EXPECT_EQ(LevelFileNames(out / "Boss"), LevelFileNames(kDataDir / "Boss"))
      << "assets/Data/Boss holds other boss files than the generator writes";
  for (int i = 0; i < _GameConstants::MAX_LEVEL; ++i) {
    const std::string fresh = ReadFile(LevelFile(out, i));
    ASSERT_FALSE(fresh.empty()) << "generator wrote no level " << i;
    EXPECT_EQ(fresh, ReadFile(LevelFile(kDataDir, i))) << "level index " << i << " differs from a fresh run: regenerate";
    if (fs::exists(LevelFile(out / "Boss", i))) {
      EXPECT_EQ(ReadFile(LevelFile(out / "Boss", i)), ReadFile(LevelFile(kDataDir / "Boss", i)))
          << "boss of level index " << i << " differs from a fresh run: regenerate";
    }
  }
  fs::remove_all(out);
}

TEST(LevelSetFiles, EveryLevelHasTheRecordKeysInOrder) {
  const std::vector<std::string> withGuide{"i", "m", "d", "sc", "ts", "gs", "cm", "si"};
  const std::vector<std::string> withoutGuide{"i", "m", "d", "sc", "ts", "cm", "si"};
  for (const auto& level : ShippedLevels()) {
    ASSERT_TRUE(level.json.is_object()) << "level index " << level.index << " is not a JSON object";
    std::vector<std::string> keys;
    for (const auto& item : level.json.items()) keys.push_back(item.key());
    EXPECT_TRUE(keys == withGuide || keys == withoutGuide) << "level index " << level.index;
    EXPECT_EQ(level.json["i"], level.index);
    EXPECT_GE(level.json["d"].get<int>(), 0);
    EXPECT_LE(level.json["d"].get<int>(), 2);
    EXPECT_EQ(ReadFile(LevelFile(kDataDir, level.index)).back(), '\n');
    for (const auto& cell : level.json["si"]) {
      std::vector<std::string> cellKeys;
      for (const auto& item : cell.items()) cellKeys.push_back(item.key());
      ASSERT_EQ(cellKeys, (std::vector<std::string>{"x", "y", "t", "c", "s"})) << "level index " << level.index;
    }
  }
}

// Boards hang from row 0: every cell is on the grid, held once, and joined to row 0 through
// neighbours (a floating cell would fall at the first turn).
TEST(LevelSetRules, BoardsAreOnTheGridAndHangFromTheTopRow) {
  for (const auto& level : ShippedLevels()) {
    if (IsBossLevel(level)) continue;
    std::map<std::pair<int, int>, bool> reached;
    std::queue<std::pair<int, int>> open;
    for (const auto& cell : level.cells) {
      EXPECT_TRUE(OnBoard(cell.y, cell.x)) << "level index " << level.index << " cell " << cell.x << "," << cell.y;
      EXPECT_TRUE(reached.emplace(std::pair{cell.y, cell.x}, cell.y == 0).second)
          << "level index " << level.index << " holds cell " << cell.x << "," << cell.y << " twice";
      if (cell.y == 0) open.emplace(cell.y, cell.x);
    }
    ASSERT_FALSE(open.empty()) << "level index " << level.index << " has nothing in row 0";
    while (!open.empty()) {
      const auto [row, col] = open.front();
      open.pop();
      for (const auto& next : Around(row, col)) {
        auto it = reached.find(next);
        if (it != reached.end() && !it->second) {
          it->second = true;
          open.push(next);
        }
      }
    }
    for (const auto& [at, joined] : reached) {
      EXPECT_TRUE(joined) << "level index " << level.index << " cell " << at.second << "," << at.first << " floats";
    }
  }
}

// What a Classic board needs to be clearable: the colour family, the special bubbles (no
// thunder) and the creature bubbles (no copter), colours the level names, a plain bubble of each colour for the random cells
// to draw from, and enough steps for the bubbles.
TEST(LevelSetRules, ColorsAndStepsLeaveTheBoardClearable) {
  const std::set<int> family{kColor, kRandColor, kColoration, kBicolor, kRandBicolor};
  for (const auto& level : ShippedLevels()) {
    if (IsBossLevel(level)) continue;
    const int cm = level.json["cm"];
    int onBoard = 0;
    int plain = 0;
    int targets = 0;
    for (const auto& cell : level.cells) {
      ASSERT_TRUE(family.count(cell.t) || IsSpecial(cell.t) || IsCreature(cell.t))
          << "level index " << level.index << " has bubble type " << cell.t;
      if (cell.t == kColor) {
        EXPECT_EQ(std::popcount(static_cast<unsigned>(cell.c)), 1) << "level index " << level.index;
        plain |= cell.c;
      } else if (cell.t == kPixie || cell.t == kBirdEgg) {
        // Each matches as one colour of the level.
        EXPECT_EQ(std::popcount(static_cast<unsigned>(cell.c)), 1) << "level index " << level.index << " type " << cell.t;
      } else if (cell.t == kBicolor) {
        EXPECT_EQ(std::popcount(static_cast<unsigned>(cell.c)), 2) << "level index " << level.index;
      } else {
        EXPECT_EQ(cell.c, 0) << "level index " << level.index << ": type " << cell.t
                             << " has no colour of its own in the file";
      }
      onBoard |= cell.c;
      if (family.count(cell.t) && cell.t != kColoration) ++targets;
    }
    EXPECT_EQ(onBoard & ~cm, 0) << "level index " << level.index << ": a colour on the board is missing from cm";
    EXPECT_EQ(plain, cm) << "level index " << level.index << ": every colour of cm needs a plain bubble";
    EXPECT_GT(targets, 0) << "level index " << level.index;
    const int steps = level.json["sc"];
    const int bubbles = static_cast<int>(level.cells.size());
    EXPECT_GE(steps, (bubbles + 2) / 3 + 2) << "level index " << level.index << ": too few steps for " << bubbles;
  }
}

// Special and creature bubbles hang below row 0 (row 0 must clear by matches, and most of
// them do not match) and carry no overlay. An eclipse swallows the unmatched shots beside it,
// so it keeps out of row 1, where it could fence off a top-row bubble.
TEST(LevelSetRules, SpecialBubblesSitBelowTheTopRowBare) {
  for (const auto& level : ShippedLevels()) {
    for (const auto& cell : level.cells) {
      if (!IsSpecial(cell.t) && !IsCreature(cell.t)) continue;
      const std::string where = "level index " + std::to_string(level.index) + " type " + std::to_string(cell.t) +
                                " at " + std::to_string(cell.x) + "," + std::to_string(cell.y);
      EXPECT_GE(cell.y, cell.t == kEclipse ? 2 : 1) << where;
      EXPECT_EQ(cell.state, 0) << where;
    }
  }
}

// Free cells a shot can come to rest in: reached from the empty row under the board through
// free cells.
std::set<std::pair<int, int>> OpenSpace(const Level& level) {
  std::set<std::pair<int, int>> taken;
  int lowest = 0;
  for (const auto& cell : level.cells) {
    taken.emplace(cell.y, cell.x);
    lowest = std::max(lowest, cell.y);
  }
  std::set<std::pair<int, int>> open;
  std::queue<std::pair<int, int>> todo;
  for (int col = 0; OnBoard(lowest + 1, col); ++col) {
    open.emplace(lowest + 1, col);
    todo.emplace(lowest + 1, col);
  }
  while (!todo.empty()) {
    const auto [row, col] = todo.front();
    todo.pop();
    for (const auto& next : Around(row, col)) {
      if (!OnBoard(next.first, next.second) || next.first > lowest + 1 || taken.count(next) != 0) continue;
      if (open.insert(next).second) todo.push(next);
    }
  }
  return open;
}

// Rescue levels: from the level of the mode's guide on, every level with L % 5 == 1, and
// only they hold bird eggs. Each frees at least three birds of colours of the level; one egg
// sits beside a free cell a shot reaches, so the first shots have a bird in reach, and no two
// eggs touch (one match would free both).
TEST(LevelSetRules, RescueLevelsAreEveryFifthFromTheGuideAndCarryEggs) {
  for (const auto& level : ShippedLevels()) {
    const bool rescue = level.index >= 6 && level.index % 5 == 1;
    const int mode = level.json["m"];
    EXPECT_EQ(mode == 1, rescue) << "level index " << level.index << " is mode " << mode;
    const auto open = OpenSpace(level);
    std::set<std::pair<int, int>> eggs;
    bool inReach = false;
    for (const auto& cell : level.cells) {
      if (cell.t != kBirdEgg) continue;
      eggs.emplace(cell.y, cell.x);
      EXPECT_NE(cell.c & level.json["cm"].get<int>(), 0) << "level index " << level.index;
      for (const auto& at : Around(cell.y, cell.x)) inReach = inReach || open.count(at) != 0;
    }
    if (!rescue) {
      EXPECT_TRUE(eggs.empty()) << "level index " << level.index << " is no Rescue level but holds bird eggs";
      continue;
    }
    EXPECT_GE(eggs.size(), 3u) << "level index " << level.index;
    EXPECT_TRUE(inReach) << "level index " << level.index << ": no egg beside a free cell a shot reaches";
    for (const auto& [row, col] : eggs) {
      for (const auto& at : Around(row, col)) {
        EXPECT_EQ(eggs.count(at), 0u) << "level index " << level.index << ": eggs touch at " << col << "," << row;
      }
    }
  }
}

// The highest free cell a dragon reaches from (row, col) through free cells, rows no lower
// than limit, breadth first with the neighbours upper left, upper right, left, right, lower
// left, lower right: the game's own climb.
std::pair<int, int> HighestReach(const std::set<std::pair<int, int>>& taken, int row, int col, int limit) {
  std::pair<int, int> best{row, col};
  std::set<std::pair<int, int>> seen{{row, col}};
  std::queue<std::pair<int, int>> todo;
  todo.emplace(row, col);
  while (!todo.empty()) {
    const auto at = todo.front();
    todo.pop();
    if (at.first < best.first) best = at;
    for (const auto& next : Around(at.first, at.second)) {
      if (!OnBoard(next.first, next.second) || next.first > limit || taken.count(next) != 0) continue;
      if (seen.insert(next).second) todo.push(next);
    }
  }
  return best;
}

// Soar levels: every fifth level from the mode's guide on, at least 12 rows deep so the
// 11-row window starts below row 0 and shifts as the dragon climbs. The dragon enters at the
// first free cell of the row under the lowest bubbles and climbs at once up a channel towards
// the board's middle; row 0 is full, so the way on is the player's to open.
TEST(LevelSetRules, SoarLevelsAreDeepWithAWayUpForTheDragon) {
  int soarLevels = 0;
  for (const auto& level : ShippedLevels()) {
    const bool soar = level.index >= 12 && level.index % 5 == 2;
    EXPECT_EQ(level.json["m"] == 2, soar) << "level index " << level.index << " is mode " << level.json["m"];
    if (!soar) continue;
    ++soarLevels;
    std::set<std::pair<int, int>> taken;
    int lowest = 0;
    int topRow = 0;
    for (const auto& cell : level.cells) {
      taken.emplace(cell.y, cell.x);
      lowest = std::max(lowest, cell.y);
      topRow += cell.y == 0 ? 1 : 0;
    }
    EXPECT_GE(lowest, 11) << "level index " << level.index << ": the window would never shift";
    EXPECT_EQ(topRow, 11) << "level index " << level.index << ": row 0 is open, the dragon would fly out at once";
    const int row = HighestReach(taken, lowest + 1, 0, lowest + 2).first;
    EXPECT_LE(row, lowest - 3) << "level index " << level.index << ": the dragon finds no way up on entry";
  }
  EXPECT_EQ(soarLevels, 38);
}

std::optional<nlohmann::json> BossFile(int levelIndex) {
  const fs::path file = LevelFile(kDataDir / "Boss", levelIndex);
  if (!fs::exists(file)) return std::nullopt;
  return nlohmann::json::parse(ReadFile(file), nullptr, false);
}

bool Touching(const std::pair<int, int>& a, const std::pair<int, int>& b) {
  const auto around = Around(a.first, a.second);
  return std::find(around.begin(), around.end(), b) != around.end();
}

// Boss levels: 19 and every 20 after, Hard, no cells of their own, and a boss file: hurt by
// matches on the first two (the first guide), by pixies on 59 (the second), a pixie in the
// supply of every boss that only pixies hurt, tracks that are chains of neighbouring cells
// clear of one another and of the boss's cell and its ring, and hit points that the steps
// cover twice over.
TEST(LevelSetRules, BossLevelsAreEveryTwentiethWithABossTheyCanBeat) {
  const std::map<int, int> hurtTypeAt{{19, 0}, {39, 0}, {59, 1}};
  for (const auto& level : ShippedLevels()) {
    const bool boss = level.index % 20 == 19;
    const std::optional<nlohmann::json> file = BossFile(level.index);
    EXPECT_EQ(IsBossLevel(level), boss) << "level index " << level.index << " is mode " << level.json["m"];
    ASSERT_EQ(file.has_value(), boss) << "level index " << level.index << ": a boss file on no Boss level, or none";
    if (!boss) continue;
    const std::string where = "boss of level index " + std::to_string(level.index);
    EXPECT_EQ(level.json["d"], 1) << where;
    EXPECT_TRUE(level.cells.empty()) << where;
    ASSERT_TRUE(file->is_object()) << where;
    const int look = file->value("index", 0);
    EXPECT_GE(look, 1) << where;
    EXPECT_LE(look, 3) << where;
    const int hurtType = file->value("hurt_type", -1);
    if (hurtTypeAt.count(level.index) != 0) {
      EXPECT_EQ(hurtType, hurtTypeAt.at(level.index)) << where;
    }
    if (hurtType == 1) {
      const std::vector<int> types = file->value("bubble_type", std::vector<int>{});
      const std::vector<double> weights = file->value("type_weight", std::vector<double>{});
      const auto pixie = std::find(types.begin(), types.end(), kPixie);
      ASSERT_NE(pixie, types.end()) << where << ": hurt by pixies, and none in its supply";
      const auto at = static_cast<std::size_t>(pixie - types.begin());
      ASSERT_LT(at, weights.size()) << where;
      EXPECT_GT(weights[at], 0.0) << where;
    }
    const int hitPoint = file->value("hit_point", 0);
    EXPECT_GT(hitPoint, 0) << where;
    EXPECT_GE(level.json["sc"].get<int>(), hitPoint) << where << ": a shot takes at most a pair on average";
    int colors = 0;
    for (const int n : file->value("bubble_color", std::vector<int>{})) colors |= 1 << (n - 1);
    EXPECT_EQ(level.json["cm"], colors) << where;

    const std::vector<int> position = file->value("position", std::vector<int>{});
    ASSERT_EQ(position.size(), 2u) << where;
    const std::pair<int, int> bossCell{position[0], position[1]};
    const auto tracks = file->value("tracks", std::vector<std::vector<std::pair<int, int>>>{});
    ASSERT_FALSE(tracks.empty()) << where;
    std::map<std::pair<int, int>, std::size_t> owner;  // cell -> its track
    for (std::size_t t = 0; t < tracks.size(); ++t) {
      ASSERT_GE(tracks[t].size(), 3u) << where << " track " << t << " holds too few bubbles";
      for (std::size_t i = 0; i < tracks[t].size(); ++i) {
        const auto& cell = tracks[t][i];
        EXPECT_TRUE(OnBoard(cell.first, cell.second)) << where << " track " << t << " point " << i;
        EXPECT_TRUE(owner.emplace(cell, t).second) << where << " track " << t << " point " << i << " is taken twice";
        EXPECT_NE(cell, bossCell) << where << " track " << t << " runs through the boss";
        EXPECT_FALSE(Touching(cell, bossCell)) << where << " track " << t << " point " << i << " touches the boss";
        if (i > 0) {
          EXPECT_TRUE(Touching(tracks[t][i - 1], cell)) << where << " track " << t << " breaks at point " << i;
        }
      }
    }
    for (const auto& [cell, track] : owner) {
      for (const auto& next : Around(cell.first, cell.second)) {
        const auto other = owner.find(next);
        EXPECT_TRUE(other == owner.end() || other->second == track)
            << where << ": tracks " << track << " and " << other->second << " touch";
      }
    }
  }
}

TEST(LevelSetRules, LevelsGetHarderSlowly) {
  int colors = 0;
  for (const auto& level : ShippedLevels()) {
    const int now = std::popcount(static_cast<unsigned>(level.json["cm"].get<int>()));
    EXPECT_GE(now, colors) << "level index " << level.index << " has fewer colours than the one before";
    colors = now;
    if (level.index < 10) {
      EXPECT_LE(now, 3) << "level index " << level.index;
      EXPECT_EQ(level.json["d"], 0) << "level index " << level.index;
    }
  }
  EXPECT_EQ(colors, 5);
}

// Overlays on one cell: either one, or two that the bubble set-up keeps together (it keeps
// the lowest state and the lowest of those that state allows, and drops the rest).
TEST(LevelSetRules, OverlaysOnACellAreShownTogether) {
  const std::map<int, int> allowed{{8, 0},      {32, 1600}, {64, 1792}, {128, 0},  {256, 1536},
                                   {512, 0},    {1024, 0},  {2048, 0},  {4096, 0}, {8192, 8192}};
  for (const auto& level : ShippedLevels()) {
    for (const auto& cell : level.cells) {
      if (cell.state == 0) continue;
      const int lowest = cell.state & -cell.state;
      ASSERT_TRUE(allowed.count(lowest)) << "level index " << level.index << " unknown state " << cell.state;
      const int rest = cell.state & ~lowest;
      EXPECT_EQ(rest & ~allowed.at(lowest), 0) << "level index " << level.index << " state " << cell.state;
      EXPECT_LE(std::popcount(static_cast<unsigned>(rest)), 1) << "level index " << level.index;
      EXPECT_NE(cell.t, kColoration) << "level index " << level.index;
      if (cell.state & 8) {
        EXPECT_EQ(cell.t, kColor) << "level index " << level.index << ": sniper tint needs one colour";
      }
    }
  }
}

// Only an effect or a fall takes a bubble under a sniper, mucus or water: such a bubble hangs
// below row 0, so a fall can take it, and a bomb beside it or a cross or arrow in its row can
// fire the effect.
TEST(LevelSetRules, EffectOnlyOverlaysSitWhereARangeReachesThem) {
  int covered = 0;
  for (const auto& level : ShippedLevels()) {
    std::map<std::pair<int, int>, int> types;
    std::set<int> rangeRows;
    for (const auto& cell : level.cells) {
      types[{cell.y, cell.x}] = cell.t;
      if (cell.t == kCross || IsArrow(cell.t)) rangeRows.insert(cell.y);
    }
    for (const auto& cell : level.cells) {
      if ((cell.state & (kSniper | kMucus | kWater)) == 0) continue;
      ++covered;
      EXPECT_GT(cell.y, 0) << "level index " << level.index << " cell " << cell.x << "," << cell.y;
      bool reached = rangeRows.count(cell.y) != 0;
      for (const auto& at : Around(cell.y, cell.x)) {
        const auto it = types.find(at);
        reached = reached || (it != types.end() && it->second == kBomb);
      }
      EXPECT_TRUE(reached) << "level index " << level.index << " cell " << cell.x << "," << cell.y << " state "
                           << cell.state << " has no range bubble reaching it";
    }
  }
  EXPECT_GT(covered, 0);
}

// New bubbles and overlays first appear on the level whose guide introduces them; those the
// game never introduces stay out of the early levels; modes not before their guides.
class LevelSetIntroductions : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetProcessState();
    engine::PlayerPrefs::OpenInMemory();
  }
  void TearDown() override { engine::ResetProcessState(); }

  static BubbleGuideType GuideAt(int levelIndex) {
    _ApplicationModel::SetLevelID(levelIndex);
    BubbleGuideType guide = BubbleGuideType::empty;
    _ApplicationModel::CheckBubbleGuideType(guide);
    return guide;
  }
};

TEST_F(LevelSetIntroductions, FeaturesFirstAppearWhereTheGameIntroducesThem) {
  struct Feature {
    const char* name;
    bool isType;
    int value;  // BubbleType (ArrowLeft for any arrow), or StateType bits (either golem bit counts)
    BubbleGuideType guide;
    int unguidedAt;  // where the set brings a feature that no guide introduces, else -1
  };
  const Feature features[] = {
      {"coloration", true, kColoration, BubbleGuideType::coloration, -1},
      {"bicolor", true, kBicolor, BubbleGuideType::bicolor, -1},
      {"rand bicolor", true, kRandBicolor, BubbleGuideType::bicolor, -1},
      {"bomb", true, kBomb, BubbleGuideType::bomb, -1},
      {"stone", true, kStone, BubbleGuideType::stone, -1},
      {"pumpkin", true, kPumpkin, BubbleGuideType::pumpkin, -1},
      {"cross", true, kCross, BubbleGuideType::cross, -1},
      {"arrow", true, kArrowLeft, BubbleGuideType::arrow, -1},
      {"eclipse", true, kEclipse, BubbleGuideType::eclipse, -1},
      {"add step", true, kAddStep, BubbleGuideType::addStep, -1},
      {"diamond", true, kDiamond, BubbleGuideType::empty, 110},  // the game has no guide for it
      {"pixie", true, kPixie, BubbleGuideType::pixie, -1},
      {"hive", true, kHive, BubbleGuideType::hive, -1},
      {"cobweb", false, 32, BubbleGuideType::cobweb, -1},
      {"bat", false, 256, BubbleGuideType::batState, -1},
      {"golem", false, 512 | 1024, BubbleGuideType::golemState, -1},
      {"freeze", false, 64, BubbleGuideType::freezeState, -1},
      {"vine", false, 8192, BubbleGuideType::vineState, 135},
      {"dual vine", false, 4096, BubbleGuideType::dualVineState, 175},
      {"mucus", false, kMucus, BubbleGuideType::mucusState, 65},
      {"sniper", false, kSniper, BubbleGuideType::sniperState, 35},
      {"water", false, kWater, BubbleGuideType::waterState, 105},
  };
  const auto has = [](const Feature& feature, const Cell& cell) {
    if (!feature.isType) return (cell.state & feature.value) != 0;
    return (IsArrow(cell.t) ? kArrowLeft : cell.t) == feature.value;
  };
  for (const auto& feature : features) {
    int first = -1;
    int cellsOnFirst = 0;
    for (const auto& level : ShippedLevels()) {
      for (const auto& cell : level.cells) {
        if (has(feature, cell)) {
          first = level.index;
          ++cellsOnFirst;
        }
      }
      if (first >= 0) break;
    }
    int guideLevel = -1;
    for (int i = 0; i < _GameConstants::MAX_LEVEL && guideLevel < 0 && feature.guide != BubbleGuideType::empty; ++i) {
      if (GuideAt(i) == feature.guide) guideLevel = i;
    }
    if (feature.unguidedAt < 0) {
      ASSERT_GE(guideLevel, 0) << feature.name << " has no guide level";
      EXPECT_EQ(first, guideLevel) << feature.name << " must first appear on its guide's level";
    } else {
      EXPECT_EQ(guideLevel, -1) << feature.name << " has a guide now: introduce it there";
      EXPECT_EQ(first, feature.unguidedAt) << feature.name;
      EXPECT_EQ(GuideAt(first), BubbleGuideType::empty) << feature.name << " shares a guide level";
    }
    EXPECT_GE(cellsOnFirst, 2) << feature.name << " is shown on too few cells where it first appears";
    if (feature.isType && (IsSpecial(feature.value) || IsCreature(feature.value)) && first >= 0) {
      // The new special or creature bubble alone, so the level shows what it does.
      EXPECT_EQ(cellsOnFirst, 4) << feature.name;
      for (const auto& cell : ShippedLevels()[static_cast<std::size_t>(first)].cells) {
        EXPECT_TRUE((!IsSpecial(cell.t) && !IsCreature(cell.t)) || has(feature, cell))
            << feature.name << "'s level also holds type " << cell.t;
      }
    }
  }
}

TEST_F(LevelSetIntroductions, ModesComeNoEarlierThanTheirGuides) {
  std::map<int, int> firstGuide;  // mode -> level index of its guide
  for (int i = 0; i < _GameConstants::MAX_LEVEL; ++i) {
    _ApplicationModel::SetLevelID(i);
    GameModeGuideType guide = GameModeGuideType::empty;
    if (!_ApplicationModel::CheckGameModeGuideType(guide)) continue;
    const int mode = guide == GameModeGuideType::rescueMode ? 1 : guide == GameModeGuideType::soarMode ? 2 : 3;
    firstGuide.emplace(mode, i);
  }
  ASSERT_EQ(firstGuide.size(), 3u);
  for (const auto& level : ShippedLevels()) {
    const int mode = level.json["m"];
    ASSERT_GE(mode, 0);
    ASSERT_LE(mode, 3);
    if (mode != 0) {
      EXPECT_GE(level.index, firstGuide.at(mode)) << "mode " << mode << " before its guide";
    }
  }
}

// The game reads every shipped level as it is: no error line, and the record it keeps is the file's.
class LevelSetLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetProcessState();
    engine::PlayerPrefs::OpenInMemory();
    engine::Resources::SetBaseDirectory(BUBBLE_SOURCE_ASSETS);
  }
  void TearDown() override { engine::ResetProcessState(); }
};

TEST_F(LevelSetLoading, EveryShippedLevelLoadsWithoutErrors) {
  for (const auto& level : ShippedLevels()) {
    engine::Log::Capture capture;
    ASSERT_TRUE(_ApplicationModel::LoadLevelJson(level.index)) << "level index " << level.index;
    EXPECT_EQ(capture.Count(engine::Log::Level::Error), 0) << "level index " << level.index;
    const auto& conf = _ApplicationModel::CurrLevelConf();
    EXPECT_EQ(conf.id, level.index);
    EXPECT_EQ(conf.stageInfo.size(), level.cells.size()) << "level index " << level.index;
    EXPECT_EQ(static_cast<int>(_ApplicationModel::ColorMaskThisGame()), level.json["cm"].get<int>());
    EXPECT_EQ(_ApplicationModel::SurplusStep(), level.json["sc"].get<int>()) << "level index " << level.index;
  }
}

// Every shipped boss file goes through the reader into the boss of the level: its cell, its
// tracks point for point, its hit points live and full, with no error line.
TEST_F(LevelSetLoading, EveryShippedBossFileLoadsWithoutErrors) {
  int bosses = 0;
  for (const auto& level : ShippedLevels()) {
    const std::optional<nlohmann::json> file = BossFile(level.index);
    if (!file) continue;
    ++bosses;
    engine::Log::Capture capture;
    ASSERT_TRUE(_ApplicationModel::LoadLevelJson(level.index)) << "level index " << level.index;
    EXPECT_EQ(capture.Count(engine::Log::Level::Error), 0) << "level index " << level.index;
    const auto& boss = _ApplicationModel::CurrBossData();
    EXPECT_EQ(boss.bossIdx, (*file)["index"].get<int>());
    EXPECT_EQ(boss.hitPoint, (*file)["hit_point"].get<int>());
    EXPECT_EQ(_ApplicationModel::CurrBossParam().hitPoint, boss.hitPoint);
    EXPECT_EQ(static_cast<int>(boss.hurtType), (*file)["hurt_type"].get<int>());
    EXPECT_EQ(boss.point, (Test_Version::Vector2Int{(*file)["position"][0], (*file)["position"][1]}));
    ASSERT_EQ(boss.trackPoints.size(), (*file)["tracks"].size()) << "level index " << level.index;
    for (std::size_t t = 0; t < boss.trackPoints.size(); ++t) {
      ASSERT_EQ(boss.trackPoints[t].size(), (*file)["tracks"][t].size());
      for (std::size_t i = 0; i < boss.trackPoints[t].size(); ++i) {
        EXPECT_EQ(boss.trackPoints[t][i],
                  (Test_Version::Vector2Int{(*file)["tracks"][t][i][0], (*file)["tracks"][t][i][1]}));
      }
    }
    EXPECT_EQ(static_cast<int>(_ApplicationModel::ColorMaskThisGame()), level.json["cm"].get<int>());
    EXPECT_EQ(_ApplicationModel::CurrGameMode(), Test_Version::GameMode::Boss);
  }
  EXPECT_EQ(bosses, 10);
}

} // namespace
