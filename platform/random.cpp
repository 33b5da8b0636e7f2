#include "platform/random.h"

#include <array>

#include "platform/race.h"

namespace {

constexpr uint64_t GOLDEN_GAMMA = 0x9E3779B97F4A7C15ull;

// splitmix64: a 64-bit counter scrambled into each draw; small, fast and fully specified here.
uint64_t Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

struct Stream {
  uint64_t state = 0x853C49E6748FEA9Bull;
  uint64_t Next() { return Mix(state += GOLDEN_GAMMA); }
};

Stream main_stream;
std::array<Stream, RANDOM_USE_COUNT> use_streams;
// The race of the latest reset, whose uses draw from their own streams; "" for free play.
std::string course_race;

int Draw(Stream& stream, int max) {
  if (max <= 0) return 0;
  // Rejection keeps every value equally likely: draws in the incomplete last block are redrawn.
  const uint64_t span = static_cast<uint64_t>(max) + 1;
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t draw;
  do {
    draw = stream.Next();
  } while (draw >= limit);
  return static_cast<int>(draw % span);
}

}  // namespace

void SeedRnd(uint32_t seed) { main_stream.state = seed; }

uint64_t RndState() { return main_stream.state; }
void SetRndState(uint64_t saved) { main_stream.state = saved; }

int RandInt(int max) { return Draw(main_stream, max); }

int RandInt(RandomUse use, int max) {
  return Draw(course_race.empty() ? main_stream : use_streams[static_cast<size_t>(use)], max);
}

const std::string& CourseRace() { return course_race; }

bool StartRaceCourse() {
  course_race = CurrentRace();
  if (course_race.empty()) return false;
  const uint64_t seed = RaceSeed(course_race);
  main_stream.state = seed;
  for (size_t use = 0; use < use_streams.size(); ++use) {
    use_streams[use].state = Mix(seed + (use + 1) * GOLDEN_GAMMA);
  }
  return true;
}
