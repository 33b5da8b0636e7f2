/*
 * Holds the frame snapshot and screen states and runs the transition: ChangeState starts a
 * fade-out, UpdateStates raises fade to 1, switches app_state, then lowers fade to 0.
 */
#include "frame/frame_state.h"

#include <algorithm>

#include "platform/game_marks.h"
#include "platform/graphics.h"

int time_now = 0;
int mouse_x = 0;
int mouse_y = 0;
int mouse_hits = 0;

int app_state = SCREEN_MENU;
int next_state = SCREEN_MENU;
int fade_phase = FADE_IN;
float fade = 1.0f;

void App::UpdateStates() {
  switch (fade_phase) {
    case FADE_IN:
      fade = fade - FADE_STEP;
      if (!(fade > 0.0f)) {
        fade = 0.0f;
        fade_phase = FADE_NONE;
      }
      break;
    case FADE_OUT:
      fade = fade + FADE_STEP;
      if (!(fade < 1.0f)) {
        fade = 1.0f;
        fade_phase = FADE_IN;
        if (app_state == SCREEN_GAME && next_state != SCREEN_GAME) MarkGameEnd();
        app_state = next_state;
      }
      break;
    default:
      break;
  }
}

void App::ChangeState(int state) {
  next_state = state;
  fade_phase = FADE_OUT;
}

float SlideAmount(float lag) {
  // Fade 0.75, lag 0: v = 0.5, slide 0.25; lag 0 stays at rest until fade passes 0.5.
  const float v = std::max(0.0f, 2.0f * fade + lag - 1.0f);
  return v * v;
}

void SetSlide(float lag) { SetOrigin(0.0f, -768.0f * SlideAmount(lag)); }
