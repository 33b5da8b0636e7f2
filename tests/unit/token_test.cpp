// Tokens: dropping, the bounce, collecting into the slots, expiry, blinking and the shadow.
#include "playfield/token.h"

#include <gtest/gtest.h>

#include "unit/playfield_fixture.h"

namespace {

// Every test starts with one monster in lane 0, so DropToken(0, ...) has a spot to drop under and
// lane 0 begins with no tokens.
class TokenTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    PutMonster(0);  // rests at (256, 256): tokens rest on y 448
  }
};

TEST_F(TokenTest, DropRestsUnderTheMonstersSpotAndDrawsItsDirection) {
  Lane(0).monster->x = 270.0f;  // swayed: the token still takes the rest position
  // Seed 7 is set, one draw is taken and seed 7 is set again, so the test knows the first draw
  // DropToken will see without changing it.
  SeedRnd(7);
  const int draw = RandInt(1);
  SeedRnd(7);
  TToken& token = DropToken(0, 2);
  EXPECT_EQ(token.class_, 2);
  EXPECT_EQ(token.time, START);
  EXPECT_EQ(token.dir, draw != 0 ? -1 : 1) << "dir is -1 exactly when the draw 0..1 is not 0";
  EXPECT_EQ(token.face, token_faces[2].get());
  EXPECT_EQ(token.layer, &Lane(0));
  EXPECT_EQ(token.pos_x, 256);
  EXPECT_EQ(token.pos_y, 448);
  EXPECT_EQ(token.x, 256.0f);
  EXPECT_EQ(token.y, 448.0f);
  EXPECT_EQ(All(Lane(0).tokens), std::vector<TToken*>{&token});
}

// The samples are at fixed ages. Height is 0 at 125 ms, a landing, and the later heights fall
// while the drift levels off toward about 220. Both directions share these magnitudes; only the
// sign of the drift flips.
TEST_F(TokenTest, BouncesWithShrinkingHopsAndDriftsTowardItsSide) {
  struct Sample {
    int t;
    float drift, height;
  } samples[] = {{0, 0.0f, 192.0f},     {125, 49.55f, 0.0f},  {250, 88.14f, 116.45f},
                 {500, 141.60f, 70.63f}, {1000, 193.68f, 25.98f}, {2000, 219.90f, 3.52f}};
  for (int dir : {1, -1}) {
    TToken& token = DropToken(0);
    token.dir = dir;
    for (const Sample& s : samples) {
      time_now = START + s.t;
      token.Update();
      EXPECT_NEAR(token.x, 256.0f + static_cast<float>(dir) * s.drift, 0.01f) << "dir " << dir << " at t " << s.t;
      EXPECT_NEAR(token.y, 448.0f - s.height, 0.01f) << "dir " << dir << " at t " << s.t;
    }
    // Resetting the clock, re-initialising the lane and putting the monster back give the second
    // direction a fresh token under the same conditions.
    time_now = START;
    Lane(0).Init();
    PutMonster(0);
  }
}

TEST_F(TokenTest, CollectedTokensFillTheSlotsInOrderWithTheirKinds) {
  const int kinds[] = {2, 0, 2};
  for (int i = 0; i < 3; ++i) {
    TToken& token = DropToken(0, kinds[i]);
    token.Update();
    ClickAt(static_cast<int>(token.x), static_cast<int>(token.y));
    // Every token left in the lane is updated so that the clicked one can leave before the count
    // is checked.
    Lane(0).tokens.ForEach([](TToken& t) { t.Update(); });
    EXPECT_EQ(Game::click, 0) << "the token takes the click";
    EXPECT_EQ(Game::tokens_collected, i + 1);
    EXPECT_EQ(Lane(0).tokens.Count(), 0) << "a collected token leaves its lane";
  }
  EXPECT_EQ(Game::token_slots, (std::array<int, 3>{2, 0, 2}));
}

TEST_F(TokenTest, WithAllSlotsFullAClickPassesThroughAndTheTokenStays) {
  // With the slots already full and tokens_collected at 3, the click must stay in Game::click for
  // whatever lies below.
  Game::token_slots = {1, 1, 1};
  Game::tokens_collected = 3;
  TToken& token = DropToken(0);
  token.Update();
  ClickAt(static_cast<int>(token.x), static_cast<int>(token.y));
  token.Update();
  EXPECT_EQ(Game::click, 1) << "the click stays for what lies below";
  EXPECT_EQ(Lane(0).tokens.Count(), 1);
  EXPECT_EQ(Game::token_slots, (std::array<int, 3>{1, 1, 1}));
}

TEST_F(TokenTest, CanBeCollectedWhileBlinking) {
  TToken& token = DropToken(0, 1);
  // Age 1900 lies after the blink starts at 1500 and before the token expires after 2000.
  time_now = START + 1900;
  token.Update();
  ClickAt(static_cast<int>(token.x), static_cast<int>(token.y));
  token.Update();
  EXPECT_EQ(Game::tokens_collected, 1);
  EXPECT_EQ(Lane(0).tokens.Count(), 0);
}

TEST_F(TokenTest, ExpiresAtTheFirstUpdateAfterTwoSeconds) {
  DropToken(0);
  // Expiry is strict: at age 2000 the token still survives an update and is drawn once, and only
  // at age 2001 is it removed.
  time_now = START + 2000;
  Lane(0).Update();
  ASSERT_EQ(Lane(0).tokens.Count(), 1) << "still there at age 2000";
  DrawLanes();
  EXPECT_EQ(CallsOf("gfx/token0.png").size(), 1u) << "and drawn";
  time_now = START + 2001;
  Lane(0).Update();
  EXPECT_EQ(Lane(0).tokens.Count(), 0) << "gone at age 2001";
}

TEST_F(TokenTest, BlinksFromOneAndAHalfSecondsAndRestoresTheAlpha) {
  DropToken(0);
  // Alpha is 0.6 at 1525 and 0.2 at 1550, then back to 1.0 by 1600, while age 1500 itself still
  // draws at full alpha. Checking GetAlpha after each draw shows that the global alpha is
  // restored.
  struct Case {
    int age;
    float alpha;
  } cases[] = {{0, 1.0f}, {1499, 1.0f}, {1500, 1.0f}, {1525, 0.6f}, {1550, 0.2f}, {1600, 1.0f}, {2000, 1.0f}};
  for (const Case& c : cases) {
    time_now = START + c.age;
    DrawLanes();
    const auto calls = CallsOf("gfx/token0.png");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0].state.alpha, c.alpha, 1e-6f) << "at age " << c.age;
    EXPECT_EQ(GetAlpha(), 1.0f) << "alpha back to 1 after drawing, age " << c.age;
  }
}

TEST_F(TokenTest, ShadowFollowsTheDriftButStaysOnTheGround) {
  TToken& token = DropToken(0);
  // At age 250 the bounce samples put the token 116.45 up and 88.14 across. The shadow follows
  // that x but stays at y 480 and is drawn in multiply mode.
  time_now = START + 250;
  token.Update();
  DrawLanes();
  const auto shadows = CallsOf("gfx/shadow_token.png");
  ASSERT_EQ(shadows.size(), 1u);
  EXPECT_EQ(shadows[0].x, token.x);
  EXPECT_EQ(shadows[0].y, 480.0f) << "32 below the rest line";
  EXPECT_EQ(shadows[0].state.blend, BLEND_MULTIPLY);
}

}  // namespace
