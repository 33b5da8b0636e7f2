#include "platform/sdl/sdl_input.h"

namespace {

// The keys that count as hits and queue their control character; SDL delivers every
// printable character as text instead.
int ControlCode(SDL_Keycode key) {
  switch (key) {
    case SDLK_BACKSPACE:
      return KEY_BACKSPACE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KEY_ENTER;
    case SDLK_ESCAPE:
      return KEY_ESCAPE;
    default:
      return 0;
  }
}

}  // namespace

void SdlInput::Handle(const SDL_Event& event, InputState& input) {
  switch (event.type) {
    case SDL_QUIT:
      input.RequestClose();
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) input.RequestClose();
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        input.FocusChanged();
      }
      break;
    case SDL_MOUSEMOTION:
      input.MouseMoved(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      ButtonDown(event.button, input);
      break;
    case SDL_MOUSEBUTTONUP:
      ButtonUp(event.button, input);
      break;
    case SDL_KEYDOWN:
      KeyDown(event.key, input);
      break;
    case SDL_TEXTINPUT:
      input.QueueText(event.text.text);
      break;
    default:
      break;
  }
}

void SdlInput::ButtonDown(const SDL_MouseButtonEvent& button, InputState& input) {
  input.MouseMoved(button.x, button.y);
  if (button.button == SDL_BUTTON_LEFT) input.LeftPressed();
  // Keep receiving positions while the button is dragged outside the window.
  if (held_buttons_ == 0) SDL_CaptureMouse(SDL_TRUE);
  held_buttons_ |= SDL_BUTTON(button.button);
}

void SdlInput::ButtonUp(const SDL_MouseButtonEvent& button, InputState& input) {
  input.MouseMoved(button.x, button.y);
  if (held_buttons_ == 0) return;
  held_buttons_ &= ~SDL_BUTTON(button.button);
  if (held_buttons_ == 0) SDL_CaptureMouse(SDL_FALSE);
}

void SdlInput::KeyDown(const SDL_KeyboardEvent& key, InputState& input) {
  const int code = ControlCode(key.keysym.sym);
  if (code == 0) return;
  input.KeyPressed(code, key.repeat != 0);
  input.QueueChar(static_cast<uint16_t>(code));
}
