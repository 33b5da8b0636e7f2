// The game screen: its art, the game record, the fixed tables, spawning and the frame loop.
// Game holds functions and the one game record of the program; it is never instantiated.
#pragma once

#include <array>
#include <memory>

#include "platform/image.h"

class TGameObjectFace;
class TGameObjectLayer;

constexpr int WAVE_COUNT = 10;
constexpr int LANE_COUNT = 5;
constexpr int MONSTER_FACE_COUNT = 7;
constexpr int HELPER_FACE_COUNT = 2;
constexpr int TOKEN_FACE_COUNT = 3;

struct Game {
  // The game record: times are milliseconds of the platform clock, 0 = not set.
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

  // Loads all art, once at start-up; throws StartupError naming a file it cannot use.
  static int Load();
  // Starts a fresh game: record, lead-in clock and five new lanes. Called by the menu.
  static int ResetGame();
  // One frame of the game screen.
  static int Run();
  // Starts and ends the token special; called by Run after the lanes.
  static int CheckTokenSpecial();

  static int CountMonsters();
  static int CountHelpers();
  static int SpawnRandomMonster();
  static int SpawnRandomHelper();
  static int HelperPlaceAvailable(int lane, int side);
};

constexpr float GRID = 64.0f;  // pixels per unit of a lane position

// Monster spot of each lane in GRID units; lane 4 is the frontmost.
inline constexpr std::array<std::array<float, 2>, LANE_COUNT> lane_positions{{
    {4.0f, 4.0f}, {12.0f, 4.0f}, {6.0f, 4.75f}, {10.0f, 5.5f}, {8.0f, 6.25f}}};
// Monsters and helpers per wave, indexed by the waves already spawned.
inline constexpr std::array<int, WAVE_COUNT> wave_monsters{1, 1, 2, 2, 2, 3, 3, 3, 3, 3};
inline constexpr std::array<int, WAVE_COUNT> wave_helpers{0, 1, 1, 2, 3, 2, 3, 4, 5, 6};

// The art, loaded once by Game::Load and kept for the whole run.
extern std::array<std::unique_ptr<TGameObjectFace>, MONSTER_FACE_COUNT> monster_faces;
extern std::array<std::unique_ptr<TGameObjectFace>, HELPER_FACE_COUNT> helper_faces;  // index = side
extern std::array<std::unique_ptr<TGameObjectFace>, TOKEN_FACE_COUNT> token_faces;    // index = class
extern std::unique_ptr<TImage> special_image;       // centre handle
extern std::unique_ptr<TImage> background_image;    // top-left handle
extern std::unique_ptr<TImage> shadow_image;        // centre handle
extern std::unique_ptr<TImage> token_shadow_image;  // centre handle
extern std::unique_ptr<TImage> countdown_image;     // 3 frames of 128 x 128, centre handle

// The five lanes, recreated by every reset; empty until the first game.
extern std::array<std::shared_ptr<TGameObjectLayer>, LANE_COUNT> lanes;
