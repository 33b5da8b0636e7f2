#include "platform/sdl/window_change.h"

void NoteWindowChange(const SDL_Event& event, StillFrames& frames) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
          frames.SetHidden(true);
          return;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_EXPOSED:
          frames.SetHidden(false);
          frames.ScreenLost();
          return;
        case SDL_WINDOWEVENT_CLOSE:
          return;
        default:  // moved, resized, focus, pointer in or out, another display, ...
          frames.ScreenLost();
          return;
      }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
    case SDL_DISPLAYEVENT:
      frames.ScreenLost();
      return;
    default:
      return;
  }
}
