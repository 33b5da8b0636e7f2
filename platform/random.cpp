#include "platform/random.h"

namespace {

// splitmix64: a 64-bit counter scrambled into each draw; small, fast and fully specified here.
uint64_t state = 0x853C49E6748FEA9Bull;

uint64_t Next() {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void SeedRnd(uint32_t seed) { state = seed; }

uint64_t RndState() { return state; }
void SetRndState(uint64_t saved) { state = saved; }

int RandInt(int max) {
  if (max <= 0) return 0;
  // Rejection keeps every value equally likely: draws in the incomplete last block are redrawn.
  const uint64_t span = static_cast<uint64_t>(max) + 1;
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t draw;
  do {
    draw = Next();
  } while (draw >= limit);
  return static_cast<int>(draw % span);
}
