// Time: the millisecond clock, delays and the frame timer.
#pragma once

#include <cstdint>

// Milliseconds of a monotonic clock; only differences mean anything. Never 0 at start.
int Millisecs();
void Delay(int ms);

// A periodic timer: period 1000 / hz milliseconds, truncated (60 Hz ticks every 16 ms).
class TTimer {
 public:
  explicit TTimer(int hz);
  // Blocks, handling window messages, until at least one tick has come since the
  // previous wait; missed ticks are not made up.
  void Wait();

 private:
  int period_ms_;
  int64_t next_tick_ns_ = 0;  // deadline of the next tick; 0 before the first wait
};
