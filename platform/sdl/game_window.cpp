#include "platform/sdl/game_window.h"

namespace {

// The window opens on the first display, as SDL_WINDOWPOS_CENTERED places it.
constexpr int DISPLAY = 0;

}  // namespace

bool GameWindow::Open(const std::string& title) {
  SDL_Rect usable;
  usable_known_ = SDL_GetDisplayUsableBounds(DISPLAY, &usable) == 0;
  usable_ = {usable.x, usable.y, usable.w, usable.h};
  // The frame is not known before the window is shown: a first guess without one.
  borders_ = {};
  WindowPlacement place{false, {0, 0, game_width_, game_height_}};
  if (usable_known_) place = PlaceWindow(game_width_, game_height_, usable_, borders_);
  const int x = place.scaled ? place.client.x : SDL_WINDOWPOS_CENTERED_DISPLAY(DISPLAY);
  const int y = place.scaled ? place.client.y : SDL_WINDOWPOS_CENTERED_DISPLAY(DISPLAY);
  window_ = SDL_CreateWindow(title.c_str(), x, y, place.client.width, place.client.height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  return window_ != nullptr;
}

GameWindow::~GameWindow() {
  if (window_) SDL_DestroyWindow(window_);
}

void GameWindow::ToggleFullScreen() {
  if (!window_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    SDL_Log("cannot switch full screen %s: %s", full ? "off" : "on", SDL_GetError());
  }
}

bool GameWindow::Update() {
  if (!window_) return false;
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) == 0) RefitToBorders();
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  const PixelRect picture = FitPicture(game_width_, game_height_, width, height);
  // The same picture in a drawable of another size still sits elsewhere for GL, which
  // counts rows from the bottom, and leaves other bars.
  if (picture == map_.Picture() && width == drawable_width_ && height == drawable_height_) return false;
  drawable_width_ = width;
  drawable_height_ = height;
  map_ = PictureMap(game_width_, game_height_, picture);
  return true;
}

void GameWindow::RefitToBorders() {
  FrameBorders borders;
  // No frame reads as none known yet (or none at all, as the window was first placed),
  // and so does the frame of a window just back from full screen until the window
  // manager has framed it again.
  if (!usable_known_ ||
      SDL_GetWindowBordersSize(window_, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0 ||
      borders == FrameBorders{} || borders == borders_) {
    return;
  }
  borders_ = borders;
  const WindowPlacement place = PlaceWindow(game_width_, game_height_, usable_, borders_);
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (!place.scaled || (width == place.client.width && height == place.client.height)) return;
  SDL_SetWindowSize(window_, place.client.width, place.client.height);
  SDL_SetWindowPosition(window_, place.client.x, place.client.y);
}
