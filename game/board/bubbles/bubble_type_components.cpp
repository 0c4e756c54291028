/*
 * Holds the process-wide table from pool key to the function that gives a bubble copy its type.
 * Types are entered with Set, and Find falls back to the colour entry for keys that are not
 * special.
 */
#include "game/board/bubbles/bubble_type_components.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <utility>

#include "engine/core/static_reset.hpp"
#include "game/data/constants/bubble_constants.hpp"

namespace Test_Version {
namespace {

using AdderTable = std::map<std::string, BubbleTypeComponents::Adder, std::less<>>;

AdderTable& Table() { return engine::ProcessStatic<BubbleTypeComponents, AdderTable>(); }

// A key listed here without an entry makes Find return nullptr instead of quietly yielding a
// colour bubble.
constexpr std::array<std::string_view, 14> kSpecialKeys{
    _BubbleConstants::TYPE_CROSS,   _BubbleConstants::TYPE_HIVE,     _BubbleConstants::TYPE_ARROW,
    _BubbleConstants::TYPE_COLORATION, _BubbleConstants::TYPE_BIRD_EGG, _BubbleConstants::TYPE_PIXIE,
    _BubbleConstants::TYPE_THUNDER, _BubbleConstants::TYPE_DIAMOND,  _BubbleConstants::TYPE_ECLIPSE,
    _BubbleConstants::TYPE_STONE,   _BubbleConstants::TYPE_BOMB,     _BubbleConstants::TYPE_COPTER,
    _BubbleConstants::TYPE_PUMPKIN, _BubbleConstants::TYPE_ADD_STEP,
};

} // namespace

// An empty function removes the entry, so Find does not hand out an adder that cannot be called.
void BubbleTypeComponents::Set(const std::string& poolKey, Adder adder) {
  if (adder) {
    Table()[poolKey] = std::move(adder);
  } else {
    Table().erase(poolKey);
  }
}

// The pointer leads into the table: adding other keys leaves it valid, but removing its entry or
// calling Clear does not.
const BubbleTypeComponents::Adder* BubbleTypeComponents::Find(const std::string& poolKey) {
  AdderTable& table = Table();
  auto found = table.find(poolKey);
  if (found == table.end() && !IsSpecialKey(poolKey)) found = table.find(_BubbleConstants::TYPE_COLOR);
  return found == table.end() ? nullptr : &found->second;
}

bool BubbleTypeComponents::IsSpecialKey(const std::string& poolKey) {
  return std::find(kSpecialKeys.begin(), kSpecialKeys.end(), poolKey) != kSpecialKeys.end();
}

void BubbleTypeComponents::Clear() { Table().clear(); }

} // namespace Test_Version
