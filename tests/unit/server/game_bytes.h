// Test support: the replay bytes of a small finished game, for the server's tests of
// games and their storage.
#pragma once

#include <string>
#include <vector>

#include "records/replay_file.h"

// The bytes of a small finished game under a name; `press` is the presses in its frame.
inline std::string GameBytes(const std::string& name, int press = 1) {
  ReplayFile game;
  game.fingerprint = 0x1234;
  game.finish_ms = 61000;
  game.name = name;
  game.take.rng_state = 42;
  game.take.frames.resize(1);
  game.take.frames[0].clock = 5000;
  game.take.frames[0].presses = press;
  const std::vector<uint8_t> bytes = EncodeReplay(game);
  return {bytes.begin(), bytes.end()};
}
