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

// F11 alone or with any modifier, and Enter (either one) with Alt.
bool TogglesFullScreen(const SDL_Keysym& key) {
  if (key.sym == SDLK_F11) return true;
  return (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0;
}

}  // namespace

void SdlInput::Handle(const SDL_Event& event, const PictureMap& map, InputState& input) {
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
      input.MouseMoved(map.GameX(event.motion.x), map.GameY(event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      ButtonDown(event.button, map, input);
      break;
    case SDL_MOUSEBUTTONUP:
      ButtonUp(event.button, map, input);
      break;
    case SDL_KEYDOWN:
      KeyDown(event.key, input);
      break;
    case SDL_KEYUP:
      KeyUp(event.key);
      break;
    case SDL_TEXTINPUT:
      input.QueueText(event.text.text);
      break;
    default:
      break;
  }
}

bool SdlInput::TakeFullScreenToggle() {
  const bool requested = toggle_requested_;
  toggle_requested_ = false;
  return requested;
}

void SdlInput::ButtonDown(const SDL_MouseButtonEvent& button, const PictureMap& map, InputState& input) {
  input.MouseMoved(map.GameX(button.x), map.GameY(button.y));
  if (button.button == SDL_BUTTON_LEFT) input.LeftPressed();
  // Keep receiving positions while the button is dragged outside the window.
  if (held_buttons_ == 0) SDL_CaptureMouse(SDL_TRUE);
  held_buttons_ |= SDL_BUTTON(button.button);
}

void SdlInput::ButtonUp(const SDL_MouseButtonEvent& button, const PictureMap& map, InputState& input) {
  input.MouseMoved(map.GameX(button.x), map.GameY(button.y));
  if (held_buttons_ == 0) return;
  held_buttons_ &= ~SDL_BUTTON(button.button);
  if (held_buttons_ == 0) SDL_CaptureMouse(SDL_FALSE);
}

void SdlInput::KeyDown(const SDL_KeyboardEvent& key, InputState& input) {
  // The switching keys never reach the game. Their auto-repeats do not switch again,
  // and Enter's stay the window's even once Alt is let go before Enter.
  if (TogglesFullScreen(key.keysym) || (key.repeat != 0 && key.keysym.sym == toggle_key_)) {
    if (key.repeat == 0) {
      toggle_key_ = key.keysym.sym;
      toggle_requested_ = true;
    }
    return;
  }
  const int code = ControlCode(key.keysym.sym);
  if (code == 0) return;
  input.KeyPressed(code, key.repeat != 0);
  input.QueueChar(static_cast<uint16_t>(code));
}

void SdlInput::KeyUp(const SDL_KeyboardEvent& key) {
  if (key.keysym.sym == toggle_key_) toggle_key_ = 0;
}
