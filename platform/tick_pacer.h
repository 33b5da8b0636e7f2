// The frame timer's arithmetic on absolute deadlines of a monotonic clock, kept apart
// from the clock and the sleeping so that the rules can be tested on their own.
#pragma once

#include <cstdint>

// What one wait of the frame timer does.
struct TickPlan {
  int64_t sleep_until_ns;    // absolute; a time not after now means return at once
  int64_t next_deadline_ns;  // the timer's deadline once this wait is over
};

// Plans the wait that starts at now_ns for a timer of period_ns whose next deadline is
// deadline_ns (0 before the first wait). The first wait ends one period from now; a wait
// that starts before its deadline sleeps until it; a wait that starts at or after its
// deadline returns at once and the deadline moves to the first tick after now, so ticks
// missed by a slow frame are not made up.
TickPlan PlanTick(int64_t now_ns, int64_t period_ns, int64_t deadline_ns);
