// The window's icon for the title bar and the task switcher.
#pragma once

#include <SDL.h>

#include "platform/image.h"

// Gives the window the RGBA pixels as its icon; an empty pixmap leaves the system's icon.
void SetWindowIcon(SDL_Window* window, const TPixmap& icon);
