// The shell: start-up, the frame loop, the screen states and their sliding transitions,
// and the frame snapshot that every screen reads instead of asking the platform.
#pragma once

#include <memory>

#include "platform/clock.h"

constexpr int SCREEN_MENU = 0;
constexpr int SCREEN_GAME = 1;
constexpr int SCREEN_NAME_ENTRY = 2;  // game over with a ranked time
constexpr int SCREEN_RESULT = 3;      // game over without a ranked time
constexpr int SCREEN_QUIT = 4;

constexpr int FADE_IN = 0;    // the current screen slides in: fade falls toward 0
constexpr int FADE_NONE = 1;  // no transition
constexpr int FADE_OUT = 2;   // the current screen slides out: fade rises toward 1, then the state switches

constexpr float FADE_STEP = 1.0f / 60.0f;
constexpr int SCREEN_WIDTH = 1024;
constexpr int SCREEN_HEIGHT = 768;
constexpr const char* ICON_FILE = "gfx/icon.png";  // the window's icon; the game runs without it

// The frame snapshot, written once per frame before any screen runs.
extern int time_now;    // milliseconds of the platform clock
extern int mouse_x;     // client-area pixels
extern int mouse_y;
extern int mouse_hits;  // left-button presses since the previous frame

extern int app_state;   // screen run this frame
extern int next_state;  // screen to switch to when the fade-out completes
extern int fade_phase;
extern float fade;      // 0 every element at rest, 1 every element slid out of the window
extern std::unique_ptr<TTimer> frame_timer;  // 16 ms ticks

struct App {
  // Creates the shared objects and loads the font, the table and the art, before any
  // window exists. Throws StartupError when a file the game needs is unusable.
  static void Startup();
  // Opens the window and runs the frame loop until the program ends; returns the exit status.
  static int Main();
  // The part of Main before the loop: seed, window with its icon, clear colour, resting
  // blend mode. False when the window cannot be opened.
  static bool OpenWindow();
  // One pass of the frame loop. False when the program ends instead: a close request
  // read before the frame, or the quit screen after its pause.
  static bool Frame();
  // Advances the transition by one frame; called by the frame loop only.
  static void UpdateStates();
  // Asks for a switch to another screen; screens call it at any time in their frame.
  static void ChangeState(int state);
  // Back to the state of a fresh start (tests run many starts in one process).
  static void Reset();
};

// The slide of an element with the given lag (0 arrives first, 1 last) at the current fade.
float SlideAmount(float lag);
// Moves the drawing origin up by 768 x SlideAmount(lag); hit tests are never moved.
void SetSlide(float lag);
