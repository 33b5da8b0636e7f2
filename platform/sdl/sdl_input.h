// Turns SDL's window events into the shared input state: mouse position and presses,
// the Escape key, the queue of typed characters, focus changes and the close request.
#pragma once

#include <SDL.h>

#include "platform/input_state.h"

class SdlInput {
 public:
  // Called by the backend's event pump for each event it takes from SDL.
  void Handle(const SDL_Event& event, InputState& input);

 private:
  void ButtonDown(const SDL_MouseButtonEvent& button, InputState& input);
  void ButtonUp(const SDL_MouseButtonEvent& button, InputState& input);
  void KeyDown(const SDL_KeyboardEvent& key, InputState& input);

  uint32_t held_buttons_ = 0;  // one bit per mouse button held; the pointer is captured while any is
};
