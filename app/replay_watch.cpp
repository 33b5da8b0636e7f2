#include "app/replay_watch.h"

#include "app/replay_keeper.h"
#include "app/shell.h"
#include "frame/frame_state.h"
#include "game/game.h"
#include "platform/folder.h"
#include "platform/graphics.h"
#include "platform/race.h"
#include "platform/utf8.h"
#include "screens/gameover.h"

namespace {

// "1" to "10": a row of the table, 0-based; -1 for anything else.
int TableRow(const std::string& which) {
  if (which.empty() || which.size() > 2 || which.find_first_not_of("0123456789") != std::string::npos) return -1;
  const int row = std::stoi(which);
  return row >= 1 && row <= HIGHSCORE_COUNT ? row - 1 : -1;
}

}  // namespace

std::string LoadReplayToWatch(const std::string& which, ReplayFile& replay) {
  std::string path = which;
  const bool kept = which == "last" || which.find_first_not_of("0123456789") == std::string::npos;
  if (kept && ReplayFolder().empty()) return "there is no home folder to keep replays in";
  if (which == "last") {
    path = ReplayFolder() + "/" + LAST_REPLAY_FILE;
  } else if (which.find_first_not_of("0123456789") == std::string::npos) {
    const int row = TableRow(which);
    if (row < 0) return "the table has rows 1 to " + std::to_string(HIGHSCORE_COUNT) + ", not " + which;
    path = EntryReplayFiles()[static_cast<size_t>(row)];
    if (path.empty()) return "row " + which + " of the table has no replay";
  }
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadWholeFile(path, REPLAY_FILE_MAX, bytes, error)) return path + ": " + error;
  ReplayDecoding read = DecodeReplay(bytes);
  if (!read.ok) return path + ": " + read.error;
  if (read.replay.fingerprint != Game::GameplayFingerprint()) {
    return path + ": the replay was made with other pictures than these";
  }
  if (!read.replay.race.empty() && !ValidRaceCode(read.replay.race)) {
    return path + ": \"" + read.replay.race + "\" is not a race code";
  }
  if (read.replay.shell.screen != SCREEN_MENU || read.replay.shell.next_screen > SCREEN_QUIT ||
      read.replay.shell.fade_phase > FADE_OUT) {
    return path + ": the replay does not start on the menu";
  }
  replay = std::move(read.replay);
  return "";
}

int App::Watch(ReplayFile replay, const std::function<void()>& after_each_frame, bool then_play) {
  // A race game plays on its race's course, and the window names the race.
  SetRace(replay.race);
  if (!OpenWindow()) {
    ShowError("Murkhollow cannot open its 1024x768 window.");
    return 1;
  }
  SetKeepingReplays(then_play);
  app_state = replay.shell.screen;
  next_state = replay.shell.next_screen;
  fade_phase = replay.shell.fade_phase;
  fade = replay.shell.fade;
  // The result screen offers the name that was confirmed.
  if (!replay.name.empty()) {
    player_name.clear();
    for (char32_t code : DecodeUtf8(replay.name)) player_name.push_back(static_cast<char16_t>(code <= 0xFFFF ? code : 0xFFFD));
  }
  StartPlayback(std::move(replay.take), true, then_play);
  while (Frame()) {
    if (after_each_frame) after_each_frame();
  }
  return 0;
}
