/*
 * Turns the JSON text of a level or a boss into a checked record, or into nothing after one logged
 * error. Both readers run the same way: Checker::Parse yields the document, scalar keys are copied
 * over the record's defaults, then ranges and arrays are checked in a fixed order. The first fault
 * returns nullopt, so a half-filled record never leaves. Checker does the logging and the type
 * tests, while the static predicates decide what counts as a board cell, a bubble type or a state
 * mask.
 */
#include "game/data/levels/level_file_reader.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/util/log.hpp"
#include "game/data/bits/bit_order.hpp"
#include "game/data/constants/bubble_constants.hpp"
#include "game/data/constants/game_enums.hpp"

namespace Test_Version {

namespace {

using Json = nlohmann::json;

constexpr int kAllColors = static_cast<int>(BubbleColor::All);
constexpr int kColorNumbers = 5;

// Walks one file; the first fault found is reported and ends the walk.
class Checker {
 public:
  explicit Checker(const std::string& fileName) : fileName_(fileName) {}

  // Returns false on every path, so a check can log and give up in one return; the readers ignore
  // the result and return nullopt themselves.
  bool Fail(const std::string& key, const std::string& problem) {
    engine::Log::Error(fileName_ + ": key \"" + key + "\": " + problem + "; level not loaded");
    return false;
  }

  bool Parse(std::string_view text, Json& out) {
    // The false switches exceptions off: bad text comes back as a discarded value, which must be
    // tested before anything else is asked of it.
    out = Json::parse(text, nullptr, false);
    if (out.is_discarded()) {
      engine::Log::Error(fileName_ + ": not valid JSON; level not loaded");
      return false;
    }
    if (!out.is_object()) {
      engine::Log::Error(fileName_ + ": not a JSON object; level not loaded");
      return false;
    }
    return true;
  }

  // Takes whole numbers only, so 3.0 is refused, and leaves out untouched on failure.
  bool Int(const Json& value, const std::string& key, int& out) {
    if (!value.is_number_integer()) return Fail(key, "expected an integer");
    constexpr long long kMin = std::numeric_limits<int>::min();
    constexpr long long kMax = std::numeric_limits<int>::max();
    // The library holds non-negative numbers as unsigned, so those are compared unsigned:
    // 18446744073709551615 read as long long would become -1 and slip through the range test.
    const bool fits = value.is_number_unsigned()
                          ? value.get<unsigned long long>() <= static_cast<unsigned long long>(kMax)
                          : value.get<long long>() >= kMin && value.get<long long>() <= kMax;
    if (!fits) return Fail(key, "integer out of range");
    out = static_cast<int>(value.get<long long>());
    return true;
  }

  // An optional integer member: absent leaves out as it is.
  bool OptionalInt(const Json& object, const char* key, int& out, const std::string& prefix = {}) {
    // Absent means the key is not there; a key holding null is found, goes to Int and fails.
    const auto it = object.find(key);
    if (it == object.end()) return true;
    return Int(*it, prefix + key, out);
  }

  bool IntArray(const Json& value, const std::string& key, std::vector<int>& out) {
    if (!value.is_array()) return Fail(key, "expected an array of integers");
    out.clear();
    for (std::size_t i = 0; i < value.size(); ++i) {
      int n = 0;
      if (!Int(value[i], key + "[" + std::to_string(i) + "]", n)) return false;
      out.push_back(n);
    }
    return true;
  }

  bool Weights(const Json& value, const std::string& key, std::vector<double>& out) {
    if (!value.is_array()) return Fail(key, "expected an array of numbers");
    out.clear();
    for (std::size_t i = 0; i < value.size(); ++i) {
      const std::string itemKey = key + "[" + std::to_string(i) + "]";
      if (!value[i].is_number()) return Fail(itemKey, "expected a number");
      const double w = value[i].get<double>();
      // Written as a negated comparison so that NaN, for which w >= 0.0 is false, is refused too;
      // the second test catches infinity.
      if (!(w >= 0.0) || w > std::numeric_limits<double>::max()) {
        return Fail(itemKey, "a weight must be finite and not negative");
      }
      out.push_back(w);
    }
    return true;
  }

  // The pointer leads into object and is good only while that document lives unchanged. When null
  // comes back the fault is already logged, so callers just return.
  const Json* Required(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) {
      Fail(key, "missing");
      return nullptr;
    }
    return &*it;
  }

  bool Cell(int row, int col, const std::string& key) {
    if (LevelFileReader::IsOnBoard(row, col)) return true;
    return Fail(key, "cell (row " + std::to_string(row) + ", column " + std::to_string(col) + ") is off the board");
  }

  bool StateMask(int fileMask, const std::string& key) {
    if (LevelFileReader::IsKnownFileStateMask(fileMask)) return true;
    return Fail(key, "unknown state bits in " + std::to_string(fileMask));
  }

 private:
  const std::string& fileName_;
};

// Fills cell over its defaults and then checks the result, so the default for an absent member
// passes through the same tests as a given value.
bool ReadCell(Checker& check, const Json& value, const std::string& key, BubbleInfo& cell) {
  if (!value.is_object()) return check.Fail(key, "expected an object");
  const std::string prefix = key + ".";
  if (!check.OptionalInt(value, "x", cell.x, prefix) || !check.OptionalInt(value, "y", cell.y, prefix) ||
      !check.OptionalInt(value, "t", cell.type, prefix) || !check.OptionalInt(value, "c", cell.color, prefix) ||
      !check.OptionalInt(value, "s", cell.state, prefix)) {
    return false;
  }
  // y is the row and x the column, hence the swapped order.
  if (!check.Cell(cell.y, cell.x, key)) return false;
  if (!LevelFileReader::IsKnownBubbleType(cell.type)) {
    return check.Fail(prefix + "t", "unknown bubble type " + std::to_string(cell.type));
  }
  // At most two colour bits may be set: 7 has three and fails, while 0 passes as no colour.
  if (cell.color < 0 || (cell.color & ~kAllColors) != 0 || std::popcount(static_cast<unsigned>(cell.color)) > 2) {
    return check.Fail(prefix + "c", "colour " + std::to_string(cell.color) + " is not one colour or a pair");
  }
  return check.StateMask(cell.state, prefix + "s");
}

} // namespace

// Even rows hold 11 cells and odd rows 10, so column 10 is on the board in row 2 but not in row 3.
// The row limit also keeps row << 16 within a positive int, 0x7FFF0000 at most.
bool LevelFileReader::IsOnBoard(int row, int col) {
  if (row < 0 || row > 0x7FFF) return false;
  return col >= 0 && col <= (row % 2 == 0 ? 10 : 9);
}

bool LevelFileReader::IsKnownBubbleType(int type) {
  // The game lists a type when the name table has a name for it.
  const auto& names = _BubbleConstants::BubbleTypes;
  return type >= 0 && static_cast<std::size_t>(type) < names.size() && names[static_cast<std::size_t>(type)] != nullptr;
}

// Only the test works on the reversed mask: the caller's value, and so the record, stays in the
// file's bit order. The range test comes first because the reversal covers 16 bits.
bool LevelFileReader::IsKnownFileStateMask(int fileMask) {
  if (fileMask < 0 || fileMask > 0xFFFF) return false;
  return (bit_order::Reverse16(fileMask) & ~kKnownStateBits) == 0;
}

std::optional<LevelConf> LevelFileReader::ReadLevelConf(std::string_view text, const std::string& fileName) {
  Checker check(fileName);
  Json json;
  if (!check.Parse(text, json)) return std::nullopt;
  LevelConf conf;
  if (!check.OptionalInt(json, "i", conf.id) || !check.OptionalInt(json, "m", conf.mode) ||
      !check.OptionalInt(json, "d", conf.difficult) || !check.OptionalInt(json, "sc", conf.stepCnt) ||
      !check.OptionalInt(json, "ts", conf.targetScore) || !check.OptionalInt(json, "cm", conf.colorMask)) {
    return std::nullopt;
  }
  if (conf.mode < static_cast<int>(GameMode::Classic) || conf.mode > static_cast<int>(GameMode::Boss)) {
    check.Fail("m", "unknown game mode " + std::to_string(conf.mode));
    return std::nullopt;
  }
  if (conf.difficult < static_cast<int>(GameLevel::Normal) ||
      conf.difficult > static_cast<int>(GameLevel::Nightmare)) {
    check.Fail("d", "unknown difficulty " + std::to_string(conf.difficult));
    return std::nullopt;
  }
  if (conf.colorMask < 0 || (conf.colorMask & ~kAllColors) != 0) {
    check.Fail("cm", "colour mask " + std::to_string(conf.colorMask) + " has bits outside the five colours");
    return std::nullopt;
  }
  // emplace marks the steps as given even for an empty array, which keeps an empty "gs" apart from
  // no "gs" at all.
  if (const auto it = json.find("gs"); it != json.end()) {
    if (!check.IntArray(*it, "gs", conf.guideSteps.emplace())) return std::nullopt;
  }
  const Json* cells = check.Required(json, "si");
  if (cells == nullptr) return std::nullopt;
  if (!cells->is_array()) {
    check.Fail("si", "expected an array of cells");
    return std::nullopt;
  }
  // The limit is 50 * 11 + 50 * 10 = 1050 cells; a longer list must repeat a cell or leave the
  // board, so it is refused before memory is reserved for it.
  if (cells->size() > static_cast<std::size_t>(kMaxLevelCells)) {
    check.Fail("si", std::to_string(cells->size()) + " cells, more than the " + std::to_string(kMaxLevelCells) +
                         " of a board of " + std::to_string(kMaxLevelRows) + " rows");
    return std::nullopt;
  }
  conf.stageInfo.reserve(cells->size());
  // Where each cell was first given: a second bubble in a cell would never leave the board.
  std::unordered_map<int, std::size_t> given;
  for (std::size_t i = 0; i < cells->size(); ++i) {
    const std::string key = "si[" + std::to_string(i) + "]";
    BubbleInfo cell;
    if (!ReadCell(check, (*cells)[i], key, cell)) return std::nullopt;
    const auto where = [&cell] {
      return "cell (row " + std::to_string(cell.y) + ", column " + std::to_string(cell.x) + ")";
    };
    // IsOnBoard lets rows run to 32767; this is the tighter limit for levels.
    if (cell.y >= kMaxLevelRows) {
      check.Fail(key, where() + " is past row " + std::to_string(kMaxLevelRows - 1) + ", the last a level may use");
      return std::nullopt;
    }
    // Column in the low 16 bits, row above them: row 2, column 3 gives 3 | 131072 = 131075, unique
    // per cell. emplace keeps the older entry on a clash, so first->second is the index of the
    // earlier cell.
    const auto [first, fresh] = given.emplace(cell.x | cell.y << 16, i);
    if (!fresh) {
      check.Fail(key, where() + " is given twice (also si[" + std::to_string(first->second) + "])");
      return std::nullopt;
    }
    conf.stageInfo.push_back(cell);
  }
  // stepCnt alone cannot tell a missing key from a given value equal to the default, so the key
  // itself is looked up to choose the message.
  if (!json.contains("sc")) {
    check.Fail("sc", "missing; a level needs at least one step");
    return std::nullopt;
  }
  if (conf.stepCnt < 1) {
    check.Fail("sc", "a level needs at least one step, not " + std::to_string(conf.stepCnt));
    return std::nullopt;
  }
  return conf;
}

// Later arrays depend on earlier values: weights are measured against the types and states already
// read, so those steps cannot be moved up.
std::optional<JsonBossData> LevelFileReader::ReadJsonBossData(std::string_view text, const std::string& fileName) {
  Checker check(fileName);
  Json json;
  if (!check.Parse(text, json)) return std::nullopt;
  JsonBossData boss;
  if (!check.OptionalInt(json, "index", boss.bossIdx) || !check.OptionalInt(json, "hit_point", boss.hitPoint) ||
      !check.OptionalInt(json, "hurt_type", boss.hurtType) ||
      !check.OptionalInt(json, "bubble_state", boss.bubbleStates) ||
      !check.OptionalInt(json, "attach_state", boss.attachStates)) {
    return std::nullopt;
  }
  if (json.contains("index") && boss.bossIdx < 1) {
    check.Fail("index", "a boss index starts at 1");
    return std::nullopt;
  }
  if (boss.hurtType != static_cast<int>(BossHurtType::MatchBubble) &&
      boss.hurtType != static_cast<int>(BossHurtType::PixieAttack)) {
    check.Fail("hurt_type", "unknown hurt type " + std::to_string(boss.hurtType));
    return std::nullopt;
  }
  if (!check.StateMask(boss.bubbleStates, "bubble_state") || !check.StateMask(boss.attachStates, "attach_state")) {
    return std::nullopt;
  }

  const Json* position = check.Required(json, "position");
  if (position == nullptr || !check.IntArray(*position, "position", boss.point)) return std::nullopt;
  // Further items are tolerated here and stay in the record, though only the first two are checked
  // against the board; a track point must have exactly two.
  if (boss.point.size() < 2) {
    check.Fail("position", "needs a row and a column");
    return std::nullopt;
  }
  if (!check.Cell(boss.point[0], boss.point[1], "position")) return std::nullopt;

  const Json* tracks = check.Required(json, "tracks");
  if (tracks == nullptr) return std::nullopt;
  if (!tracks->is_array()) {
    check.Fail("tracks", "expected an array of tracks");
    return std::nullopt;
  }
  for (std::size_t t = 0; t < tracks->size(); ++t) {
    const std::string trackKey = "tracks[" + std::to_string(t) + "]";
    const Json& track = (*tracks)[t];
    if (!track.is_array()) {
      check.Fail(trackKey, "expected an array of [row, column] points");
      return std::nullopt;
    }
    if (track.size() < 2) {
      check.Fail(trackKey, "a track needs at least two points");
      return std::nullopt;
    }
    auto& points = boss.trackPoints.emplace_back();
    for (std::size_t j = 0; j < track.size(); ++j) {
      const std::string pointKey = trackKey + "[" + std::to_string(j) + "]";
      auto& point = points.emplace_back();
      if (!check.IntArray(track[j], pointKey, point)) return std::nullopt;
      if (point.size() != 2) {
        check.Fail(pointKey, "a point is exactly [row, column]");
        return std::nullopt;
      }
      if (!check.Cell(point[0], point[1], pointKey)) return std::nullopt;
    }
  }

  const Json* colors = check.Required(json, "bubble_color");
  if (colors == nullptr || !check.IntArray(*colors, "bubble_color", boss.bubbleColors)) return std::nullopt;
  if (boss.bubbleColors.empty()) {
    check.Fail("bubble_color", "names no colour");
    return std::nullopt;
  }
  // Colours are numbers here, not the bits a level cell uses, and may repeat, unlike the types
  // below.
  for (std::size_t i = 0; i < boss.bubbleColors.size(); ++i) {
    const int n = boss.bubbleColors[i];
    if (n < 1 || n > kColorNumbers) {
      check.Fail("bubble_color[" + std::to_string(i) + "]", "colour number " + std::to_string(n) + " is not 1..5");
      return std::nullopt;
    }
  }

  // An empty type list gets past this step but not the next: it allows no weights, and a weight
  // list without a positive entry is refused.
  const Json* types = check.Required(json, "bubble_type");
  if (types == nullptr || !check.IntArray(*types, "bubble_type", boss.bubbleTypes)) return std::nullopt;
  std::set<int> seen;
  for (std::size_t i = 0; i < boss.bubbleTypes.size(); ++i) {
    const int type = boss.bubbleTypes[i];
    const std::string key = "bubble_type[" + std::to_string(i) + "]";
    if (!IsKnownBubbleType(type)) {
      check.Fail(key, "unknown bubble type " + std::to_string(type));
      return std::nullopt;
    }
    if (!seen.insert(type).second) {
      check.Fail(key, "bubble type " + std::to_string(type) + " is listed twice");
      return std::nullopt;
    }
  }

  const Json* weights = check.Required(json, "type_weight");
  if (weights == nullptr || !check.Weights(*weights, "type_weight", boss.typesWeight)) return std::nullopt;
  // Fewer weights than types is allowed: three types with two weights pass.
  if (boss.typesWeight.size() > boss.bubbleTypes.size()) {
    check.Fail("type_weight", "more weights than bubble types");
    return std::nullopt;
  }
  // none_of is true for an empty range, so this refuses an empty list as well as one of zeros.
  if (std::none_of(boss.typesWeight.begin(), boss.typesWeight.end(), [](double w) { return w > 0.0; })) {
    check.Fail("type_weight", "no weight above 0");
    return std::nullopt;
  }

  if (const auto it = json.find("state_weight"); it != json.end()) {
    if (!check.Weights(*it, "state_weight", boss.statesWeight.emplace())) return std::nullopt;
    const auto& w = *boss.statesWeight;
    // Reversing bits does not change how many are set, so the file's mask can be counted directly:
    // a "bubble_state" of 5 has two bits and allows up to two weights.
    if (static_cast<int>(w.size()) > std::popcount(static_cast<unsigned>(boss.bubbleStates))) {
      check.Fail("state_weight", "more weights than states in \"bubble_state\"");
      return std::nullopt;
    }
    // Unlike "type_weight", an empty list is accepted here.
    if (!w.empty() && std::none_of(w.begin(), w.end(), [](double x) { return x > 0.0; })) {
      check.Fail("state_weight", "no weight above 0");
      return std::nullopt;
    }
  }

  if (const auto it = json.find("attach_type"); it != json.end()) {
    if (!check.IntArray(*it, "attach_type", boss.attachTypes.emplace())) return std::nullopt;
    for (std::size_t i = 0; i < boss.attachTypes->size(); ++i) {
      const int type = (*boss.attachTypes)[i];
      if (!IsKnownBubbleType(type)) {
        check.Fail("attach_type[" + std::to_string(i) + "]", "unknown bubble type " + std::to_string(type));
        return std::nullopt;
      }
    }
  } else if (boss.attachStates != 0) {
    // States to attach need a type list; the reverse, types with an "attach_state" of 0, is
    // accepted.
    check.Fail("attach_state", "given without \"attach_type\"");
    return std::nullopt;
  }
  return boss;
}

} // namespace Test_Version
