// The millisecond clock of the backends that read a real clock (the desktop's and the
// browser's), from the nanoseconds of their monotonic clock. The headless backend keeps
// a virtual clock of its own instead.
#pragma once

#include <cstdint>

constexpr int64_t NS_PER_MS = 1000000;
// The clock starts here rather than at 0, where a time field would read as "not set".
constexpr int64_t CLOCK_START_MS = 10000;

// The backend's Millisecs: whole milliseconds since start_ns (when the backend was made)
// up to now_ns, counted from CLOCK_START_MS.
inline int64_t MillisecsSince(int64_t start_ns, int64_t now_ns) {
  return (now_ns - start_ns) / NS_PER_MS + CLOCK_START_MS;
}
