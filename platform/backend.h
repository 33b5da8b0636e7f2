// What a platform backend does: the real one (SDL2 window, OpenGL drawing, the system
// clock), the browser's (WebGL drawing, HTML5 input, the page's clock) and the headless
// one (virtual clock, scripted input, recorded draw calls) sit behind this, and nothing
// above the platform layer knows which one runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/draw_state.h"
#include "platform/image.h"

class InputState;

class Backend {
 public:
  virtual ~Backend() = default;

  // Opens the window with the application title and icon (an icon of width 0 is none);
  // false when it cannot be opened.
  virtual bool OpenWindow(const std::string& title, const TPixmap& icon, int width, int height) = 0;
  // A new title for the open window (a backend without a title bar ignores it).
  virtual void SetTitle(const std::string&) {}
  // Handles the waiting window messages, feeding input into the shared input state.
  virtual void PumpEvents(InputState& input) = 0;
  virtual void Clear(const DrawState& state) = 0;
  virtual void Flip() = 0;
  virtual void DrawImage(TImage& image, int frame, float x, float y, const DrawState& state) = 0;
  virtual void DrawRect(float x, float y, float width, float height, const DrawState& state) = 0;
  // Frees the device textures the backend made for the image and empties its list; the
  // image is going. A backend that makes none has nothing to free.
  virtual void FreeTextures(TImage& image) { image.textures.clear(); }

  // Milliseconds of a monotonic clock that never starts at 0.
  virtual int64_t Millisecs() = 0;
  virtual void Delay(int ms) = 0;
  // Blocks, pumping window messages, until a tick of the given period has come since
  // *next_tick_ns was last set; missed ticks are not made up.
  virtual void WaitTick(int64_t period_ns, int64_t& next_tick_ns, InputState& input) = 0;

  // Tells the player something went wrong: stderr always, a message box where a display is.
  virtual void ShowError(const std::string& message) = 0;
};

// The backend in use; the program entry installs one before anything else runs and ends
// it, with SetBackend(nullptr), after everything that draws is gone.
void SetBackend(std::unique_ptr<Backend> backend);
Backend& CurrentBackend();
bool HasBackend();
