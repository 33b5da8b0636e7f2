// Races: one course for every player. A race has a code, either a day's race
// ("daily-2026-12-17", a UTC day) or a code a player picks ("ann-vs-bob"), and a seed
// that is a fixed function of the code, the same on every build. A game started while a
// race is set is a game of that race: its reset starts the random streams from the race's
// seed (platform/random.h). The program entry sets the race from its command line or the
// page; the simulator from its script.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// A day's race code begins with this; a code a player picks may not.
inline constexpr const char* DAILY_RACE_PREFIX = "daily";
// A picked code is 1 to this many characters of a-z, 0-9 and '-'.
constexpr size_t MAX_RACE_CODE_LENGTH = 32;

// The race code for what the player typed: "daily" is today's race (the UTC day read
// through TodayUtcDate), "daily-YYYY-MM-DD" that day's, anything else a picked code.
// Returns the code, or nothing with *error saying what is wrong with the text.
std::optional<std::string> ParseRaceCode(const std::string& text, std::string* error = nullptr);
// Whether the text is a complete race code as stored and sent ("daily" alone is not: it
// names a day only once resolved).
bool ValidRaceCode(const std::string& code);
// The UTC day of a day's race code (year, month, day), or nothing for a picked code.
struct RaceDay {
  int year = 0;
  int month = 0;
  int day = 0;
};
std::optional<RaceDay> DailyRaceDay(const std::string& code);
// The day's race code of a UTC day: "daily-2026-12-17".
std::string DailyRaceCode(const RaceDay& day);

// The race's seed: FNV-1a, 64 bits, over the code's bytes (offset basis
// 0xCBF29CE484222325, prime 0x100000001B3). "daily-2026-12-17" and "ann-vs-bob" each have
// one seed on every build.
uint64_t RaceSeed(const std::string& code);

// Today's UTC day from the system's wall clock: the only wall-clock read of the game.
RaceDay TodayUtcDate();

// The race of the games started from now on; "" is free play.
void SetRace(const std::string& code);
const std::string& CurrentRace();
