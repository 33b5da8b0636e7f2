#include "platform/tick_pacer.h"

TickPlan PlanTick(int64_t now_ns, int64_t period_ns, int64_t deadline_ns) {
  if (period_ns <= 0) return {now_ns, now_ns};
  if (deadline_ns == 0) return {now_ns + period_ns, now_ns + 2 * period_ns};
  if (now_ns < deadline_ns) return {deadline_ns, deadline_ns + period_ns};
  // Late: stay on the grid of tick boundaries and take the first one after now.
  const int64_t ticks_passed = (now_ns - deadline_ns) / period_ns + 1;
  return {now_ns, deadline_ns + ticks_passed * period_ns};
}
