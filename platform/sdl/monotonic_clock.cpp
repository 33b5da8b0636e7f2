#include "platform/sdl/monotonic_clock.h"

#include <cerrno>
#include <ctime>

namespace {

constexpr int64_t NS_PER_SECOND = 1000000000;

}  // namespace

int64_t MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * NS_PER_SECOND + now.tv_nsec;
}

void SleepUntilNs(int64_t deadline_ns) {
  timespec until{};
  until.tv_sec = static_cast<time_t>(deadline_ns / NS_PER_SECOND);
  until.tv_nsec = static_cast<long>(deadline_ns % NS_PER_SECOND);
  // An absolute deadline survives interruption by a signal: just sleep again.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}
