// The 384 x 64 button of the menu and the game-over screen.
#pragma once

#include "platform/text.h"

// Draws a button centred at (x, y); true when the left button was pressed over its resting
// place this frame. The click is not consumed.
bool DrawButton(const Text& caption, float x, float y);
