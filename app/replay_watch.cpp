/*
 * Loads a replay named on the command line or by the page and plays it through the shell's own
 * frame loop. LoadReplayToWatch turns "last" or a row number into the path of a kept file, then
 * reads and decodes it. It refuses the replay unless its fingerprint matches the loaded game, its
 * race code is valid, and its shell starts on the menu with transition fields in range. App::Watch
 * restores that shell state, starts playback and runs Frame until the program ends. Unless it
 * plays on live, it checks WatchDivergence after each frame.
 */
#include "app/replay_watch.h"

#include <cstdio>

#include "app/replay_keeper.h"
#include "app/shell.h"
#include "frame/frame_state.h"
#include "game/game.h"
#include "platform/clock.h"
#include "platform/folder.h"
#include "platform/graphics.h"
#include "platform/race.h"
#include "platform/utf8.h"
#include "screens/gameover.h"

namespace {

// "1" to "10": a row of the table, 0-based; -1 for anything else.
int TableRow(const std::string& which) {
  // Two digits at most keeps stoi in range: "10" gives row 9, while "0" and "11" give -1.
  if (which.empty() || which.size() > 2 || which.find_first_not_of("0123456789") != std::string::npos) return -1;
  const int row = std::stoi(which);
  return row >= 1 && row <= HIGHSCORE_COUNT ? row - 1 : -1;
}

}  // namespace

std::string LoadReplayToWatch(const std::string& which, ReplayFile& replay) {
  std::string path = which;
  // "last" and all-digit names need the kept folder; an empty name counts as a row and is then
  // refused by TableRow.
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
  // The fingerprint must equal the loaded game's, and this is checked before any other part of the
  // replay is used.
  if (read.replay.fingerprint != Game::GameplayFingerprint()) {
    return path + ": the replay was made with other pictures than these";
  }
  if (!read.replay.race.empty() && !ValidRaceCode(read.replay.race)) {
    return path + ": \"" + read.replay.race + "\" is not a race code";
  }
  // These shell fields come from the file and are cast back into states by Watch, so values out of
  // range are refused here.
  if (read.replay.shell.screen != SCREEN_MENU || read.replay.shell.next_screen > SCREEN_QUIT ||
      read.replay.shell.fade_phase > FADE_OUT) {
    return path + ": the replay does not start on the menu";
  }
  replay = std::move(read.replay);
  return "";
}

int App::Watch(ReplayFile replay, const std::function<void()>& after_each_frame, bool then_play,
               const std::function<void(const std::string&)>& on_diverged) {
  // A race game plays on its race's course, and the window names the race.
  SetRace(replay.race);
  if (!OpenWindow()) {
    ShowError("Murkhollow cannot open its 1024x768 window.");
    return 1;
  }
  // With then_play the table's replays are kept as when the game is played; plain watching writes
  // none.
  SetKeepingReplays(then_play);
  app_state = replay.shell.screen;
  next_state = replay.shell.next_screen;
  fade_phase = replay.shell.fade_phase;
  fade = replay.shell.fade;
  // The result screen offers the name that was confirmed.
  if (!replay.name.empty()) player_name = TextFromUtf8(replay.name);
  // Saved before the take is moved into playback, so the finish can be compared later.
  const int32_t recorded_ms = replay.finish_ms;
  StartPlayback(std::move(replay.take), true, then_play);
  while (Frame()) {
    if (after_each_frame) after_each_frame();
    // Playing on live never checks for divergence, since live input takes over after the take.
    if (then_play) continue;
    const std::string diverged = WatchDivergence(recorded_ms);
    if (diverged.empty()) continue;
    // The game went another way than the replay: stop on this frame and say so until
    // the player leaves.
    std::fprintf(stderr, "Murkhollow: %s\n", diverged.c_str());
    AppTitle("Murkhollow - " + diverged);
    if (on_diverged) on_diverged(diverged);
    constexpr int HOLD_MS = 16;  // how often the held frame's window is looked after
    while (!AppTerminate()) Delay(HOLD_MS);
    return 0;
  }
  return 0;
}

std::string WatchDivergence(int32_t recorded_ms) {
  const PlaybackReport& report = Playback();
  // frames_played counts the frames fed so far, so the current frame is one less, or 0 when none
  // were fed.
  const size_t frame = report.frames_played > 0 ? report.frames_played - 1 : 0;
  if (!report.desync.empty()) return "the replay diverges at frame " + std::to_string(frame) + ": " + report.desync;
  // Nothing is judged until the game has left its screen and playback is over.
  if (!report.left_game || PlayingBack()) return "";
  const bool finished = app_state == SCREEN_NAME_ENTRY || app_state == SCREEN_RESULT;
  const int32_t played_ms = finished ? Game::finish_time : -1;
  // Equal times agree, and so does -1 on both sides for a game left unfinished; for example, 83210
  // against 83210 gives "".
  if (played_ms == recorded_ms) return "";
  return "the replay diverges at frame " + std::to_string(report.left_in_frame) + ": the game " +
         (played_ms >= 0 ? "finishes in " + std::to_string(played_ms) + " ms" : "was left unfinished") + ", the replay says " +
         (recorded_ms >= 0 ? std::to_string(recorded_ms) + " ms" : "unfinished");
}
