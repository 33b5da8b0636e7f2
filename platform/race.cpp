/*
 * Checks, builds and hashes race codes and keeps the current race. A day's code is read field by
 * field at fixed positions and checked against the calendar. A picked code is checked against its
 * length limit and character set. RaceSeed hashes the code's bytes with FNV-1a, and TodayUtcDate
 * takes the date from the system clock.
 */
#include "platform/race.h"

#include <chrono>
#include <cstdio>

namespace {

std::string current_race;  // "" = free play

bool IsCodeChar(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; }

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The caller has checked that month is 1..12. The leap rule makes 2000 a leap year but not 1900.
  return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

// Digits only, exactly as many as the text has: "2026" but not "+026" or " 26".
bool ParseDigits(const std::string& text, size_t at, size_t count, int& value) {
  // The caller keeps at + count within the text; DailyRaceDay checks the length of 16 first.
  value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<RaceDay> DailyRaceDay(const std::string& code) {
  // "daily-YYYY-MM-DD": 16 characters.
  static constexpr size_t LENGTH = 16;
  // The fixed layout is "daily-" at 0..5, the year at 6..9, '-' at 10, the month at 11..12, '-' at
  // 13 and the day at 14..15.
  if (code.size() != LENGTH || code.compare(0, 6, "daily-") != 0 || code[10] != '-' || code[13] != '-') {
    return std::nullopt;
  }
  RaceDay day;
  if (!ParseDigits(code, 6, 4, day.year) || !ParseDigits(code, 11, 2, day.month) ||
      !ParseDigits(code, 14, 2, day.day)) {
    return std::nullopt;
  }
  // A real calendar day is required: daily-2023-02-29 is refused because February 2023 has 28
  // days.
  if (day.year < 1970 || day.month < 1 || day.month > 12 || day.day < 1 ||
      day.day > DaysInMonth(day.year, day.month)) {
    return std::nullopt;
  }
  return day;
}

std::string DailyRaceCode(const RaceDay& day) {
  char text[32];
  std::snprintf(text, sizeof text, "daily-%04d-%02d-%02d", day.year, day.month, day.day);
  return text;
}

bool ValidRaceCode(const std::string& code) {
  // Any text starting with "daily" must be a complete day code, so "dailyfun" is refused, and so
  // is "daily" alone, which is not 16 characters.
  if (code.compare(0, 5, DAILY_RACE_PREFIX) == 0) return DailyRaceDay(code).has_value();
  if (code.empty() || code.size() > MAX_RACE_CODE_LENGTH) return false;
  for (char c : code) {
    if (!IsCodeChar(c)) return false;
  }
  return true;
}

std::optional<std::string> ParseRaceCode(const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<std::string> {
    if (error) *error = why;
    return std::nullopt;
  };
  // Bare "daily" resolves to today's code here, before the prefix check below would refuse it.
  if (text == DAILY_RACE_PREFIX) return DailyRaceCode(TodayUtcDate());
  if (text.compare(0, 5, DAILY_RACE_PREFIX) == 0) {
    if (DailyRaceDay(text)) return text;
    return fail("\"" + text + "\" is not a race code: a day's race is daily-YYYY-MM-DD, a real day");
  }
  if (ValidRaceCode(text)) return text;
  return fail("\"" + text + "\" is not a race code: use daily, daily-YYYY-MM-DD, or 1 to " +
              std::to_string(MAX_RACE_CODE_LENGTH) + " characters of a-z, 0-9 and '-'");
}

uint64_t RaceSeed(const std::string& code) {
  uint64_t hash = 0xCBF29CE484222325ull;
  for (unsigned char c : code) {
    hash ^= c;
    // Each byte is XORed in and then multiplied by the prime, with the product wrapping modulo
    // 2^64.
    hash *= 0x100000001B3ull;
  }
  return hash;
}

RaceDay TodayUtcDate() {
  // system_clock counts from the Unix epoch in UTC, so flooring to whole days gives the UTC date,
  // whatever the local time zone.
  const auto now = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  const std::chrono::year_month_day ymd{now};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

void SetRace(const std::string& code) { current_race = code; }
const std::string& CurrentRace() { return current_race; }
