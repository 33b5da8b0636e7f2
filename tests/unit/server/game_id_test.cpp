// A run's game apart from the name it was sent under: copies of one game are one entry
// in the world table.
#include <gtest/gtest.h>

#include "server/replay_id.h"
#include "unit/server/game_bytes.h"

namespace {

TEST(GameIdTest, IsTheSameUnderAnyNameAndOtherForAnyOtherPlay) {
  const std::optional<std::string> ann = GameId(GameBytes("Ann"));
  ASSERT_TRUE(ann.has_value());
  EXPECT_TRUE(IsReplayId(*ann));
  EXPECT_EQ(GameId(GameBytes("Someone Else")), ann);
  EXPECT_NE(ReplayId(GameBytes("Someone Else")), ReplayId(GameBytes("Ann"))) << "expected the bytes to differ";
  EXPECT_NE(GameId(GameBytes("Ann", 2)), ann) << "expected a game with another press to be another game";
  EXPECT_FALSE(GameId("verified 60000 5 Ann").has_value()) << "expected no game in bytes that are no replay";
}

}  // namespace
