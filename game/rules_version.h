// The version of the game's rules: everything a replay's re-run depends on (what a
// frame's input does, the playfield's timing, spawning, scoring). A change that makes any
// recorded game play out otherwise raises it; replays of another version are refused by
// the verifier, and the kept games under tests/replays are recorded anew.
#pragma once

#include <cstdint>

constexpr uint16_t GAME_RULES_VERSION = 1;
