/*
 * Checks a key and value list that is turned into a map on demand. The list stays freely editable,
 * while the map is built by the first successful getTable call and then kept, so edits count only
 * if made before it. A failed build leaves nothing behind and can be tried again.
 */
#include "framework/containers/serialize_table.hpp"

#include <map>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "framework/containers/key_and_value.hpp"

namespace {

// Shaped like the game's concrete pair classes.
class NameAndScore : public VelmoUtils::KeyAndValue<std::string, int> {
 public:
  using KeyAndValue::KeyAndValue;
};

using ScoreTable = VelmoUtils::SerializeTable<std::string, int, NameAndScore>;

TEST(KeyAndValueTest, CopiesAnEnumeratedDictionaryEntry) {
  const std::map<std::string, int> source{{"gold", 3}};
  // A map entry is a std::pair with a const key, so the pair class must copy from that form.
  const NameAndScore pair(*source.begin());
  EXPECT_EQ(pair.Key, "gold");
  EXPECT_EQ(pair.Value, 3);
  const NameAndScore empty;
  EXPECT_EQ(empty.Key, "");
  EXPECT_EQ(empty.Value, 0);
}

TEST(SerializeTableTest, TableIsBuiltOnFirstUseAndKeptAfterwards) {
  ScoreTable table;
  table.list = {{"a", 1}, {"b", 2}};
  EXPECT_EQ(table.getTable(), (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
  table.list.push_back({"c", 3});
  // Writes through the returned reference into the list itself, yet the built map keeps 1 for "a".
  table.getList()[0].Value = 10;
  EXPECT_EQ(table.getTable(), (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
  EXPECT_EQ(&table.getList(), &table.list);
}

// Having been built is remembered apart from the contents, so an empty map is not mistaken for an
// unbuilt one.
TEST(SerializeTableTest, AnEmptyBuiltTableIsNotRebuilt) {
  ScoreTable table;
  EXPECT_TRUE(table.getTable().empty());
  table.list = {{"late", 1}};
  EXPECT_TRUE(table.getTable().empty());
}

// Trying twice shows that the failure is not cached as a finished table. Removing the last entry,
// the second "a", lets the third call succeed.
TEST(SerializeTableTest, DuplicateKeyFailsEveryCallUntilTheListIsFixed) {
  ScoreTable table;
  table.list = {{"a", 1}, {"b", 2}, {"a", 3}};
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      table.getTable();
      ADD_FAILURE() << "a duplicate key was accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), "An item with the same key has already been added");
    }
  }
  // Nothing was stored by the failed builds, so a fixed list is still read.
  table.list.pop_back();
  EXPECT_EQ(table.getTable(), (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
}

} // namespace
