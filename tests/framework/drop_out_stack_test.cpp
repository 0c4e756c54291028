/*
 * Checks DropOutStack, a stack of fixed capacity kept in a ring: when it is full, a push drops the
 * oldest entry. Index 0 and iteration both begin at the newest entry. Pop and Peek on an empty
 * stack return a default-constructed value, while GetItem throws on a bad index.
 */
#include "framework/containers/drop_out_stack.hpp"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> NewestFirst(const DropOutStack<std::string>& stack) {
  std::vector<std::string> items;
  for (const std::string& item : stack) items.push_back(item);
  return items;
}

TEST(DropOutStackTest, FullStackDropsItsOldestEntry) {
  DropOutStack<std::string> stack(3);
  for (const char* item : {"A", "B", "C", "D"}) stack.Push(item);
  EXPECT_EQ(stack.Count(), 3);
  EXPECT_EQ(NewestFirst(stack), (std::vector<std::string>{"D", "C", "B"}));

  EXPECT_EQ(stack.Pop(), "D");
  EXPECT_EQ(stack.Pop(), "C");
  EXPECT_EQ(stack.Pop(), "B");
  EXPECT_EQ(stack.Pop(), "");
  EXPECT_EQ(stack.Count(), 0);
  EXPECT_EQ(stack.Peek(), "");
}

TEST(DropOutStackTest, KeepsTheLastEntriesInOrderAcrossManyWraps) {
  DropOutStack<int> stack(20);
  // Keeps 6 to 25, so index i holds 25 - i. The seven pops below then take 25 to 19 and leave 13
  // entries, so 100 makes 14, with 18 right under it and 6 at the bottom.
  for (int i = 1; i <= 25; ++i) stack.Push(i);
  ASSERT_EQ(stack.Count(), 20);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(stack.GetItem(i), 25 - i) << i;
  // Popping past the wrap point and pushing again keeps the ring consistent.
  for (int i = 0; i < 7; ++i) stack.Pop();
  stack.Push(100);
  EXPECT_EQ(stack.Count(), 14);
  EXPECT_EQ(stack.Peek(), 100);
  EXPECT_EQ(stack.GetItem(1), 18);
  EXPECT_EQ(stack.GetItem(13), 6);
}

TEST(DropOutStackTest, CapacityOneHoldsOnlyTheNewest) {
  DropOutStack<int> stack(1);
  stack.Push(1);
  stack.Push(2);
  EXPECT_EQ(stack.Count(), 1);
  EXPECT_EQ(stack.Pop(), 2);
  EXPECT_EQ(stack.Pop(), 0);
}

TEST(DropOutStackTest, ClearForgetsEntriesAndPushStartsAgain) {
  DropOutStack<std::string> stack(3);
  stack.Push("A");
  stack.Push("B");
  stack.Clear();
  EXPECT_EQ(stack.Count(), 0);
  EXPECT_EQ(stack.Peek(), "");
  EXPECT_EQ(stack.Pop(), "");
  EXPECT_TRUE(NewestFirst(stack).empty());
  stack.Push("C");
  EXPECT_EQ(stack.Count(), 1);
  EXPECT_EQ(NewestFirst(stack), (std::vector<std::string>{"C"}));
}

TEST(DropOutStackTest, GetItemRejectsIndicesOutsideTheLiveEntries) {
  DropOutStack<int> stack(4);
  stack.Push(7);
  stack.Push(8);
  EXPECT_EQ(stack.GetItem(0), 8);
  EXPECT_EQ(stack.GetItem(1), 7);
  // The limit is Count, not the capacity: 2 is outside with two entries, though the stack has room
  // for four.
  for (int index : {2, -1, 4}) {
    try {
      stack.GetItem(index);
      // Reached when nothing was thrown.
      ADD_FAILURE() << "index " << index << " was accepted";
    } catch (const std::out_of_range& error) {
      EXPECT_STREQ(error.what(), "Index out of bounds");
    }
  }
}

TEST(DropOutStackTest, RejectsCapacityBelowOne) {
  EXPECT_THROW(DropOutStack<int>(0), std::invalid_argument);
  EXPECT_THROW(DropOutStack<int>(-3), std::invalid_argument);
}

TEST(DropOutStackTest, EnumerationRereadsCountEachStep) {
  DropOutStack<int> stack(5);
  for (int i = 1; i <= 4; ++i) stack.Push(i);
  std::vector<int> seen;
  for (int item : stack) {
    // Each pop shifts the indices: 4 is read at 0, then with 3, 2, 1 left index 1 reads 2, so 3 is
    // skipped.
    seen.push_back(item);
    stack.Pop();
  }
  // Steps 0 and 1 run; after two pops Count is 2, so step 2 stops the walk.
  EXPECT_EQ(seen, (std::vector<int>{4, 2}));
}

} // namespace
