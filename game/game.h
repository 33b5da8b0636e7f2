// The game screen: the fixed tables, the lanes, spawning and the frame loop, working on the
// game record and the art of the playfield. Game holds functions and the one game record
// of the program; it is never instantiated.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "playfield/game_art.h"
#include "playfield/game_record.h"

class TGameObjectLayer;

constexpr int WAVE_COUNT = 10;
constexpr int LANE_COUNT = 5;

// The game record's fields are Game's own: Game::wave, Game::click and so on.
struct Game : GameRecord {
  // Loads all art, once at start-up; throws StartupError naming a file it cannot use.
  static int Load();
  // Frees the lanes and the art, the reverse of Load; at the end of the program.
  static void Unload();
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
  // A hash of the faces' pixels, whose solid parts decide every hit: a replay recorded
  // with other pictures would not play the same. Valid after Load.
  static uint64_t GameplayFingerprint();
};

// Monster spot of each lane in GRID units; lane 4 is the frontmost.
inline constexpr std::array<std::array<float, 2>, LANE_COUNT> lane_positions{{
    {4.0f, 4.0f}, {12.0f, 4.0f}, {6.0f, 4.75f}, {10.0f, 5.5f}, {8.0f, 6.25f}}};
// Monsters and helpers per wave, indexed by the waves already spawned.
inline constexpr std::array<int, WAVE_COUNT> wave_monsters{1, 1, 2, 2, 2, 3, 3, 3, 3, 3};
inline constexpr std::array<int, WAVE_COUNT> wave_helpers{0, 1, 1, 2, 3, 2, 3, 4, 5, 6};

// The five lanes, recreated by every reset; empty until the first game.
extern std::array<std::shared_ptr<TGameObjectLayer>, LANE_COUNT> lanes;
