/*
 * Keeps replays on disk while the frame loop runs. KeepReplays runs after each frame: it notes the
 * shell state of the frame in which recording began, and once a game's take is finished it writes
 * last.mhr; a game that reached name entry is held until the table shows an entry marked new.
 * KeepTableReplays then writes last.mhr again with the name, plus an entry file named by hash. It
 * asks EntryReplayFiles which files still match a row by name and time, and deletes the other
 * entry files. Every path is built from ReplayFolder, which comes from highscore_path.
 */
#include "app/replay_keeper.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "frame/frame_state.h"
#include "game/game.h"
#include "game/rules_version.h"
#include "platform/fnv1a.h"
#include "platform/random.h"
#include "platform/folder.h"
#include "platform/stream.h"
#include "platform/user_data_dir.h"
#include "platform/utf8.h"

namespace {

// Set by SetKeepingReplays; while false, KeepReplays returns at once and nothing is written.
bool keeping = true;
// RecordingGame() as of the previous frame; the change from false to true is what captures
// game_start.
bool was_recording = false;
ReplayShellStart game_start;           // the shell when the game being recorded began
std::optional<ReplayFile> awaiting_name;  // a ranked game's replay until its name is entered

void SaveFailed(const std::string& path, const std::string& why) {
  std::fprintf(stderr, "Murkhollow could not save %s: %s\n", path.c_str(), why.c_str());
}

// Writes the replay whole or not at all, like the table. False (after its one line on
// stderr) when it could not.
bool WriteReplay(const std::string& name, const ReplayFile& replay) {
  const std::string folder = ReplayFolder();
  if (folder.empty()) {
    SaveFailed(std::string(REPLAY_FOLDER) + "/" + name, "no home folder to keep it in");
    return false;
  }
  const std::string path = folder + "/" + name;
  if (!MakeFolders(folder)) {
    SaveFailed(path, std::string("its folder cannot be made: ") + std::strerror(errno));
    return false;
  }
  auto file = WriteFileReplacing(path);
  // The result of WriteBytes is not checked; Close reports whether the whole write worked.
  file->WriteBytes(EncodeReplay(replay));
  if (!file->Close()) {
    SaveFailed(path, file->Error());
    return false;
  }
  return true;
}

// The file name of an entry's replay: its contents' hash, so that no text of the player's
// ever becomes part of a path.
std::string EntryFileName(const std::vector<uint8_t>& bytes) {
  Fnv1a fnv;
  fnv.Add(bytes);
  char name[32];
  // %016llx pads the hash to 16 hex digits, so with ".mhr" the name has 20 characters, the shape
  // IsEntryFile accepts.
  std::snprintf(name, sizeof name, "%016llx.mhr", static_cast<unsigned long long>(fnv.hash));
  return name;
}

bool IsEntryFile(const std::string& name) {
  // Accepts only names shaped like EntryFileName's, 16 lowercase hex digits then ".mhr", with the
  // first non-hex character at 16; last.mhr (8 characters) fails, so it is never treated as an
  // entry file.
  return name.size() == 20 && name.ends_with(".mhr") && name.find_first_not_of("0123456789abcdef") == 16;
}

}  // namespace

std::string ReplayFolder() {
  // No highscore path means no place for replays; every caller treats "" that way.
  if (highscore_path.empty()) return "";
  const size_t slash = highscore_path.rfind('/');
  // For example, "highscore.dat" gives "replays" in the working folder, and "a/b/highscore.dat"
  // gives "a/b/replays".
  if (slash == std::string::npos) return REPLAY_FOLDER;
  return highscore_path.substr(0, slash + 1) + REPLAY_FOLDER;
}

ReplayShellStart ShellAtFrameStart() {
  return {static_cast<uint8_t>(app_state), static_cast<uint8_t>(next_state), static_cast<uint8_t>(fade_phase), fade};
}

void SetKeepingReplays(bool on) { keeping = on; }

void KeepReplays(const ReplayShellStart& frame_start) {
  if (!keeping) return;
  // Taken on the frame where recording starts, using the shell as that frame began, so the replay
  // restores the transition its game started in.
  if (RecordingGame() && !was_recording) game_start = frame_start;
  was_recording = RecordingGame();
  if (std::optional<ReplayTake> take = TakeFinishedGame()) {
    ReplayFile replay;
    replay.rules_version = GAME_RULES_VERSION;
    replay.race = CourseRace();
    replay.fingerprint = Game::GameplayFingerprint();
    replay.shell = game_start;
    replay.take = std::move(*take);
    // The game's time is used only when the frame ended on name entry or the result screen;
    // otherwise -1 marks the game unfinished, which WatchDivergence compares against.
    const bool finished = app_state == SCREEN_NAME_ENTRY || app_state == SCREEN_RESULT;
    replay.finish_ms = finished ? Game::finish_time : -1;
    WriteReplay(LAST_REPLAY_FILE, replay);
    // A newly finished game drops any replay still waiting; only a game that reached name entry
    // waits for its name.
    awaiting_name.reset();
    if (app_state == SCREEN_NAME_ENTRY) awaiting_name = std::move(replay);
  }
  if (!awaiting_name) return;
  // The entry just made is the one marked new: the game's end cleared every other mark.
  for (const auto& entry : highscores) {
    if (!entry->isnew) continue;
    awaiting_name->name = Utf8FromText(entry->name);
    KeepTableReplays(*awaiting_name);
    awaiting_name.reset();
    return;
  }
  // Leaving name entry without a new entry drops the waiting replay; while still on that screen it
  // keeps waiting, frame after frame.
  if (app_state != SCREEN_NAME_ENTRY) awaiting_name.reset();
}

std::array<std::string, HIGHSCORE_COUNT> EntryReplayFiles() {
  std::array<std::string, HIGHSCORE_COUNT> files;
  const std::string folder = ReplayFolder();
  if (folder.empty()) return files;
  std::vector<std::string> names = FileNamesIn(folder);
  // Sorted, so when two files hold the same name and time the first in order takes the row; each
  // file fills at most one row, the first empty one it matches.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (!IsEntryFile(name)) continue;
    const std::string path = folder + "/" + name;
    std::vector<uint8_t> bytes;
    std::string error;
    // Unreadable or malformed files match no row, so KeepTableReplays deletes them.
    if (!ReadWholeFile(path, REPLAY_FILE_MAX, bytes, error)) continue;
    const ReplayDecoding header = DecodeReplayHeader(bytes);
    if (!header.ok) continue;
    for (size_t row = 0; row < files.size(); ++row) {
      const THighscore& entry = *highscores[row];
      if (files[row].empty() && entry.time == header.replay.finish_ms && Utf8FromText(entry.name) == header.replay.name) {
        files[row] = path;
        break;
      }
    }
  }
  return files;
}

void KeepTableReplays(const ReplayFile& entered) {
  // The entry's file name is the hash of these bytes, the same encoding that WriteReplay writes
  // for this replay.
  const std::vector<uint8_t> bytes = EncodeReplay(entered);
  // Stops at the first failed write, so nothing is deleted unless the new entry's replay was kept.
  if (!WriteReplay(LAST_REPLAY_FILE, entered)) return;
  if (!WriteReplay(EntryFileName(bytes), entered)) return;
  // Matched against the table as it stands now, so the files of entries pushed out of it, and
  // extra copies of a matched file, find no row and are deleted.
  const std::array<std::string, HIGHSCORE_COUNT> kept = EntryReplayFiles();
  const std::string folder = ReplayFolder();
  for (const std::string& name : FileNamesIn(folder)) {
    const std::string path = folder + "/" + name;
    if (!IsEntryFile(name) || std::find(kept.begin(), kept.end(), path) != kept.end()) continue;
    std::string error;
    if (!RemoveFile(path, error)) std::fprintf(stderr, "Murkhollow could not delete %s: %s\n", path.c_str(), error.c_str());
  }
}
