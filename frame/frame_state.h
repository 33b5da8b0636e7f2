// What every screen reads and changes in a frame: the frame snapshot, the screen states
// and their sliding transitions. The frame loop itself is the program's (app/shell.h).
#pragma once

constexpr int SCREEN_MENU = 0;
constexpr int SCREEN_GAME = 1;
constexpr int SCREEN_NAME_ENTRY = 2;  // game over with a ranked time
constexpr int SCREEN_RESULT = 3;      // game over without a ranked time
constexpr int SCREEN_QUIT = 4;

constexpr int FADE_IN = 0;    // the current screen slides in: fade falls toward 0
constexpr int FADE_NONE = 1;  // no transition
constexpr int FADE_OUT = 2;   // the current screen slides out: fade rises toward 1, then the state switches

constexpr float FADE_STEP = 1.0f / 60.0f;

// The frame snapshot, written once per frame before any screen runs.
extern int time_now;    // milliseconds of the platform clock
extern int mouse_x;     // client-area pixels
extern int mouse_y;
extern int mouse_hits;  // left-button presses since the previous frame

extern int app_state;   // screen run this frame
extern int next_state;  // screen to switch to when the fade-out completes
extern int fade_phase;
extern float fade;      // 0 every element at rest, 1 every element slid out of the window

// App holds functions only; the program's part of it (start-up, the frame loop) is in
// app/shell.h, this part is what the screens call.
namespace App {
// Advances the transition by one frame; called by the frame loop only.
void UpdateStates();
// Asks for a switch to another screen; screens call it at any time in their frame.
void ChangeState(int state);
}  // namespace App

// The slide of an element with the given lag (0 arrives first, 1 last) at the current fade.
float SlideAmount(float lag);
// Moves the drawing origin up by 768 x SlideAmount(lag); hit tests are never moved.
void SetSlide(float lag);
