// Placing the monsters and helpers of a wave; called by Game::Run when a wave starts.
#include "game/game.h"
#include "platform/random.h"
#include "playfield/game_object_layer.h"
#include "playfield/helper.h"
#include "playfield/monster.h"

namespace {

constexpr int SIDE_COUNT = 2;  // helper places per lane: left and right of the monster

}  // namespace

int Game::CountMonsters() {
  int count = 0;
  for (const auto& lane : lanes) {
    if (lane->monster) ++count;
  }
  return count;
}

int Game::CountHelpers() {
  int count = 0;
  for (const auto& lane : lanes) count += lane->helpers.Count();
  return count;
}

int Game::SpawnRandomMonster() {
  // Checked first, so a full set of lanes draws no number and never loops.
  if (CountMonsters() == LANE_COUNT) return 0;
  int lane;
  do {
    lane = RandInt(RandomUse::WAVES, LANE_COUNT - 1);
  } while (lanes[static_cast<size_t>(lane)]->monster);
  const int face = RandInt(RandomUse::WAVES, MONSTER_FACE_COUNT - 1);
  const auto spot = lane_positions[static_cast<size_t>(lane)];
  std::make_shared<TMonster>()
      ->Init(monster_faces[static_cast<size_t>(face)].get(), lanes[static_cast<size_t>(lane)].get())
      ->Position(spot[0], spot[1]);
  return 0;
}

int Game::HelperPlaceAvailable(int lane, int side) {
  const TGameObjectLayer& layer = *lanes[static_cast<size_t>(lane)];
  if (!layer.monster) return 0;
  // A helper holds its side for as long as it is in the list, retreating or not.
  int available = 1;
  layer.helpers.ForEach([&](const THelper& helper) {
    if (helper.class_ == side) available = 0;
  });
  return available;
}

int Game::SpawnRandomHelper() {
  // Counted before any draw, so surplus calls spawn nothing instead of looping.
  int free_places = 0;
  for (int lane = 0; lane < LANE_COUNT; ++lane) {
    for (int side = 0; side < SIDE_COUNT; ++side) free_places += HelperPlaceAvailable(lane, side);
  }
  if (free_places == 0) return 0;
  int lane, side;
  do {
    lane = RandInt(RandomUse::HELPERS, LANE_COUNT - 1);
    side = RandInt(RandomUse::HELPERS, SIDE_COUNT - 1);
  } while (HelperPlaceAvailable(lane, side) == 0);
  std::make_shared<THelper>()->Init(side, lanes[static_cast<size_t>(lane)].get());
  return 0;
}
