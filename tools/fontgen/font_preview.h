#pragma once

#include "font_sheet.h"
#include "rgba_image.h"

// Three 1024 x 768 screens stacked: the title menu with its buttons and highscore rows,
// the game-over screen with name entry, and the in-game texts over light and dark
// ground, with thin guides at the y each text is centred on. For judging the font by eye.
RgbaImage RenderFontPreview(const FontSheet& font);
