#pragma once

#include <string>

// Three 1024 x 768 screens stacked, all drawn by the game's own code with the font at
// font_stem (+ ".png", ".dat"): the title menu with its buttons and highscore rows, the
// game-over screen with name entry, and the in-game texts over light and dark ground,
// with thin guides at the y each text is centred on. For judging the font by eye.
// False, after saying why on stderr, when the font cannot be used or the file written.
bool WriteFontPreview(const std::string& font_stem, const std::string& path);
