// Murkhollow in the browser: the same game on the web backend. Its files live in the
// folder /murkhollow of the page's file system: gfx/ packaged with the page, the table
// kept in the browser's storage.
#include <string>

#include "app/program_run.h"
#include "app/replay_watch.h"
#include "app/shell.h"
#include "frame/frame_state.h"
#include "game/game.h"
#include "platform/graphics.h"
#include "platform/race.h"
#include "platform/replay_take.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_page.h"
#include "platform/web/web_storage.h"
#include "records/startup_error.h"

int main() {
  const ProgramRun run(MakeWebBackend());
  OpenStoredFiles("/murkhollow");
  // A #race= link: every game of this visit is a game of that race.
  SetRace(PageRace());
  try {
    App::Startup();
  } catch (const StartupError& failure) {
    ShowError(std::string("Murkhollow cannot start: ") + failure.what());
    return STARTUP_FAILURE_STATUS;
  }
  // A test may feed the game a recorded game as its input, then play on live.
  if (const std::string fed = PageTestFeed(); !fed.empty()) {
    ReplayFile replay;
    const std::string problem = LoadReplayToWatch(fed, replay);
    if (!problem.empty()) {
      ShowError("Murkhollow cannot play the replay: " + problem);
      return 1;
    }
    const int status = App::Watch(std::move(replay), {}, true);
    if (status == 0) ShowEndPage();
    return status;
  }
  // The page may ask for a replay to be watched (a shared link, an opened file, the best
  // run); watching keeps nothing, and a replay that cannot be played leaves the game.
  const std::string asked = PageReplayRequest();
  if (!asked.empty()) {
    ReplayFile replay;
    const std::string problem = LoadReplayToWatch(asked, replay);
    if (problem.empty()) {
      // Once the recorded frames are over the page hears how the watched game ended.
      bool told = false;
      const auto after_each_frame = [&told] {
        if (told || PlayingBack() || !Playback().desync.empty()) return;
        told = true;
        const bool finished = app_state == SCREEN_NAME_ENTRY || app_state == SCREEN_RESULT;
        PageReplayWatched(finished ? Game::finish_time : -1, static_cast<int>(Playback().frames_played));
      };
      const int watched = App::Watch(std::move(replay), after_each_frame, false,
                                     [](const std::string& what) { PageReplayDiverged(what); });
      if (watched == 0) ShowEndPage();
      return watched;
    }
    PageReplayRefused(problem);
  }
  const int status = App::Main();
  if (status == 0) ShowEndPage();
  return status;
}
