// Spawning: monsters into free lanes, helpers into free places, the order of the random
// draws, and calls that find no room spawning nothing without looping.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "unit/playfield_fixture.h"

namespace {

class SpawningTest : public PlayfieldTest {
 protected:
  // The next number the generator would give: shows whether a call drew any.
  static int NextDraw(uint32_t seed_used) {
    // Reseeding overwrites the generator state, so this is called only after the draw it is
    // compared with has been taken.
    SeedRnd(seed_used);
    return RandInt(1000000);
  }
};

TEST_F(SpawningTest, MonstersGoToEmptyLanesOnTheirSpotsUntilAllFiveAreFull) {
  for (int i = 1; i <= LANE_COUNT; ++i) {
    Game::SpawnRandomMonster();
    EXPECT_EQ(Game::CountMonsters(), i) << "each call fills one more lane";
  }
  for (int lane = 0; lane < LANE_COUNT; ++lane) {
    const TMonster& monster = *Lane(lane).monster;
    // A monster's spot is its lane's entry in lane_positions times GRID, cut to an int, and its
    // float x starts on that spot.
    EXPECT_EQ(monster.pos_x, static_cast<int>(lane_positions[static_cast<size_t>(lane)][0] * GRID)) << "lane " << lane;
    EXPECT_EQ(monster.pos_y, static_cast<int>(lane_positions[static_cast<size_t>(lane)][1] * GRID)) << "lane " << lane;
    EXPECT_EQ(monster.x, static_cast<float>(monster.pos_x));
    EXPECT_TRUE(std::any_of(monster_faces.begin(), monster_faces.end(), [&](const auto& f) { return f.get() == monster.face; }))
        << "a face of the monster set, lane " << lane;
  }
  // Seeding right before the call on five full lanes lets the following draw show whether the call
  // took any numbers.
  SeedRnd(5);
  Game::SpawnRandomMonster();
  const int next = RandInt(1000000);
  EXPECT_EQ(next, NextDraw(5)) << "with every lane full no number is drawn";
  EXPECT_EQ(Game::CountMonsters(), LANE_COUNT);
}

TEST_F(SpawningTest, MonsterDrawsLanesUntilAFreeOneThenTheFaceThenItsPhase) {
  for (int lane : {0, 1, 3, 4}) PutMonster(lane);
  // Replays the expected draws from seed 21: RandInt(4) lane draws until lane 2, the only free
  // one, then the face, then the motion phase. The spawn must use the same numbers in the same
  // order to match.
  SeedRnd(21);
  int draws = 0;
  while (RandInt(4) != 2) ++draws;
  const int face = RandInt(6);
  const int offset = RandInt(359);
  SeedRnd(21);
  Game::SpawnRandomMonster();
  ASSERT_NE(Lane(2).monster, nullptr);
  EXPECT_EQ(Lane(2).monster->face, monster_faces[static_cast<size_t>(face)].get()) << "after " << draws << " lane draws that hit taken lanes";
  EXPECT_EQ(Lane(2).monster->motion_offset, offset);
}

TEST_F(SpawningTest, AHelperPlaceIsFreeOnlyBesideAMonsterAndWhileNoHelperHoldsItsSide) {
  PutMonster(2);
  PutMonster(3);
  THelper& leaving = PutHelper(3, 0);
  // A retracting helper still holds its side, so lane 3 side 0 counts as taken.
  leaving.state = THelper::STATE_RETRACT;
  struct Case {
    int lane, side, free;
    const char* why;
  } cases[] = {
      {0, 0, 0, "no monster, empty list"},
      {0, 1, 0, "no monster, empty list"},
      {2, 0, 1, "monster without helpers"},
      {2, 1, 1, "monster without helpers"},
      {3, 0, 0, "side held by a retreating helper"},
      {3, 1, 1, "other side"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Game::HelperPlaceAvailable(c.lane, c.side), c.free) << "lane " << c.lane << " side " << c.side << ": " << c.why;
  }
}

TEST_F(SpawningTest, HelpersFillEveryPlaceOnceThenFurtherCallsSpawnNothing) {
  for (int lane = 0; lane < LANE_COUNT; ++lane) PutMonster(lane);
  // Five monsters with two sides each give ten places, and each call must fill exactly one.
  for (int i = 1; i <= 2 * LANE_COUNT; ++i) {
    Game::SpawnRandomHelper();
    EXPECT_EQ(Game::CountHelpers(), i);
  }
  for (int lane = 0; lane < LANE_COUNT; ++lane) {
    std::multiset<int> sides;
    // class_ holds the helper's side, so each lane must show 0 and 1 once each.
    for (const THelper* helper : All(Lane(lane).helpers)) sides.insert(helper->class_);
    EXPECT_EQ(sides, (std::multiset<int>{0, 1})) << "one helper per side in lane " << lane;
  }
  SeedRnd(8);
  Game::SpawnRandomHelper();
  EXPECT_EQ(Game::CountHelpers(), 2 * LANE_COUNT);
  const int next = RandInt(1000000);
  EXPECT_EQ(next, NextDraw(8)) << "with no free place no number is drawn";
}

TEST_F(SpawningTest, ALeftoverHelperLeavesRoomForOneHelperLessInTheLastWave) {
  PutMonster(2);
  // The retracting helper stays in lane 2 after its monster is removed, and a new monster is put
  // there next.
  PutHelper(2, 1).state = THelper::STATE_RETRACT;  // from the previous monster of lane 2
  Lane(2).monster.reset();
  for (int lane : {0, 2, 4}) PutMonster(lane);
  // Three monsters give six places and the leftover already holds lane 2's side 1, so at most five
  // new helpers fit.
  for (int i = 0; i < wave_helpers[WAVE_COUNT - 1]; ++i) Game::SpawnRandomHelper();
  EXPECT_EQ(Game::CountHelpers(), 6) << "the leftover and 5 new helpers";
  for (int lane : {0, 2, 4}) EXPECT_EQ(Lane(lane).helpers.Count(), 2) << "lane " << lane;
}

TEST_F(SpawningTest, HelperDrawsLaneAndSideUntilAFreePlaceThenItsPhase) {
  for (int lane = 0; lane < LANE_COUNT; ++lane) {
    PutMonster(lane);
    for (int side : {0, 1})
      if (lane != 3 || side != 1) PutHelper(lane, side);
  }
  SeedRnd(33);
  int lane, side;
  do {
    // Each attempt draws the lane and then the side, repeated until it hits lane 3 side 1, the one
    // place left.
    lane = RandInt(4);
    side = RandInt(1);
  } while (lane != 3 || side != 1);
  const int offset = RandInt(359);
  SeedRnd(33);
  Game::SpawnRandomHelper();
  const auto helpers = All(Lane(3).helpers);
  ASSERT_EQ(helpers.size(), 2u);
  // The new helper comes after the lane's existing side 0 helper.
  EXPECT_EQ(helpers[1]->class_, 1);
  EXPECT_EQ(helpers[1]->motion_offset, offset);
}

}  // namespace
