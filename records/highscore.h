// The ten best times with their names, and the file "highscore.dat" that keeps them.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "platform/text.h"

constexpr int HIGHSCORE_COUNT = 10;
constexpr int DEFAULT_HIGHSCORE_TIME = 119990;  // ms, shown as 1:59.99
inline constexpr const char* HIGHSCORE_FILE = "highscore.dat";
// Characters kept of a line of the file: far beyond any name or time the game writes, it
// only bounds the memory that a broken file of enormous lines can take.
constexpr size_t HIGHSCORE_LINE_KEPT = 65536;

class THighscore;
using HighscoreTable = std::array<std::shared_ptr<THighscore>, HIGHSCORE_COUNT>;

// One entry of the table; the type's functions work on the whole table.
class THighscore {
 public:
  Text name = u"-";
  int time = DEFAULT_HIGHSCORE_TIME;  // ms, lower is better
  bool isnew = false;                 // made by the latest Enter, until UnNewAll
  bool unsaved = false;               // entered while the file could not be written: the
                                      // next Enter puts it into the file's table again

  // A new entry for a result just entered.
  THighscore* Init(const Text& entry_name, int entry_time);

  // A table built from the file, defaults where the file gives nothing. Start-up calls it.
  static HighscoreTable Load();
  // Writes the table to the file, replacing the old file whole or not at all; a failure
  // is told in one line on stderr.
  static void Save();
  // Clears every new mark; the game calls it at the end of each game.
  static void UnNewAll();
  // Puts a result in front of the first entry with a strictly greater time, then saves.
  // The game-over screen calls it. It enters the result into the table the file holds at
  // that moment, under a lock beside the file (HIGHSCORE_FILE + ".lock"), so a second copy
  // of the game saving at the same time keeps its result too; the table in memory becomes
  // that table.
  static void Enter(const Text& entry_name, int entry_time);
  // Whether a time would get into the table.
  static bool IsRankedTime(int candidate);
};

// Where Load and Save find the table: HIGHSCORE_FILE in the current directory, beside the
// program, unless start-up puts it in the player's own data folder; empty when there is no
// place to keep it (the table then lives in memory only). Folders missing on the way are
// made by the first Save.
extern std::string highscore_path;

// The table in memory, element 0 the best.
extern HighscoreTable highscores;
