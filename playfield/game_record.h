// The game record: the one state of a game in progress, read and written by the game
// screen and by the playfield objects (a click taken, a token put into its slot).
// Game builds on it; it holds fields only and is never instantiated.
#pragma once

#include <array>

struct GameRecord {
  // Times are milliseconds of the platform clock, 0 = not set.
  static inline int wave = 0;              // waves spawned so far, 0-10
  static inline int start_time = 0;        // clock zero: time_now at the reset + 5000
  static inline int elapsed = 0;           // time_now - start_time; negative during the countdown
  static inline int finish_time = 0;       // the time the clock shows, ranked at the end
  static inline int end_time = 0;          // when the game screen is left; 0 while playing
  static inline std::array<int, 3> token_slots{-1, -1, -1};  // token class per slot, -1 empty
  static inline int tokens_collected = 0;  // filled slots, also the next free one
  static inline int special = 0;           // running special: 0 none, 1 three alike, 2 a pair, 3 all different
  static inline int special_end = 0;       // when the special ends; 0 when none runs
  static inline int click = 0;             // clicks of this frame not yet taken by an object
  static inline bool race_course = false;  // a race's game: its draws come from the race's streams
};
