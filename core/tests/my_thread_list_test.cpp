/*
 * Checks a list of item pointers shared between threads: its rules for adding, inserting, removing
 * and sorting, and its locking. Built with true, the list uses a critical section; by default it
 * uses a reader and writer lock. The thread holding either one may call the list again. The items
 * are locals of the tests, so the list must not free them.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/rooms/my_thread_list.h"

namespace zento {
namespace {

struct Item {
  int value = 0;
};

TEST(MyThreadList, AddIgnoresAnItemAlreadyThereAndRemoveGivesTheFormerIndex) {
  for (bool locked : {false, true}) {
    TMyThreadList<Item> list(locked);
    Item a, b, c;
    list.Add(&a);
    list.Add(&b);
    list.Add(&a);
    list.Add(nullptr);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_TRUE(list.Insert(0, &c));
    EXPECT_EQ(list.RawList(), (QList<Item*>{&c, &a, &b}));
    // The order is now c, a, b, so a is found at 1; once it is gone, removing it again gives -1.
    EXPECT_EQ(list.Remove(&a), 1);
    EXPECT_EQ(list.Remove(&a), -1);
    EXPECT_EQ(list.removeAt(5), nullptr);
    EXPECT_EQ(list.removeAt(1), &b);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(IsEmpty<Item>(nullptr));
    EXPECT_TRUE(List_Is_Empty<int>(nullptr));
  }
}

TEST(MyThreadList, InsertOutsideTheListChangesNothing) {
  TMyThreadList<Item> list;
  Item a, b;
  list.Add(&a);
  EXPECT_FALSE(list.Insert(-1, &b));
  // With one item, the positions 0 and 1 are valid; 1 appends and 2 is already outside.
  EXPECT_FALSE(list.Insert(2, &b));
  EXPECT_TRUE(list.Insert(1, &b));
  EXPECT_EQ(list.RawList(), (QList<Item*>{&a, &b}));
}

TEST(MyThreadList, SortKeepsTheOrderOfEqualItems) {
  TMyThreadList<Item> list;
  Item x{2}, y{1}, z{2}, w{1};
  for (Item* i : {&x, &y, &z, &w}) list.Add(i);
  list.sort([](const Item* a, const Item* b) { return a->value - b->value; });
  EXPECT_EQ(list.RawList(), (QList<Item*>{&y, &w, &x, &z}));
}

// The holder of the critical section may change the list during its walk, and other
// threads wait for it.
TEST(MyThreadList, CriticalSectionIsReentrantAndExcludesOtherThreads) {
  TMyThreadList<Item> list(true);
  Item a, b;
  list.Add(&a);
  std::atomic<bool> other_done{false};
  std::thread other;
  {
    TMyThreadList<Item>::ListGuard guard(list);
    list.Add(&b);  // re-enters the section
    other = std::thread([&] {
      list.Remove(&a);
      other_done = true;
    });
    // Gives the other thread time to reach Remove, which has to block while the guard lives.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(other_done);
    EXPECT_EQ(guard.list().size(), 2);
  }
  // Joining inside the guarded block would deadlock, as the other thread needs the section to
  // finish.
  other.join();
  EXPECT_TRUE(other_done);
  EXPECT_EQ(list.RawList(), (QList<Item*>{&b}));
}

// The writer may read and change the list again under its own writer lock.
TEST(MyThreadList, WriterMayReenterItsOwnLock) {
  TMyThreadList<Item> list;
  Item a;
  auto write = list.writeGuard();
  list.Add(&a);
  EXPECT_EQ(list.IndexOf(&a), 0);
  auto read = list.readLocked();
  EXPECT_EQ(read.list().size(), 1);
}

}  // namespace
}  // namespace zento
