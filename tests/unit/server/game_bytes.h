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
  game.take.reads = {{ReadKind::CLOSE_REQUEST, 0, 0}, {ReadKind::CLOCK, 0, 5000}, {ReadKind::MOUSE_HITS, 0, press}};
  game.take.frame_ends = {3};
  const std::vector<uint8_t> bytes = EncodeReplay(game);
  return {bytes.begin(), bytes.end()};
}
