// Watching a recorded game: the program's --replay. The game runs with its own drawing,
// fed the recorded values at the recorded pace, and ends on the result screen; Escape or
// the close box leaves. Nothing is written while watching.
#pragma once

#include <functional>
#include <string>

#include "records/replay_file.h"

// The replay named on the command line: "last", a table row "1" to "10", or a file path.
// Call after App::Startup (the table and the art are loaded). "" when it is in `replay`;
// otherwise what is wrong, for the player.
std::string LoadReplayToWatch(const std::string& which, ReplayFile& replay);

namespace App {
// Opens the window and plays the replay; returns the exit status like Main. The browser's
// page hears after each frame how far the watching is. With then_play the game goes on
// with the live input once the replay is over, and keeps its table and replays as when
// played (the browser test that needs a whole game fed to it).
// A replay that diverges (the game leaves its screen before the last frame, is still
// running after it, or finishes in another time) stops on that frame: one line on stderr,
// the window's title and on_diverged say so, and the frame stays until the player leaves.
int Watch(ReplayFile replay, const std::function<void()>& after_each_frame = {}, bool then_play = false,
          const std::function<void(const std::string&)>& on_diverged = {});
}  // namespace App

// Where and how the game being watched has gone another way than its replay, whose
// recorded finishing time is given; "" while it has not. Asked after each frame.
std::string WatchDivergence(int32_t recorded_ms);
