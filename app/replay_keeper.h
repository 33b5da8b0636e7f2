// The replays kept beside the highscore table: the last game's, and one for each entry of
// the table that was entered with one. They live in replays/ in the folder of
// highscore.dat: last.mhr, and for the entries files named after their contents (never
// after the player's text). A file whose entry has left the table is deleted.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "records/highscore.h"
#include "records/replay_file.h"

inline constexpr const char* REPLAY_FOLDER = "replays";
inline constexpr const char* LAST_REPLAY_FILE = "last.mhr";
constexpr size_t REPLAY_FILE_MAX = size_t{32} << 20;  // bytes; no file the game writes comes near

// The folder of the replays, beside highscore.dat; "" when the table has no place.
std::string ReplayFolder();

// The shell's transition at the start of a frame, for the replay of a game that starts in it.
ReplayShellStart ShellAtFrameStart();

// Called by the frame loop after every frame, with the shell as the frame began: keeps the
// replay of a game whose screen was left, and the entry's replay once its name is entered.
void KeepReplays(const ReplayShellStart& frame_start);
// Watching a replay keeps nothing: the frame loop then never writes a file.
void SetKeepingReplays(bool on);

// For each row of the table, the file of its replay; "" for a row without one. A file is
// an entry's when it holds the entry's name and time.
std::array<std::string, HIGHSCORE_COUNT> EntryReplayFiles();

// The table's files after a result was entered: the replay for the new entry is written
// (with last.mhr, now carrying the name), and every entry file whose entry left the table
// is deleted. Each failure is one line on stderr; the table and the game go on.
void KeepTableReplays(const ReplayFile& entered);
