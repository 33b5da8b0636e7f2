// The game-over screen: the finished time and, for a ranked time, the name entry.
#pragma once

#include "platform/text.h"

constexpr int MAX_NAME_LENGTH = 20;

// The name typed last; offered again by the next ranked game.
extern Text player_name;

// Gameover::Run's flag, a yes/no: the ranked time's name entry, or the result alone.
constexpr int GAMEOVER_NAME_ENTRY = 1;
constexpr int GAMEOVER_RESULT_ONLY = 0;

struct Gameover {
  // One frame of the screen: flag GAMEOVER_NAME_ENTRY with name entry (ranked time),
  // GAMEOVER_RESULT_ONLY without.
  static void Run(int flag);
};
