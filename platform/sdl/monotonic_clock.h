// The system's monotonic clock in nanoseconds, and sleeping until a time on it.
#pragma once

#include <cstdint>

int64_t MonotonicNs();
// Sleeps until the clock reads at least the given time; returns at once if it already does.
void SleepUntilNs(int64_t deadline_ns);
