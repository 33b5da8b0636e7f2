// The game-over screen: the finished time and, for a ranked time, the name entry.
#pragma once

#include "platform/text.h"

constexpr int MAX_NAME_LENGTH = 20;

// The name typed last; offered again by the next ranked game.
extern Text player_name;

struct Gameover {
  // One frame of the screen: flag 1 with name entry (ranked time), 0 without.
  static void Run(int flag);
};
