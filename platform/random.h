// Random integers, uniform over an inclusive range from 0. The same seed gives the same
// numbers on every machine: the generator and the range reduction are our own.
#pragma once

#include <cstdint>
#include <string>

void SeedRnd(uint32_t seed);

// A number from 0 to max inclusive (0 when max is not positive), from the main stream.
int RandInt(int max);

// What a number of the game is drawn for. In free play every use draws from the main
// stream, in the order the game asks, as RandInt does. In a race each use has a stream
// of its own, started from the race's seed by StartRaceCourse, so that what the player
// does (which monster dies first, a helper sent up) cannot shift another use's numbers.
enum class RandomUse : uint8_t {
  WAVES,    // each wave's monsters: lanes, faces, sway
  HELPERS,  // each wave's helpers: places, hover
  TOKENS,   // each dropped token: kind, bounce
};
constexpr int RANDOM_USE_COUNT = 3;
int RandInt(RandomUse use, int max);

// At a game's reset: in a race (platform/race.h), seeds the main stream with the race's
// seed and starts each use's stream from it; in free play does nothing, so the game
// draws on from the stream seeded at start-up. Returns whether a race's course began.
// A use's stream starts at splitmix64's first output for the race's seed plus
// (use + 1) * 0x9E3779B97F4A7C15, so the streams do not overlap in any game's length.
bool StartRaceCourse();
// The race whose course the latest reset began; "" when it began a game of free play.
// What a kept replay records.
const std::string& CourseRace();

// The generator's whole state: what a recorded game starts from, saved and restored
// whole so that a game played again draws the same numbers. The race streams need no
// saving: a race game's reset starts them anew.
uint64_t RndState();
void SetRndState(uint64_t state);
