// The two moments of a game that the platform needs to hear about from the game: its
// reset and the moment its screen is left. Between them the platform keeps every value
// the game reads from it, so that the game can be played again as it was played.
#pragma once

// Called by the game's reset (Start Game); a second reset before the game screen is
// left changes nothing: the game began with the first.
void MarkGameStart();
// Called by the shell when the game screen has been left (to the result, or to the menu).
void MarkGameEnd();
