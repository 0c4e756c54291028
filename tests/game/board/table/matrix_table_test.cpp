/*
 * Checks the sparse table that maps a row and column to a bubble under one integer key, with the
 * row in the upper 16 bits and the column in the lower 16. Values go in through Set, which moves,
 * overwrites, empties or refuses depending on the cell and the value, and come back through
 * lookups, live views and a log dump. The table does not own what it stores: clearing a cell
 * leaves the object alive, and an object destroyed elsewhere reads as null.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/object.hpp"
#include "engine/util/log.hpp"
#include "game/board/table/matrix_table.hpp"
#include "tests/support/engine_test.hpp"

namespace Test_Version {
namespace {

using engine::Log::Level;
using ::testing::UnorderedElementsAre;

class Piece final : public engine::Component {};

class MatrixTableTest : public engine::testing::EngineTest {
 protected:
  Piece* Make(const std::string& name) { return engine::GameObject::Create(name)->AddComponent<Piece>(); }

  MatrixTable<Piece> table;
};

TEST_F(MatrixTableTest, StoringIntoAnEmptyCellMovesTheValueThere) {
  Piece* b = Make("b");
  table.Set(5, 2, b);
  // The target is empty, so the table looks for the value elsewhere and clears its old cell, which
  // keeps the count at 1.
  table.Set(3, 4, b);
  EXPECT_EQ(table.Get(3, 4), b);
  EXPECT_FALSE(table.Exist(5, 2));
  EXPECT_EQ(table.Count(), 1);

  // Storing it again where it is changes nothing and says nothing.
  engine::Log::Capture log;
  table.Set(3, 4, b);
  EXPECT_EQ(table.Count(), 1);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(MatrixTableTest, StoringIntoAnOccupiedCellOverwritesAndWarns) {
  Piece* a = Make("alpha");
  Piece* b = Make("beta");
  table.Set(3, 4, a);
  table.Set(5, 2, b);

  engine::Log::Capture log;
  // The target is taken, so b replaces a without its old cell being cleared, and b then sits in
  // two cells. Callers who want a single entry must empty the target first.
  table.Set(3, 4, b);
  EXPECT_EQ(table.Get(3, 4), b);
  EXPECT_EQ(table.Get(5, 2), b);  // not searched for elsewhere
  EXPECT_THAT(std::vector<Piece*>(table.GetValues().begin(), table.GetValues().end()), UnorderedElementsAre(b, b));
  ASSERT_EQ(log.Count(Level::Warning), 1);
  const std::string& line = log.lines().front().text;
  EXPECT_NE(line.find("(3, 4)"), std::string::npos) << line;
  EXPECT_NE(line.find("alpha"), std::string::npos) << line;
  EXPECT_NE(line.find("beta"), std::string::npos) << line;
}

TEST_F(MatrixTableTest, NullEmptiesACellAndNeverRecyclesWhatItHeld) {
  Piece* a = Make("a");
  table.Set(0, 0, nullptr);
  EXPECT_EQ(table.Count(), 0);

  table.Set(2, 3, a);
  table.Set(2, 3, nullptr);
  EXPECT_FALSE(table.Exist(2, 3));
  table.Set(2, 3, a);
  table.Clear();
  EXPECT_EQ(table.Count(), 0);
  // Lets a frame pass, so that a destruction put off until then would show in the check below.
  RunFrames(1);
  EXPECT_TRUE(engine::Ref<Piece>(a).IsAlive());
}

TEST_F(MatrixTableTest, CellsWithoutARoundTripKeyAreRefused) {
  Piece* a = Make("a");
  engine::Log::Capture log;
  engine::Log::SetStderrEnabled(false);
  table.Set(-1, -1, a);
  // Column 70000 needs more than 16 bits: it would spill into the row and read back as (1, 4464).
  table.Set(0, 70000, a);
  table.Set(-3, 2, a);
  table.Set(40000, 0, a);  // its key would wrap below row 0
  engine::Log::SetStderrEnabled(true);
  EXPECT_EQ(log.Count(Level::Warning, "off the board"), 4);
  EXPECT_EQ(table.Count(), 0);
  // With all bits set, -1 is the key that (-1, -1) would have, so this shows nothing was stored
  // under it.
  EXPECT_FALSE(table.Exist(-1));
  EXPECT_EQ(table.Get(-1, -1), nullptr);
}

TEST_F(MatrixTableTest, LookupsAndLiveViews) {
  Piece* a = Make("a");
  Piece* b = Make("b");
  // Both views are taken while the table is empty, so whatever they list later must come from the
  // live table.
  const auto keys = table.GetKeys();
  const auto values = table.GetValues();
  table.Set(3, 4, a);
  table.Set(0, 7, b);

  Piece* found = nullptr;
  EXPECT_TRUE(table.TryGetValue(3, 4, found));
  EXPECT_EQ(found, a);
  // A miss also overwrites the output with null, so the earlier hit does not linger in it.
  EXPECT_FALSE(table.TryGetValue(4, 3, found));
  EXPECT_EQ(found, nullptr);
  EXPECT_TRUE(table.Exist(table.getUniqueKey(0, 7)));
  // Row and column are not interchangeable: (0, 7) has key 7, while (7, 0) has key 0x70000.
  EXPECT_FALSE(table.Exist(table.getUniqueKey(7, 0)));

  // Views taken before the stores see them.
  EXPECT_THAT(std::vector<int>(keys.begin(), keys.end()), UnorderedElementsAre(0x30004, 7));
  EXPECT_THAT(std::vector<Piece*>(values.begin(), values.end()), UnorderedElementsAre(a, b));

  int row = 0;
  int col = 0;
  MatrixTable<Piece>::decodeRowCol(0x30004, row, col);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 4);

  // A value destroyed while stored reads as empty instead of dangling.
  engine::Object::Destroy(a->gameObject());
  EXPECT_EQ(table.Get(3, 4), nullptr);
}

TEST_F(MatrixTableTest, TopRowIsTheLargestOccupiedRow) {
  engine::Log::Capture log;
  // An empty table also answers 0, the same as one with bubbles in row 0 only, so the result
  // cannot tell the two apart.
  EXPECT_EQ(table.getTopRow(), 0);
  EXPECT_TRUE(log.lines().empty());

  table.Set(0, 10, Make("a"));
  EXPECT_EQ(table.getTopRow(), 0);
  table.Set(7, 0, Make("b"));
  table.Set(12, 3, Make("c"));
  table.Set(12, 0, Make("d"));
  // Drops the lines from the earlier call, so exactly one is expected from the next.
  log.Clear();
  EXPECT_EQ(table.getTopRow(), 12);
  EXPECT_EQ(log.Count(Level::Info, "max Row: 12"), 1);
}

TEST_F(MatrixTableTest, DisplayWritesEveryEntryInOneLine) {
  table.Set(3, 4, Make("a"));
  table.Set(0, 7, Make("b"));
  engine::Log::Capture log;
  table.displayMatrix();
  // Both entries share one log line with line breaks inside its text. They are searched for
  // separately, so their order is left open.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].text.find("3, 4 name: Value\n"), std::string::npos);
  EXPECT_NE(log.lines()[0].text.find("0, 7 name: Value\n"), std::string::npos);
}

} // namespace
} // namespace Test_Version
