// The shell: start-up, the frame loop and the end of the program. The screen states and
// the frame snapshot it writes are in frame/frame_state.h.
#pragma once

#include <memory>

#include "frame/frame_state.h"
#include "platform/clock.h"

constexpr int SCREEN_WIDTH = 1024;
constexpr int SCREEN_HEIGHT = 768;
constexpr const char* ICON_FILE = "gfx/icon.png";  // the window's icon; the game runs without it

extern std::unique_ptr<TTimer> frame_timer;  // 16 ms ticks

namespace App {
// Creates the shared objects and loads the font, the table and the art, before any
// window exists. Throws StartupError when a file the game needs is unusable.
void Startup();
// Opens the window and runs the frame loop until the program ends; returns the exit status.
int Main();
// The part of Main before the loop: seed, window with its icon, clear colour, resting
// blend mode. False when the window cannot be opened.
bool OpenWindow();
// One pass of the frame loop. False when the program ends instead: a close request
// read before the frame, or the quit screen after its pause.
bool Frame();
// Ends what Startup made, in the reverse order: the art, the font, the frame timer.
// The program entry calls it before it ends the backend.
void Shutdown();
// Back to the state of a fresh start (tests run many starts in one process).
void Reset();
}  // namespace App
