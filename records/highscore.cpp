#include "records/highscore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/stream.h"
#include "platform/user_data_dir.h"

namespace {

HighscoreTable DefaultTable() {
  HighscoreTable table;
  for (auto& entry : table) entry = std::make_shared<THighscore>();
  return table;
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

HighscoreTable THighscore::Load() {
  HighscoreTable table = DefaultTable();
  auto file = ReadFile(highscore_path);
  if (!file) return table;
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

void THighscore::Save() {
  if (highscore_path.empty()) {
    std::fprintf(stderr, "Murkhollow could not save %s: no home folder to keep it in\n", HIGHSCORE_FILE);
    return;
  }
  // A player's data folder may not exist before their first result.
  const size_t slash = highscore_path.rfind('/');
  if (slash != std::string::npos && slash > 0 && !MakeFolders(highscore_path.substr(0, slash))) {
    std::fprintf(stderr, "Murkhollow could not save %s: its folder cannot be made: %s\n", highscore_path.c_str(),
                 std::strerror(errno));
    return;
  }
  // The new table goes to a temporary file that replaces the old one only when complete,
  // so a crash or a full disk leaves the old table or the new one, never a torn file.
  auto file = WriteFileReplacing(highscore_path);
  for (const auto& entry : highscores) {
    file->WriteLine(entry->name);
    file->WriteLine(IntToText(entry->time));
  }
  // The game goes on with the table in memory; the player learns why the file was not written.
  if (!file->Close()) std::fprintf(stderr, "Murkhollow could not save %s: %s\n", highscore_path.c_str(), file->Error().c_str());
}

void THighscore::UnNewAll() {
  for (auto& entry : highscores) entry->isnew = false;
}

void THighscore::Enter(const Text& entry_name, int entry_time) {
  HighscoreTable table;
  bool placed = false;
  size_t i = 0, j = 0;
  while (j < table.size()) {
    if (!placed && entry_time < highscores[i]->time) {
      table[j] = std::make_shared<THighscore>();
      table[j]->Init(entry_name, entry_time);
      placed = true;
      ++j;
    }
    if (j < table.size()) table[j++] = highscores[i++];
  }
  highscores = table;
  Save();
}

bool THighscore::IsRankedTime(int candidate) {
  for (const auto& entry : highscores) {
    if (entry->time > candidate) return true;
  }
  return false;
}
