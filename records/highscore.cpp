#include "records/highscore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/file_lock.h"
#include "platform/stream.h"
#include "platform/user_data_dir.h"

namespace {

HighscoreTable DefaultTable() {
  HighscoreTable table;
  for (auto& entry : table) entry = std::make_shared<THighscore>();
  return table;
}

// The table in the file, or none when it cannot be opened.
std::optional<HighscoreTable> LoadFile() {
  auto file = ReadFile(highscore_path);
  if (!file) return std::nullopt;
  HighscoreTable table = DefaultTable();
  size_t index = 0;
  bool expect_name = true;
  while (!file->Eof() && index < table.size()) {
    Text line = file->ReadLine(HIGHSCORE_LINE_KEPT);
    if (expect_name) {
      table[index]->name = std::move(line);
    } else {
      table[index]->time = TextToInt(line);
      ++index;
    }
    expect_name = !expect_name;
  }
  file->Close();
  return table;
}

// A new table: the old one with the entry in front of the first entry whose time is
// strictly greater; the old last entry falls out.
HighscoreTable Placed(const HighscoreTable& old, const std::shared_ptr<THighscore>& entry) {
  HighscoreTable table;
  bool placed = false;
  size_t i = 0, j = 0;
  while (j < table.size()) {
    if (!placed && entry->time < old[i]->time) {
      table[j++] = entry;
      placed = true;
    }
    if (j < table.size()) table[j++] = old[i++];
  }
  return table;
}

// What the file holds now, for a result about to be entered: another copy of the game may
// have saved since this one read it. The results in memory that could not be saved go in
// again, and the new marks of the table in memory stay. When the file cannot be read, the
// table in memory (so a copy alone gets what it showed, as if it had not read again).
HighscoreTable ReadAgain() {
  std::optional<HighscoreTable> table = LoadFile();
  if (!table) return highscores;
  for (const auto& entry : highscores) {
    if (entry->unsaved) *table = Placed(*table, entry);
  }
  for (const auto& marked : highscores) {
    if (!marked->isnew || marked->unsaved) continue;
    for (auto& entry : *table) {
      if (!entry->isnew && entry->name == marked->name && entry->time == marked->time) {
        entry->isnew = true;
        break;
      }
    }
  }
  return *table;
}

// The folder of the table exists (a player's data folder may not before their first
// result); false when there is no place for the table or the folder cannot be made.
bool TableFolderReady() {
  if (highscore_path.empty()) return false;
  const size_t slash = highscore_path.rfind('/');
  return slash == std::string::npos || slash == 0 || MakeFolders(highscore_path.substr(0, slash));
}

// Writes the table; false, having said why on stderr, when the file was not replaced.
bool SaveTable() {
  if (highscore_path.empty()) {
    std::fprintf(stderr, "Murkhollow could not save %s: no home folder to keep it in\n", HIGHSCORE_FILE);
    return false;
  }
  if (!TableFolderReady()) {
    std::fprintf(stderr, "Murkhollow could not save %s: its folder cannot be made: %s\n", highscore_path.c_str(),
                 std::strerror(errno));
    return false;
  }
  // The new table goes to a temporary file that replaces the old one only when complete,
  // so a crash or a full disk leaves the old table or the new one, never a torn file.
  auto file = WriteFileReplacing(highscore_path);
  for (const auto& entry : highscores) {
    file->WriteLine(entry->name);
    file->WriteLine(IntToText(entry->time));
  }
  if (file->Close()) return true;
  // The game goes on with the table in memory; the player learns why the file was not written.
  std::fprintf(stderr, "Murkhollow could not save %s: %s\n", highscore_path.c_str(), file->Error().c_str());
  return false;
}

}  // namespace

HighscoreTable highscores = DefaultTable();
std::string highscore_path = HIGHSCORE_FILE;

THighscore* THighscore::Init(const Text& entry_name, int entry_time) {
  name = entry_name;
  time = entry_time;
  isnew = true;
  return this;
}

HighscoreTable THighscore::Load() { return LoadFile().value_or(DefaultTable()); }

void THighscore::Save() { SaveTable(); }

void THighscore::UnNewAll() {
  for (auto& entry : highscores) entry->isnew = false;
}

void THighscore::Enter(const Text& entry_name, int entry_time) {
  // Two copies of the game on one table: each enters its result into what the file holds
  // at that moment, under a lock, so neither overwrites the other's result.
  std::optional<TFileLock> lock;
  if (TableFolderReady()) lock.emplace(highscore_path);
  auto entry = std::make_shared<THighscore>();
  entry->Init(entry_name, entry_time);
  highscores = Placed(ReadAgain(), entry);
  const bool saved = SaveTable();
  for (auto& kept : highscores) kept->unsaved = kept->unsaved && !saved;
  entry->unsaved = !saved;
}

bool THighscore::IsRankedTime(int candidate) {
  for (const auto& entry : highscores) {
    if (entry->time > candidate) return true;
  }
  return false;
}
