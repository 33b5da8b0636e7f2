// The game's window: opened at the game's size, or scaled down to what a small desktop can
// hold; full screen and back; and where the game's picture sits inside it, for the drawing
// and the mouse. The game itself always works in its own size.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/sdl/window_fit.h"

class GameWindow {
 public:
  GameWindow(int game_width, int game_height)
      : game_width_(game_width), game_height_(game_height), map_(game_width, game_height, {}) {}
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;
  ~GameWindow();

  // Called by the backend's OpenWindow: opens the window, shown; false with SDL's error set.
  bool Open(const std::string& title);
  SDL_Window* Sdl() const { return window_; }

  // F11 and Alt+Enter: the desktop's full screen with the picture as large as it fits,
  // or back to the window.
  void ToggleFullScreen();
  // Called after each batch of window events: fits the window again once the frame's
  // borders become known, and places the picture in the drawable. True when the drawable
  // or the picture in it changed size or place since the last call: the canvas must
  // follow, and whatever is on screen is out of date and must be drawn again.
  bool Update();

  const PictureMap& Map() const { return map_; }
  int DrawableWidth() const { return drawable_width_; }
  int DrawableHeight() const { return drawable_height_; }

 private:
  // The window shrinks to fit the usable area again when the frame's borders turn out
  // to be other than those it was placed with.
  void RefitToBorders();

  int game_width_, game_height_;
  SDL_Window* window_ = nullptr;
  bool usable_known_ = false;  // false: the desktop did not say, and the window keeps the game's size
  PixelRect usable_;           // the desktop's usable area when the window opened
  FrameBorders borders_;       // the frame's borders the window was last placed with
  PictureMap map_;
  int drawable_width_ = 0, drawable_height_ = 0;
};
