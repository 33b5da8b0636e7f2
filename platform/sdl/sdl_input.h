// Turns SDL's window events into the shared input state: mouse position and presses,
// the Escape key, the queue of typed characters, focus changes and the close request.
// Mouse positions arrive in window pixels and leave in the game's coordinates; the keys
// that switch full screen are the window's and never reach the game.
#pragma once

#include <SDL.h>

#include "platform/input_state.h"
#include "platform/sdl/window_fit.h"

class SdlInput {
 public:
  // Called by the backend's event pump for each event it takes from SDL, with where the
  // game's picture sits in the window now.
  void Handle(const SDL_Event& event, const PictureMap& map, InputState& input);
  // True once after F11 or Alt+Enter was pressed: the backend switches full screen.
  bool TakeFullScreenToggle();

 private:
  void ButtonDown(const SDL_MouseButtonEvent& button, const PictureMap& map, InputState& input);
  void ButtonUp(const SDL_MouseButtonEvent& button, const PictureMap& map, InputState& input);
  void KeyDown(const SDL_KeyboardEvent& key, InputState& input);
  void KeyUp(const SDL_KeyboardEvent& key);

  uint32_t held_buttons_ = 0;    // one bit per mouse button held; the pointer is captured while any is
  bool toggle_requested_ = false;
  SDL_Keycode toggle_key_ = 0;   // the key that switched full screen while it is held, 0 when none
};
