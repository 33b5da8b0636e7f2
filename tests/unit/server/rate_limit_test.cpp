// Each address's runs per minute, and what the limit remembers.
#include "server/rate_limit.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::seconds;

TEST(RateLimitTest, AnAddressGetsItsRunsBackAsTheMinutePasses) {
  // Ten runs a minute for each address, given back one run every 6 s (60 s / 10), as the 5 s and 6
  // s checks show.
  RateLimit limit(10);
  const auto start = RateLimit::Clock::time_point{} + std::chrono::hours(1);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(limit.Take("a", start)) << "run " << i + 1;
  EXPECT_FALSE(limit.Take("a", start));
  EXPECT_TRUE(limit.Take("b", start)) << "another address has its own runs";
  EXPECT_FALSE(limit.Take("a", start + seconds(5))) << "5 s give back less than one run";
  EXPECT_TRUE(limit.Take("a", start + seconds(6))) << "6 s give back one run";
  EXPECT_FALSE(limit.Take("a", start + seconds(6)));
}

TEST(RateLimitTest, AddressesAreForgottenOnceTheirBucketIsFull) {
  RateLimit limit(10);
  const auto start = RateLimit::Clock::time_point{} + std::chrono::hours(1);
  for (int i = 0; i < 1000; ++i) limit.Take("10.0.0." + std::to_string(i), start);
  EXPECT_EQ(limit.remembered(), 1000u);
  // After 61 s, each of the 1000 buckets has won back its one run and is full again. The next Take
  // drops them all and keeps only the new address.
  limit.Take("late", start + seconds(61));
  EXPECT_EQ(limit.remembered(), 1u);
}

}  // namespace
