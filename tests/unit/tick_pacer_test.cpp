// The frame timer's pacing: absolute deadlines, one tick per wait, missed ticks dropped.
#include "platform/tick_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int64_t MS = 1000000;
constexpr int64_t PERIOD = 16 * MS;

struct PacerCase {
  const char* name;
  int64_t now, deadline;
  int64_t sleep_until, next_deadline;
};

class PlanTickTest : public ::testing::TestWithParam<PacerCase> {};

TEST_P(PlanTickTest, SleepsAndMovesTheDeadline) {
  const PacerCase& c = GetParam();
  const TickPlan plan = PlanTick(c.now, PERIOD, c.deadline);
  EXPECT_EQ(plan.sleep_until_ns, c.sleep_until) << c.name;
  EXPECT_EQ(plan.next_deadline_ns, c.next_deadline) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanTickTest,
    ::testing::Values(
        PacerCase{"first wait ends one period from now", 1000 * MS, 0, 1016 * MS, 1032 * MS},
        PacerCase{"early wait sleeps until its deadline", 1005 * MS, 1016 * MS, 1016 * MS, 1032 * MS},
        PacerCase{"wait right at the deadline returns at once", 1016 * MS, 1016 * MS, 1016 * MS, 1032 * MS},
        PacerCase{"slightly late wait keeps the tick grid", 1017 * MS, 1016 * MS, 1017 * MS, 1032 * MS},
        PacerCase{"three missed ticks are not made up", 1070 * MS, 1016 * MS, 1070 * MS, 1080 * MS},
        PacerCase{"late by exactly two periods", 1048 * MS, 1016 * MS, 1048 * MS, 1064 * MS}));

TEST(PlanTick, SteadyFramesTickOncePerPeriodWithoutDrift) {
  // Frames of 5 ms work and then a wait: every wait ends on the next 16 ms boundary.
  int64_t deadline = 0, now = 500 * MS;
  std::vector<int64_t> wakes;
  for (int frame = 0; frame < 5; ++frame) {
    const TickPlan plan = PlanTick(now, PERIOD, deadline);
    now = std::max(now, plan.sleep_until_ns);
    wakes.push_back(now);
    deadline = plan.next_deadline_ns;
    now += 5 * MS;
  }
  EXPECT_EQ(wakes, (std::vector<int64_t>{516 * MS, 532 * MS, 548 * MS, 564 * MS, 580 * MS}));
}

TEST(PlanTick, ASlowFrameIsFollowedByOneFrameNotABurst) {
  // A 40 ms frame misses two ticks; the next wait returns at once, the one after that
  // sleeps to the following boundary instead of returning at once again.
  const TickPlan late = PlanTick(1056 * MS, PERIOD, 1016 * MS);
  EXPECT_EQ(late.sleep_until_ns, 1056 * MS);
  const TickPlan after = PlanTick(1058 * MS, PERIOD, late.next_deadline_ns);
  EXPECT_EQ(after.sleep_until_ns, 1064 * MS) << "expected a sleep to the next boundary";
}

TEST(PlanTick, NonPositivePeriodNeverSleeps) {
  const TickPlan plan = PlanTick(1000 * MS, 0, 1016 * MS);
  EXPECT_EQ(plan.sleep_until_ns, 1000 * MS);
}

}  // namespace
