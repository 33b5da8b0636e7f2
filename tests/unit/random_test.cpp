/*
 * Checks that RandInt repeats exactly after the same seed and that RandInt(n) gives each of 0 to n
 * evenly, with 50000 draws of RandInt(4) landing about 10000 per value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/random.h"

TEST(RandInt, SameSeedSameNumbers) {
  SeedRnd(1234);
  std::vector<int> first;
  for (int i = 0; i < 50; ++i) first.push_back(RandInt(359));
  SeedRnd(1234);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(RandInt(359), first[static_cast<size_t>(i)]) << "draw " << i;
}

TEST(RandInt, CoversTheInclusiveRangeEvenly) {
  SeedRnd(99);
  int counts[5] = {};
  for (int i = 0; i < 50000; ++i) {
    const int v = RandInt(4);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 4);
    ++counts[v];
  }
  for (int c : counts) EXPECT_NEAR(c, 10000, 400);
  EXPECT_EQ(RandInt(0), 0);
}
