/*
 * Checks TList, which holds elements by shared_ptr in insertion order and removes them by address.
 * ForEach must visit every element even while the visited one removes itself or the callback
 * appends more. Item's destroyed flag shows when its last owner lets go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/list.h"

namespace {

// An element that can take itself out of its list while being visited, like a lane's objects.
struct Item {
  explicit Item(int item_id, TList<Item>* owner, bool* destroyed_flag = nullptr)
      : id(item_id), list(owner), destroyed(destroyed_flag) {}
  ~Item() {
    if (destroyed) *destroyed = true;
  }
  void LeaveAndTouch() {
    list->Remove(this);
    touched = id;  // still alive after leaving: the walk holds it
  }
  int id;
  TList<Item>* list;
  bool* destroyed;
  int touched = 0;
};

std::vector<int> Ids(const TList<Item>& list) {
  std::vector<int> ids;
  list.ForEach([&](const Item& item) { ids.push_back(item.id); });
  return ids;
}

}  // namespace

TEST(TList, KeepsInsertionOrderAndRemovesByIdentity) {
  TList<Item> list;
  // a and c share id 1, so removing c shows Remove going by address, not by value.
  auto a = std::make_shared<Item>(1, &list), b = std::make_shared<Item>(2, &list), c = std::make_shared<Item>(1, &list);
  list.AddLast(a);
  list.AddLast(b);
  list.AddLast(c);
  EXPECT_EQ(list.Count(), 3);
  list.Remove(c.get());  // same id as a, but another object
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 2}));
  list.Remove(c.get());  // absent: nothing happens
  EXPECT_EQ(list.Count(), 2);
}

TEST(TList, WalkSurvivesEachElementRemovingItself) {
  TList<Item> list;
  for (int i = 0; i < 4; ++i) list.AddLast(std::make_shared<Item>(i, &list));
  std::vector<int> visited;
  list.ForEach([&](Item& item) {
    visited.push_back(item.id);
    const int before = list.Count();
    // Even ids remove themselves during their own visit; the walk must still reach 1 and 3.
    if (item.id % 2 == 0) {
      item.LeaveAndTouch();
      EXPECT_EQ(list.Count(), before - 1) << "the count drops at once";
    }
  });
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3})) << "no element skipped or visited twice";
  EXPECT_EQ(Ids(list), (std::vector<int>{1, 3}));
}

TEST(TList, RemovedObjectLivesUntilItsCallReturns) {
  TList<Item> list;
  bool destroyed = false;
  // The list holds the only owner, so after Remove just the walk keeps the object alive.
  list.AddLast(std::make_shared<Item>(7, &list, &destroyed));
  list.ForEach([&](Item& item) {
    item.LeaveAndTouch();
    EXPECT_FALSE(destroyed) << "the object was freed while its own method ran";
    EXPECT_EQ(item.touched, 7);
  });
  EXPECT_TRUE(destroyed) << "nothing else holds it once the walk is over";
  EXPECT_EQ(list.Count(), 0);
}

TEST(TList, ElementsAppendedDuringAWalkAreVisited) {
  TList<Item> list;
  list.AddLast(std::make_shared<Item>(1, &list));
  std::vector<int> visited;
  list.ForEach([&](Item& item) {
    visited.push_back(item.id);
    // 1 appends 2 and 2 appends 3; visiting 3 shows the walk picks up elements added behind it.
    if (item.id < 3) list.AddLast(std::make_shared<Item>(item.id + 1, &list));
  });
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
}
