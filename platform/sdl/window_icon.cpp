#include "platform/sdl/window_icon.h"

void SetWindowIcon(SDL_Window* window, const TPixmap& icon) {
  if (icon.width <= 0 || icon.height <= 0) return;
  // SDL copies the pixels into the window's icon; the surface only borrows them meanwhile.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.pixels.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}
