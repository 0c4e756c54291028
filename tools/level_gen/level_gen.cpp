// level-gen OUTDIR: writes the shipped level set OUTDIR/level1.json .. level200.json and the
// boss files OUTDIR/Boss/level{L+1}.json of its Boss levels.
//
// The output depends on nothing but this file: its own PCG generator (one stream per level),
// integer arithmetic only, so every machine writes the same bytes. The files are generated;
// change the rules here and regenerate, never edit a level by hand.
//
// Rules of the level set (level index L = 0 .. 199, file "level{L+1}", "i" = L):
//
// Board
//  - Cells hang from row 0: row 0 is always full (11 cells), lower rows follow one of five
//    shapes (full, narrowing wedge, pillars, ragged, wavy lower edge) and every cell that is
//    not joined to row 0 through its neighbours is removed, so nothing floats.
//  - Rows: levels 0-2 have 3, 4, 5 rows (tutorial); from level 3 on 5 + L / 20 rows (at most
//    14), plus 1 on Hard and 2 on Nightmare levels. Soar levels have their own height (below).
//  - Colours: 3 up to level 15, 4 up to level 59, 5 from level 60. Colours are laid in
//    patches (a cell takes a neighbour's colour with a chance that falls from 60% to 30%),
//    so shots find pairs to join. Every colour of the level is on the board as a plain colour
//    bubble, and "cm" is exactly the set of colours on the board: random cells draw from it.
//  - Steps: "sc" = ceil(bubbles / 3) + spare. spare is 12 - L / 20 but never below 8, plus 1
//    for every 20 bubbles (a big board ends in scattered single bubbles, two shots each),
//    plus 1 for each vine and each bat and 2 for each dual vine (layers a match peels before
//    it takes the bubble; a bat brings its bubble back); then 2 less on Hard and 3 less on
//    Nightmare. Tutorial levels 0-2 get 4 more. tools/level_check plays every level within
//    this budget (its CTest cases fail on a level it cannot win).
//  - "ts" = 10 points per bubble. "gs" (levels 0-2 only): the colours of the plain bubbles of
//    the lowest row, left to right, at most three, so the first shots find a match.
//
// Difficulty "d": Normal, except every fifth level from level 14 (L % 5 == 4) is Hard and, of
// those, L % 20 == 9 from level 29 on is Nightmare. Boss levels (L % 20 == 19) are Hard.
//
// Modes: levels 0-5 Classic; Rescue from 6 on L % 5 == 1; Soar from 12 on L % 5 == 2; Boss on
// 19 and then every 20 levels (19, 39, 59, ...). Everything else Classic. A mode cleared in
// kModeBuilt is written as a Classic stand-in.
//
// Soar levels: the dragon climbs through free cells only, entering at the first free cell of
// the row below the lowest bubbles, and the level is won once it reaches row 0.
//  - 12 + L / 50 rows (12 up to level 49, 15 from 150), so the lowest row is 11 or more and
//    the window (11 rows) starts below row 0: it shifts as the dragon climbs.
//  - Shapes: full, ragged or wavy lower edge only (the wedge and the pillars would leave open
//    sides the dragon climbs at once).
//  - A channel two cells wide winds up from the lowest row to row rows / 2 (row 6 on a 12-row
//    board): the dragon climbs it on entry, and above it the player opens the way through the
//    rows that hang from the full row 0. Ragged boards add pockets the dragon climbs through
//    once a shot opens them. Cells cut off by the channel are removed, as any floating cell.
//  - Colours, bubble types, overlays and creatures as on Classic levels; steps by the Classic
//    rule over the board's bubbles, which clears far more than the way up needs.
//
// Boss levels: "m" 3, "d" Hard, "si" [] (the tracks alone fill the board), "cm" the boss's
// colours, and a boss file Boss/level{L+1}.json. With k = L / 20 (0 on level 19, 9 on 199):
//  - "index" k % 3 + 1: the three boss looks in turn.
//  - "hurt_type" 1 (hurt by pixies) when k % 3 == 2, so 59 (the guide of that kind), 119,
//    179; 0 (hurt by matched track bubbles) on the others, 19 and 39 among them.
//  - "hit_point" 12 + 3k; "sc" 2 x hit points + 6 (30 on level 19, 84 on 199): a matched pair
//    of track bubbles takes 2, a bee 3, and about every other shot finds a pair.
//  - "position" [2, 5], the middle of the board under the top rows.
//  - "tracks": two mirrored tracks, each a chain of neighbouring cells that enters at a top
//    corner (point 0, never holding a bubble; point 1 is the anchor that holds it up) and winds
//    down its own side, 2 x column + (row odd) <= 7 on the left, so the two never touch each
//    other or the boss's cell and its neighbours, and a track never touches itself but at
//    consecutive points. 9 + k / 2 points, down to row 6 + k / 3 at most.
//  - "bubble_color" the level's colours (ColorCount); "bubble_type" Color, and for a boss hurt
//    by pixies Color and Pixie 47 weighted 3 : 1 (without pixies it could not be hurt).
//  - No supply states. Attacks only with what the set has shown by then: none on level 19,
//    a stone (replace, type 5) from 30, a cobweb (attach, type 1) from 50, and freeze joins
//    the attached states from 160.
//
// Bubble types, each from the level that introduces it:
//  - Color from 0; RandColor from 10 (looks like a colour bubble, never introduced);
//    Coloration from 20; Bicolor and RandBicolor from 120. Row 0 stays plain colour bubbles.
//  - Special bubbles: Bomb 8, Stone 30, Pumpkin 40, Cross 60, Arrow 80 (types 18-21, any
//    direction), Eclipse 100, AddStep 140, and Diamond 110, which the game introduces on no
//    level: it comes in the gap after the eclipse, as the unguided overlays do. The level that
//    introduces a type carries that type alone on four cells; every later level carries
//    1 + L / 50 special bubbles (1 up to level 49, 4 from level 150), each drawn from the types
//    introduced so far. They take plain colour cells below row 0 whose colour keeps another
//    plain bubble, with "c" 0 and no overlay; an eclipse (it swallows a shot that lands beside
//    it without a match) only from row 2 on, so it never fences off a row-0 bubble. None
//    counts towards the Classic goal, so a stone or diamond left hanging never blocks the
//    win: row 0 is all colour bubbles, and once they are gone everything below falls.
//  - Creature bubbles: Pixie 10 (type 47, "c" one colour of the level: it matches as that
//    colour and lets a bee out) and Hive 180 (type 12, "c" 0: a shot landing beside it lets
//    three bees out). The introduction level carries the new creature on four cells and no
//    special bubble or other creature, so it shows what the creature does, and no creature
//    joins a special bubble on its introduction level. Every other later level carries
//    1 + L / 100 pixies (1 up to level 99, 2 from 100) and, from 181, one hive. Like the
//    special bubbles they sit below row 0, bare, on plain colour cells whose colour keeps
//    another plain bubble. A pixie counts towards the Classic goal as the colour bubble it
//    replaced did.
//  - Bird eggs (type 49, "c" one colour of the level, bare, never in row 0) only on levels
//    written as Rescue: 3 + L / 50 of them (3 up to level 49, 6 from 150) on plain colour
//    cells. The first touches the open space below the board, so the opening shots have a
//    bird in reach of a match; the others sit in the upper half of the board (rows 1 to half
//    the lowest row), where the player digs for them, and no egg touches another (one match
//    would free both). Every egg stays reachable: one that drops flies back onto a free edge
//    cell, beside its colour where it can (and is freed when there is none), so clearing the
//    board above or around it always brings it within a match. A board too small for these
//    rules takes an egg from any such cell away from the others, or at last beside one.
//    Steps as on Classic levels, so a Rescue level is never short of shots.
//  - Creature cells are drawn from a random stream of their own after every other choice, so
//    they change no other cell of a level (but for the specials the creature introduction
//    levels leave out).
//  - Still left out: Thunder and Copter (they come with the pre-game boosters).
// State overlays, each from the level that introduces it: cobweb 50, bat 70, golem (open or
// closed) 90, freeze 160. Overlays the game introduces on no level of the set (the vine's
// guide would come after the last one) come in the gaps between introductions, away from the
// early levels: sniper 35, mucus 65, water 105, vine 135, dual vine 175. An introduction
// level shows its new bubble or overlay on several cells.
//  - Only an effect or a fall takes a bubble under a sniper, mucus or water. These sit only
//    below row 0 (so a fall can always take them) and only in reach of a range bubble of the
//    same level: a bomb's neighbour, or a cell in the row of a cross or an arrow (an arrow's
//    side rays; it turns through every direction). A level that introduces one of them
//    carries two bombs among its special bubbles, so its covered cells have a range beside
//    them; elsewhere such an overlay lands only where a range happens to reach.
// Overlays sit on colour bubbles only (sniper on plain colour bubbles, whose colour tints it);
// a cell carries one overlay, or two where the game shows both together: cobweb with freeze
// or golem, freeze with bat or golem, bat with golem.
//
// Cell "s" holds the state bits with the low 16 bits in reversed order, as the game reads it.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <queue>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

constexpr int kLevelCount = 200;
constexpr std::uint64_t kSeed = 0x6275626C65ULL;

enum Mode { kClassic = 0, kRescue = 1, kSoar = 2, kBoss = 3 };
// Flip an entry once that mode can be played; its levels are then written with their own mode.
constexpr bool kModeBuilt[4] = {true, true, true, true};

enum Difficulty { kNormal = 0, kHard = 1, kNightmare = 2 };

// BubbleType numbers.
constexpr int kColor = 2;
constexpr int kRandColor = 3;
constexpr int kBomb = 4;
constexpr int kStone = 5;
constexpr int kColoration = 6;
constexpr int kCross = 7;
constexpr int kAddStep = 13;
constexpr int kArrowLeft = 18;  // the four arrows are 18 + direction (left, upper left, upper right, right)
constexpr int kPumpkin = 23;
constexpr int kEclipse = 24;
constexpr int kBicolor = 25;
constexpr int kRandBicolor = 26;
constexpr int kDiamond = 27;
constexpr int kHive = 12;
constexpr int kPixie = 47;
constexpr int kBirdEgg = 49;

// StateType bits.
constexpr int kSniper = 8;
constexpr int kCobweb = 32;
constexpr int kFreeze = 64;
constexpr int kMucus = 128;
constexpr int kBat = 256;
constexpr int kGolemOff = 512;
constexpr int kGolemOn = 1024;
constexpr int kWater = 2048;
constexpr int kDualVine = 4096;
constexpr int kVine = 8192;

// Below this the greedy player of level-check runs out of steps on the large five-colour
// boards: once the game's colour rule turns against a player who is ahead, the last bubbles
// come off one per two shots.
constexpr int kMinSpare = 8;

constexpr int kRandColorFrom = 10;
constexpr int kColorationFrom = 20;
constexpr int kBicolorFrom = 120;
constexpr int kPixieFrom = 10;
constexpr int kHiveFrom = 180;
// Cells of a new creature on its introduction level.
constexpr int kCreaturesOnIntro = 4;
// The creature cells' random streams follow the levels' own.
constexpr std::uint64_t kCreatureStream = 1000;
// The boss files' random streams.
constexpr std::uint64_t kBossStream = 2000;

// Special bubbles: no colour, never in row 0, never under an overlay.
struct TypeIntro {
  int type;  // kArrowLeft stands for all four arrows
  int level;
};
constexpr TypeIntro kSpecialIntros[] = {
    {kBomb, 8},     {kStone, 30},    {kPumpkin, 40},  {kCross, 60},
    {kArrowLeft, 80}, {kEclipse, 100}, {kDiamond, 110}, {kAddStep, 140},
};
// Cells of the new special bubble on its introduction level.
constexpr int kSpecialsOnIntro = 4;

// Where an overlay may go. Only an effect or a fall takes a bubble under a sniper, mucus or
// water: those sit below row 0 (a fall can take them) and in reach of a range bubble.
enum class Reach { kAnywhere, kNearRange };

struct StateIntro {
  int state;  // golem stands for both of its bits
  int level;
  Reach reach;
};
constexpr StateIntro kStateIntros[] = {
    {kCobweb, 50, Reach::kAnywhere},   {kBat, 70, Reach::kAnywhere},   {kGolemOff, 90, Reach::kAnywhere},
    {kFreeze, 160, Reach::kAnywhere},  {kSniper, 35, Reach::kNearRange}, {kMucus, 65, Reach::kNearRange},
    {kWater, 105, Reach::kNearRange},  {kVine, 135, Reach::kAnywhere}, {kDualVine, 175, Reach::kAnywhere},
};
// An introduction level of an overlay that needs reach carries at least this many bombs, so
// its covered cells have a range beside them.
constexpr int kBombsForReach = 2;

// Two overlays the game shows on one bubble.
constexpr int kStatePairs[][2] = {
    {kCobweb, kFreeze}, {kCobweb, kGolemOff}, {kFreeze, kBat}, {kFreeze, kGolemOff}, {kBat, kGolemOff},
};

// PCG32 (XSH RR): small, fast and the same everywhere.
class Pcg32 {
 public:
  Pcg32(std::uint64_t seed, std::uint64_t stream) : inc_((stream << 1u) | 1u) {
    Next();
    state_ += seed;
    Next();
  }
  std::uint32_t Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
  }
  // Uniform in [0, bound), without modulo bias.
  int Below(int bound) {
    const auto b = static_cast<std::uint32_t>(bound);
    const std::uint32_t threshold = (0u - b) % b;
    for (;;) {
      const std::uint32_t r = Next();
      if (r >= threshold) return static_cast<int>(r % b);
    }
  }
  bool Percent(int chance) { return Below(100) < chance; }

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_;
};

int ColumnsOf(int row) { return (row % 2 == 0) ? 11 : 10; }

// Neighbours of a cell; odd rows sit half a cell to the right.
std::vector<std::pair<int, int>> Neighbours(int row, int col) {
  const int shift = (row % 2 == 0) ? -1 : 0;
  return {{row, col - 1},         {row, col + 1},
          {row - 1, col + shift}, {row - 1, col + shift + 1},
          {row + 1, col + shift}, {row + 1, col + shift + 1}};
}

int Reverse16(int value) {
  int out = 0;
  for (int i = 0; i < 16; ++i) {
    if ((value >> i) & 1) out |= 1 << (15 - i);
  }
  return out;
}

int IntendedMode(int level) {
  if (level >= 19 && level % 20 == 19) return kBoss;
  if (level >= 6 && level % 5 == 1) return kRescue;
  if (level >= 12 && level % 5 == 2) return kSoar;
  return kClassic;
}

int DifficultyOf(int level) {
  if (level >= 29 && level % 20 == 9) return kNightmare;
  if (level >= 14 && level % 5 == 4) return kHard;
  return kNormal;
}

int ColorCount(int level) {
  if (level < 16) return 3;
  if (level < 60) return 4;
  return 5;
}

int RowCount(int level, int difficulty, int mode) {
  if (mode == kSoar) return 12 + level / 50;
  if (level < 3) return 3 + level;
  int rows = 5 + level / 20;
  if (rows > 14) rows = 14;
  return rows + (difficulty == kHard ? 1 : difficulty == kNightmare ? 2 : 0);
}

struct Cell {
  int row = 0;
  int col = 0;
  int type = kColor;
  int color = 0;  // the painted colour; random cells keep it only as a hint, not in the file
  int state = 0;   // StateType bits in normal order
};

using Grid = std::vector<std::vector<bool>>;

// Shapes of a Soar board: full, ragged, wavy.
constexpr int kSoarShapes[] = {0, 3, 4};

Grid Shape(int rows, bool soar, Pcg32& rng) {
  Grid grid(static_cast<std::size_t>(rows));
  const int shape = soar ? kSoarShapes[rng.Below(3)] : rng.Below(5);
  const int phase = rng.Below(11);
  for (int r = 0; r < rows; ++r) {
    auto& line = grid[static_cast<std::size_t>(r)];
    line.assign(static_cast<std::size_t>(ColumnsOf(r)), false);
    for (int c = 0; c < ColumnsOf(r); ++c) {
      bool on = true;
      if (r > 0) {
        switch (shape) {
          case 1: {  // wedge narrowing downwards, never below three cells wide
            const int half = 5 - (r * 4) / rows;
            on = c >= 5 - half && c <= 5 + half;
            break;
          }
          case 2:  // pillars below two full rows
            on = r < 2 || ((c + phase) / 2) % 3 != 0;
            break;
          case 3:  // ragged
            on = r < 2 || !rng.Percent(18);
            break;
          case 4: {  // wavy lower edge
            static constexpr int kWave[] = {0, 1, 2, 2, 1, 0, -1, -2, -2, -1, 0};
            on = r < rows - 2 + kWave[(c + phase) % 11];
            break;
          }
          default:
            break;
        }
      }
      line[static_cast<std::size_t>(c)] = on;
    }
  }
  return grid;
}

// A Soar board's way up: a channel two cells wide from the lowest row to row rows / 2, each
// row's pair an upper neighbour of the pair below.
void CarveChannel(Grid& grid, Pcg32& rng) {
  const int rows = static_cast<int>(grid.size());
  int col = 2 + rng.Below(7);
  for (int r = rows - 1; r >= rows / 2; --r) {
    for (const int c : {col, col + 1}) {
      if (c < ColumnsOf(r)) grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = false;
    }
    // Up to the upper left or upper right neighbour; odd rows sit half a cell to the right.
    const int shift = (r % 2 == 0) ? -1 : 0;
    col += shift + rng.Below(2);
    col = std::clamp(col, 1, ColumnsOf(r - 1) - 2);
  }
}

// Keeps only cells joined to row 0.
void PruneFloating(Grid& grid) {
  const int rows = static_cast<int>(grid.size());
  Grid reached(grid.size());
  for (std::size_t r = 0; r < grid.size(); ++r) reached[r].assign(grid[r].size(), false);
  std::queue<std::pair<int, int>> open;
  for (int c = 0; c < ColumnsOf(0); ++c) {
    if (grid[0][static_cast<std::size_t>(c)]) {
      reached[0][static_cast<std::size_t>(c)] = true;
      open.emplace(0, c);
    }
  }
  while (!open.empty()) {
    const auto [row, col] = open.front();
    open.pop();
    for (const auto& [r, c] : Neighbours(row, col)) {
      if (r < 0 || r >= rows || c < 0 || c >= ColumnsOf(r)) continue;
      const auto ur = static_cast<std::size_t>(r);
      const auto uc = static_cast<std::size_t>(c);
      if (grid[ur][uc] && !reached[ur][uc]) {
        reached[ur][uc] = true;
        open.emplace(r, c);
      }
    }
  }
  grid = reached;
}

int Bit(int index) { return 1 << index; }

// The painted cells in row order, and each grid position's index into them (-1 when empty).
struct Board {
  std::vector<Cell> cells;
  std::vector<std::vector<int>> index;
  int At(int row, int col) const {
    if (row < 0 || row >= static_cast<int>(index.size()) || col < 0 || col >= ColumnsOf(row)) return -1;
    return index[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
  }
};

Board Paint(const Grid& grid, int colors, int level, Pcg32& rng) {
  Board board;
  board.index.resize(grid.size());
  int stick = 60 - level / 4;
  if (stick < 30) stick = 30;
  for (std::size_t r = 0; r < grid.size(); ++r) {
    board.index[r].assign(grid[r].size(), -1);
    for (std::size_t c = 0; c < grid[r].size(); ++c) {
      if (!grid[r][c]) continue;
      Cell cell;
      cell.row = static_cast<int>(r);
      cell.col = static_cast<int>(c);
      // Neighbours painted already: left and the two above.
      std::vector<int> painted;
      for (const auto& [nr, nc] : Neighbours(cell.row, cell.col)) {
        if (nr > cell.row || (nr == cell.row && nc > cell.col)) continue;
        const int at = board.At(nr, nc);
        if (at >= 0) painted.push_back(board.cells[static_cast<std::size_t>(at)].color);
      }
      if (!painted.empty() && rng.Percent(stick)) {
        cell.color = painted[static_cast<std::size_t>(rng.Below(static_cast<int>(painted.size())))];
      } else {
        cell.color = Bit(rng.Below(colors));
      }
      board.index[r][c] = static_cast<int>(board.cells.size());
      board.cells.push_back(cell);
    }
  }
  // Every colour of the level on the board: a missing one takes a cell whose colour has others.
  for (int k = 0; k < colors; ++k) {
    bool present = false;
    for (const auto& cell : board.cells) present = present || cell.color == Bit(k);
    if (present) continue;
    for (;;) {
      const auto i = static_cast<std::size_t>(rng.Below(static_cast<int>(board.cells.size())));
      int sameColor = 0;
      for (const auto& cell : board.cells) sameColor += cell.color == board.cells[i].color ? 1 : 0;
      if (sameColor > 1) {
        board.cells[i].color = Bit(k);
        break;
      }
    }
  }
  return board;
}

bool Introduced(int state, int level) {
  const int key = (state == kGolemOn) ? kGolemOff : state;
  for (const auto& intro : kStateIntros) {
    if (intro.state == key) return level >= intro.level;
  }
  return false;
}

const StateIntro* IntroducedHere(int level) {
  for (const auto& intro : kStateIntros) {
    if (intro.level == level) return &intro;
  }
  return nullptr;
}

Reach ReachOf(int state) {
  for (const auto& intro : kStateIntros) {
    if (intro.state == state) return intro.reach;
  }
  return Reach::kAnywhere;
}

bool IsSpecial(int type) {
  return type != kColor && type != kRandColor && type != kColoration && type != kBicolor && type != kRandBicolor;
}

bool IsArrow(int type) { return type >= kArrowLeft && type < kArrowLeft + 4; }

// Types written with a colour of their own; the rest take theirs in play or have none.
bool CarriesColor(int type) { return type == kColor || type == kBicolor || type == kPixie || type == kBirdEgg; }

bool IntroducesCreature(int level) { return level == kPixieFrom || level == kHiveFrom; }

bool IntroducesSpecial(int level) {
  for (const auto& intro : kSpecialIntros) {
    if (intro.level == level) return true;
  }
  return false;
}

int GolemBit(Pcg32& rng) { return rng.Percent(50) ? kGolemOff : kGolemOn; }

int ResolveGolem(int state, Pcg32& rng) { return state == kGolemOff ? GolemBit(rng) : state; }

// Picks the types: random and coloration cells, then the second colour of two-colour bubbles.
void ChooseTypes(Board& board, int level, int colors, Pcg32& rng) {
  const int n = static_cast<int>(board.cells.size());
  int coloration = 0;
  if (level == kColorationFrom) coloration = 4;
  else if (level > kColorationFrom) coloration = rng.Below(4);
  int bicolor = 0;
  if (level == kBicolorFrom) bicolor = 6;
  else if (level > kBicolorFrom) bicolor = 2 + rng.Below(5);
  const int randChance = level >= kRandColorFrom ? 10 : 0;

  for (auto& cell : board.cells) {
    if (cell.row > 0 && rng.Percent(randChance)) cell.type = kRandColor;
  }
  // Coloration and two-colour bubbles below row 0, where a match can reach them from the side.
  for (int placed = 0, tries = 0; placed < coloration && tries < 100; ++tries) {
    auto& cell = board.cells[static_cast<std::size_t>(rng.Below(n))];
    if (cell.row == 0 || cell.type != kColor) continue;
    cell.type = kColoration;
    ++placed;
  }
  for (int placed = 0, tries = 0; placed < bicolor && tries < 100; ++tries) {
    auto& cell = board.cells[static_cast<std::size_t>(rng.Below(n))];
    if (cell.row == 0 || cell.type != kColor) continue;
    int other = cell.color;
    while (other == cell.color) other = Bit(rng.Below(colors));
    cell.color |= other;
    cell.type = (placed % 3 == 2) ? kRandBicolor : kBicolor;
    ++placed;
  }
  // Each colour keeps a plain colour bubble, so random cells always have colours to draw from.
  for (int k = 0; k < colors; ++k) {
    bool plain = false;
    for (const auto& cell : board.cells) plain = plain || (cell.type == kColor && cell.color == Bit(k));
    if (plain) continue;
    for (auto& cell : board.cells) {
      if (cell.color == Bit(k) && cell.type == kRandColor) {
        cell.type = kColor;
        plain = true;
        break;
      }
    }
    if (!plain) {
      for (auto& cell : board.cells) {
        if ((cell.color & Bit(k)) != 0 && cell.type != kColor) {
          cell.type = kColor;
          cell.color = Bit(k);
          break;
        }
      }
    }
  }
}

// Row 0 never holds a special bubble. An eclipse swallows every shot that lands beside it
// without a match, so it keeps out of row 1 too: beside row 0 it could fence off a top-row
// bubble, which cannot fall and must be matched.
int LowestRowFor(int type) { return type == kEclipse ? 2 : 1; }

// The special bubbles: on the level that introduces a type, that type alone on several cells;
// after it, a few drawn from the types introduced so far. They take plain colour cells below
// row 0 whose colour keeps another plain bubble, so "cm" and the random cells are unchanged.
void ChooseSpecials(Board& board, int level, Pcg32& rng) {
  std::vector<int> types;
  int fresh = 0;
  for (const auto& intro : kSpecialIntros) {
    if (level >= intro.level) types.push_back(intro.type);
    if (level == intro.level) fresh = intro.type;
  }
  // A creature's introduction level shows the creature alone.
  if (types.empty() || IntroducesCreature(level)) return;
  std::vector<int> chosen;
  if (fresh != 0) {
    chosen.assign(kSpecialsOnIntro, fresh);
  } else {
    const StateIntro* overlay = IntroducedHere(level);
    if (overlay != nullptr && overlay->reach == Reach::kNearRange) chosen.assign(kBombsForReach, kBomb);
    const int count = 1 + level / 50;
    while (static_cast<int>(chosen.size()) < count) {
      chosen.push_back(types[static_cast<std::size_t>(rng.Below(static_cast<int>(types.size())))]);
    }
  }
  const int n = static_cast<int>(board.cells.size());
  auto plainOf = [&board](int color) {
    int count = 0;
    for (const auto& cell : board.cells) count += (cell.type == kColor && cell.color == color) ? 1 : 0;
    return count;
  };
  for (std::size_t placed = 0; placed < chosen.size();) {
    int tries = 0;
    for (; tries < 200; ++tries) {
      auto& cell = board.cells[static_cast<std::size_t>(rng.Below(n))];
      if (cell.row < LowestRowFor(chosen[placed]) || cell.type != kColor || plainOf(cell.color) < 2) continue;
      cell.type = chosen[placed] == kArrowLeft ? kArrowLeft + rng.Below(4) : chosen[placed];
      break;
    }
    if (tries == 200) break;  // a board too small for more
    ++placed;
  }
}

// Cells that a range bubble of the board takes when it goes: a bomb's six neighbours, a
// cross's row, an arrow's own row (its side rays; it turns, so any direction counts).
Grid RangeReach(const Board& board) {
  Grid reach(board.index.size());
  for (std::size_t r = 0; r < reach.size(); ++r) reach[r].assign(board.index[r].size(), false);
  auto mark = [&reach](int row, int col) {
    if (row < 0 || row >= static_cast<int>(reach.size()) || col < 0 || col >= ColumnsOf(row)) return;
    reach[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = true;
  };
  for (const auto& cell : board.cells) {
    if (cell.type == kBomb) {
      for (const auto& [r, c] : Neighbours(cell.row, cell.col)) mark(r, c);
    } else if (cell.type == kCross || IsArrow(cell.type)) {
      for (int c = 0; c < ColumnsOf(cell.row); ++c) mark(cell.row, c);
    }
  }
  return reach;
}

void ChooseStates(Board& board, int level, Pcg32& rng) {
  std::vector<int> singles;
  for (const auto& intro : kStateIntros) {
    if (level >= intro.level) singles.push_back(intro.state);
  }
  if (singles.empty()) return;
  std::vector<std::pair<int, int>> pairs;
  for (const auto& pair : kStatePairs) {
    if (Introduced(pair[0], level) && Introduced(pair[1], level)) pairs.emplace_back(pair[0], pair[1]);
  }
  const Grid reach = RangeReach(board);
  auto fits = [&reach](const Cell& cell, int state) {
    if (cell.type == kColoration || IsSpecial(cell.type) || cell.state != 0) return false;
    if (state == kSniper && cell.type != kColor) return false;
    if (ReachOf(state) == Reach::kNearRange) {
      return cell.row > 0 && reach[static_cast<std::size_t>(cell.row)][static_cast<std::size_t>(cell.col)];
    }
    return true;
  };
  // The new overlay of an introduction level on several cells first, drawn from those it fits.
  if (const StateIntro* intro = IntroducedHere(level)) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < board.cells.size(); ++i) {
      if (fits(board.cells[i], intro->state)) open.push_back(i);
    }
    for (int placed = 0; placed < 4 && !open.empty(); ++placed) {
      const auto pick = static_cast<std::size_t>(rng.Below(static_cast<int>(open.size())));
      board.cells[open[pick]].state = ResolveGolem(intro->state, rng);
      open.erase(open.begin() + static_cast<std::ptrdiff_t>(pick));
    }
  }
  int chance = 4 + (level - 35) / 15;
  if (chance > 14) chance = 14;
  for (auto& cell : board.cells) {
    if (cell.state != 0 || !rng.Percent(chance)) continue;
    if (!pairs.empty() && rng.Percent(25)) {
      const auto& [a, b] = pairs[static_cast<std::size_t>(rng.Below(static_cast<int>(pairs.size())))];
      if (fits(cell, a)) cell.state = ResolveGolem(a, rng) | ResolveGolem(b, rng);
      continue;
    }
    const int state = singles[static_cast<std::size_t>(rng.Below(static_cast<int>(singles.size())))];
    if (fits(cell, state)) cell.state = ResolveGolem(state, rng);
  }
}

// Free cells reached from below the board through free cells: where a shot can come to rest.
Grid OpenSpace(const Board& board) {
  const int rows = static_cast<int>(board.index.size()) + 1;  // and the empty row under the board
  Grid open(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) open[static_cast<std::size_t>(r)].assign(static_cast<std::size_t>(ColumnsOf(r)), false);
  std::queue<std::pair<int, int>> todo;
  for (int c = 0; c < ColumnsOf(rows - 1); ++c) {
    open[static_cast<std::size_t>(rows - 1)][static_cast<std::size_t>(c)] = true;
    todo.emplace(rows - 1, c);
  }
  while (!todo.empty()) {
    const auto [row, col] = todo.front();
    todo.pop();
    for (const auto& [r, c] : Neighbours(row, col)) {
      if (r < 0 || r >= rows || c < 0 || c >= ColumnsOf(r) || board.At(r, c) >= 0) continue;
      auto&& seen = open[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (seen) continue;
      seen = true;
      todo.emplace(r, c);
    }
  }
  return open;
}

bool TouchesOpenSpace(const Grid& open, const Cell& cell) {
  for (const auto& [r, c] : Neighbours(cell.row, cell.col)) {
    if (r < 0 || r >= static_cast<int>(open.size()) || c < 0 || c >= ColumnsOf(r)) continue;
    if (open[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) return true;
  }
  return false;
}

// Bird eggs (Rescue levels only), pixies and hives, on plain colour cells below row 0 whose
// colour keeps another plain bubble, so "cm" and the random cells are unchanged. Eggs first,
// on cells a shot can reach; the rest anywhere such a cell is.
void ChooseCreatures(Board& board, int level, int mode) {
  Pcg32 rng(kSeed, kCreatureStream + static_cast<std::uint64_t>(level));
  const Grid open = OpenSpace(board);
  auto plainOf = [&board](int color) {
    int count = 0;
    for (const auto& cell : board.cells) count += (cell.type == kColor && cell.color == color) ? 1 : 0;
    return count;
  };
  auto usable = [&](const Cell& cell) {
    return cell.row > 0 && cell.type == kColor && cell.state == 0 && plainOf(cell.color) >= 2;
  };
  // Turns up to count cells that pass the test into the type; false when the board ran out.
  auto place = [&](int type, int count, auto&& test) {
    for (int placed = 0; placed < count; ++placed) {
      std::vector<std::size_t> cells;
      for (std::size_t i = 0; i < board.cells.size(); ++i) {
        if (usable(board.cells[i]) && test(board.cells[i])) cells.push_back(i);
      }
      if (cells.empty()) return false;
      board.cells[cells[static_cast<std::size_t>(rng.Below(static_cast<int>(cells.size())))]].type = type;
    }
    return true;
  };
  const auto anywhere = [](const Cell&) { return true; };
  if (mode == kRescue) {
    const int eggs = 3 + level / 50;
    const int deepest = std::max(1, board.cells.back().row / 2);
    const auto apart = [&board](const Cell& cell) {
      for (const auto& [r, c] : Neighbours(cell.row, cell.col)) {
        const int at = board.At(r, c);
        if (at >= 0 && board.cells[static_cast<std::size_t>(at)].type == kBirdEgg) return false;
      }
      return true;
    };
    // The first in reach at once; the rest up in the board, where the player digs for them.
    const auto first = [&](const Cell& cell) { return TouchesOpenSpace(open, cell); };
    const auto buried = [&](const Cell& cell) { return cell.row <= deepest && apart(cell); };
    for (int placed = 0; placed < eggs; ++placed) {
      if (!place(kBirdEgg, 1, [&](const Cell& cell) { return placed == 0 ? first(cell) : buried(cell); })) {
        if (!place(kBirdEgg, 1, apart)) place(kBirdEgg, 1, anywhere);
      }
    }
  }
  // An introduction level shows its new bubble alone.
  if (IntroducesSpecial(level)) return;
  if (level == kPixieFrom) place(kPixie, kCreaturesOnIntro, anywhere);
  if (level > kPixieFrom && level != kHiveFrom) place(kPixie, 1 + level / 100, anywhere);
  if (level >= kHiveFrom) place(kHive, level == kHiveFrom ? kCreaturesOnIntro : 1, anywhere);
}

// The level's shots: a third of the bubbles and a spare that covers what a plain match
// count misses (the rule is in the header).
int StepCount(const Board& board, int level, int difficulty) {
  const int bubbles = static_cast<int>(board.cells.size());
  int spare = 12 - level / 20;
  if (spare < kMinSpare) spare = kMinSpare;
  spare += bubbles / 20;
  for (const auto& cell : board.cells) {
    if ((cell.state & kVine) != 0) spare += 1;
    if ((cell.state & kDualVine) != 0) spare += 2;
    if ((cell.state & kBat) != 0) spare += 1;
  }
  if (difficulty == kHard) spare -= 2;
  if (difficulty == kNightmare) spare -= 3;
  if (level < 3) spare += 4;
  return (bubbles + 2) / 3 + spare;
}

// The boss of a Boss level (the rules are in the header).
struct Boss {
  int look = 1;
  int hurtType = 0;
  int hitPoint = 0;
  int steps = 0;
  std::vector<std::vector<std::pair<int, int>>> tracks;  // [row, column] points
};

constexpr int kBossRow = 2;
constexpr int kBossCol = 5;
constexpr int kTrackEntryRow = 0;
constexpr int kTrackEntryCol = 0;

// Twice a cell's distance from the left edge: columns are a cell apart, odd rows half a cell
// to the right.
int HalfSteps(int row, int col) { return 2 * col + (row % 2); }

// The right-hand twin of a cell.
std::pair<int, int> Mirror(int row, int col) { return {row, ColumnsOf(row) - 1 - col}; }

bool Touches(int row, int col, int otherRow, int otherCol) {
  for (const auto& [r, c] : Neighbours(row, col)) {
    if (r == otherRow && c == otherCol) return true;
  }
  return false;
}

// A chain of `points` neighbouring cells from the top-left corner, on the left side of the
// board down to maxRow, never touching itself but at consecutive points: a depth-first walk
// that mostly heads down, backing out of dead ends.
bool WalkTrack(std::vector<std::pair<int, int>>& track, int points, int maxRow, Pcg32& rng) {
  if (static_cast<int>(track.size()) == points) return true;
  const auto [row, col] = track.back();
  std::vector<std::pair<int, int>> next;
  for (const auto& [r, c] : Neighbours(row, col)) {
    if (r < 0 || r > maxRow || c < 0 || c >= ColumnsOf(r) || HalfSteps(r, c) > 7) continue;
    bool clear = true;
    for (std::size_t i = 0; i + 1 < track.size() && clear; ++i) {
      const auto& [pr, pc] = track[i];
      clear = !(pr == r && pc == c) && !Touches(pr, pc, r, c);
    }
    if (clear) next.emplace_back(r, c);
  }
  // Shuffled, then downward steps first on three walks in four.
  for (std::size_t i = next.size(); i > 1; --i) {
    std::swap(next[i - 1], next[static_cast<std::size_t>(rng.Below(static_cast<int>(i)))]);
  }
  if (rng.Percent(75)) {
    std::stable_sort(next.begin(), next.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  }
  for (const auto& cell : next) {
    track.push_back(cell);
    if (WalkTrack(track, points, maxRow, rng)) return true;
    track.pop_back();
  }
  return false;
}

Boss MakeBoss(int level) {
  Pcg32 rng(kSeed, kBossStream + static_cast<std::uint64_t>(level));
  const int k = level / 20;
  Boss boss;
  boss.look = k % 3 + 1;
  boss.hurtType = (k % 3 == 2) ? 1 : 0;
  boss.hitPoint = 12 + 3 * k;
  boss.steps = 2 * boss.hitPoint + 6;
  std::vector<std::pair<int, int>> left{{kTrackEntryRow, kTrackEntryCol}};
  if (!WalkTrack(left, 9 + k / 2, 6 + k / 3, rng)) {
    std::cerr << "level-gen: no track fits boss level " << level << "\n";
    std::exit(1);
  }
  std::vector<std::pair<int, int>> right;
  for (const auto& [r, c] : left) right.push_back(Mirror(r, c));
  boss.tracks = {left, right};
  return boss;
}

nlohmann::ordered_json BossFile(int level, const Boss& boss) {
  const int colors = ColorCount(level);
  nlohmann::ordered_json out;
  out["index"] = boss.look;
  out["hit_point"] = boss.hitPoint;
  out["hurt_type"] = boss.hurtType;
  out["position"] = {kBossRow, kBossCol};
  nlohmann::ordered_json tracks = nlohmann::ordered_json::array();
  for (const auto& track : boss.tracks) {
    nlohmann::ordered_json points = nlohmann::ordered_json::array();
    for (const auto& [r, c] : track) points.push_back({r, c});
    tracks.push_back(std::move(points));
  }
  out["tracks"] = std::move(tracks);
  std::vector<int> numbers;
  for (int n = 1; n <= colors; ++n) numbers.push_back(n);
  out["bubble_color"] = numbers;
  if (boss.hurtType == 1) {
    out["bubble_type"] = {kColor, kPixie};
    out["type_weight"] = {3, 1};
  } else {
    out["bubble_type"] = {kColor};
    out["type_weight"] = {1};
  }
  out["bubble_state"] = 0;
  std::vector<int> attacks;
  int attachStates = 0;
  if (level >= 30) attacks.push_back(kStone);
  if (level >= 50) {
    attacks.push_back(1);
    attachStates |= kCobweb;
  }
  if (level >= 160) attachStates |= kFreeze;
  if (!attacks.empty()) {
    out["attach_type"] = attacks;
    out["attach_state"] = Reverse16(attachStates);
  }
  return out;
}

nlohmann::ordered_json BossLevel(int level, const Boss& boss) {
  nlohmann::ordered_json out;
  out["i"] = level;
  out["m"] = kBoss;
  out["d"] = kHard;
  out["sc"] = boss.steps;
  out["ts"] = boss.hitPoint * 10;
  out["cm"] = (1 << ColorCount(level)) - 1;
  out["si"] = nlohmann::ordered_json::array();
  return out;
}

nlohmann::ordered_json MakeLevel(int level) {
  Pcg32 rng(kSeed, static_cast<std::uint64_t>(level));
  const int intended = IntendedMode(level);
  const int mode = kModeBuilt[intended] ? intended : kClassic;
  if (mode == kBoss) return BossLevel(level, MakeBoss(level));
  const int difficulty = (intended == kBoss) ? kHard : DifficultyOf(level);
  const int colors = ColorCount(level);
  const int rows = RowCount(level, difficulty, mode);

  Grid grid = Shape(rows, mode == kSoar, rng);
  if (mode == kSoar) CarveChannel(grid, rng);
  PruneFloating(grid);
  Board board = Paint(grid, colors, level, rng);
  ChooseTypes(board, level, colors, rng);
  ChooseSpecials(board, level, rng);
  ChooseStates(board, level, rng);
  ChooseCreatures(board, level, mode);

  int colorMask = 0;
  for (const auto& cell : board.cells) {
    if (cell.type == kColor || cell.type == kBicolor) colorMask |= cell.color;
  }
  const int bubbles = static_cast<int>(board.cells.size());
  const int steps = StepCount(board, level, difficulty);

  nlohmann::ordered_json out;
  out["i"] = level;
  out["m"] = mode;
  out["d"] = difficulty;
  out["sc"] = steps;
  out["ts"] = bubbles * 10;
  if (level < 3) {
    std::vector<int> guide;
    const int lowest = board.cells.back().row;
    for (const auto& cell : board.cells) {
      if (cell.row != lowest || cell.type != kColor || guide.size() >= 3) continue;
      int number = 1;
      while (Bit(number - 1) != cell.color) ++number;
      guide.push_back(number);
    }
    out["gs"] = guide;
  }
  out["cm"] = colorMask;
  nlohmann::ordered_json cells = nlohmann::ordered_json::array();
  for (const auto& cell : board.cells) {
    // Random and clone cells get their colour in play; special bubbles and hives have none.
    const bool colorless = !CarriesColor(cell.type);
    nlohmann::ordered_json entry;
    entry["x"] = cell.col;
    entry["y"] = cell.row;
    entry["t"] = cell.type;
    entry["c"] = colorless ? 0 : cell.color;
    entry["s"] = Reverse16(cell.state);
    cells.push_back(std::move(entry));
  }
  out["si"] = std::move(cells);
  return out;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: level-gen OUTDIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  std::filesystem::create_directories(dir / "Boss", error);
  const auto write = [](const std::filesystem::path& file, const nlohmann::ordered_json& json) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << json.dump() << '\n';
    if (!stream) std::cerr << "level-gen: cannot write " << file.string() << "\n";
    return static_cast<bool>(stream);
  };
  for (int level = 0; level < kLevelCount; ++level) {
    const std::string name = "level" + std::to_string(level + 1) + ".json";
    if (!write(dir / name, MakeLevel(level))) return 1;
    if (IntendedMode(level) == kBoss && kModeBuilt[kBoss] && !write(dir / "Boss" / name, BossFile(level, MakeBoss(level)))) {
      return 1;
    }
  }
  return 0;
}
