// Helpers: placing beside the monster, coming out below the threshold, the slides, the
// heal schedule and its texts, the flash, and going back on a click or a dead monster.
#include "playfield/helper.h"

#include <gtest/gtest.h>

#include "unit/playfield_fixture.h"

namespace {

// Whole seconds after START, where the hovering of both sides is at rest (with the
// phase offsets set by Still).
constexpr int T = PlayfieldTest::START + 1000;

// Helper tests on top of the playfield fixture. They drive the game clock directly and run whole
// lane updates or single helper updates.
class HelperTest : public PlayfieldTest {
 protected:
  // A helper whose hovering adds nothing at whole seconds.
  THelper& Still(int lane, int side) {
    THelper& helper = PutHelper(lane, side);
    // From the phases in HoversByItsSide, whole seconds fall at phase 180 for offset 0. That is
    // rest for side 0, whose height follows the sine. Side 1 moves along the cosine and the sine
    // of twice the phase, so it needs 90 more degrees to reach 270, where both are 0.
    helper.motion_offset = side == 0 ? 0 : 90;
    Lane(lane).monster->motion_offset = 0;
    return helper;
  }

  // Puts the helper straight into the live state with its next heal time, skipping the slide.
  static void MakeLive(THelper& helper, int healtime) {
    helper.state = THelper::STATE_LIVE;
    helper.healtime = healtime;
  }

  // One game frame at the given clock time.
  void Frame(int at) {
    time_now = at;
    UpdateLanes();
  }
};

TEST_F(HelperTest, InitPlacesTheSideBesideTheMonsterHidden) {
  struct Case {
    int lane, side;
    int pos_x, pos_y, slide_distance, threshold;
  } cases[] = {{0, 0, 128, 128, 256, 50}, {0, 1, 384, 128, 256, 70}, {4, 0, 384, 128, 256, 50}, {4, 1, 640, 272, 400, 70}};
  for (const Case& c : cases) {
    if (!Lane(c.lane).monster) PutMonster(c.lane);
    // Seeding twice with 11 makes the value drawn here the one Init draws, so motion_offset can be
    // compared exactly.
    SeedRnd(11);
    const int offset = RandInt(359);
    SeedRnd(11);
    THelper& helper = PutHelper(c.lane, c.side);
    const std::string where = "lane " + std::to_string(c.lane) + " side " + std::to_string(c.side);
    EXPECT_EQ(helper.class_, c.side) << where;
    EXPECT_EQ(helper.pos_x, c.pos_x) << where;
    EXPECT_EQ(helper.pos_y, c.pos_y) << where;
    EXPECT_EQ(helper.slide_distance, c.slide_distance) << where;
    EXPECT_EQ(helper.health_threshold, c.threshold) << where;
    EXPECT_EQ(helper.motion_offset, offset) << where;
    EXPECT_EQ(helper.face, helper_faces[static_cast<size_t>(c.side)].get()) << where;
    EXPECT_EQ(helper.state, THelper::STATE_HIDE) << where;
    EXPECT_EQ(helper.x, static_cast<float>(c.pos_x)) << where;
    EXPECT_EQ(helper.y, static_cast<float>(c.pos_y)) << where;
    // A new helper is appended at the end of its lane's list.
    EXPECT_EQ(All(Lane(c.lane).helpers).back(), &helper) << where;
  }
}

TEST_F(HelperTest, FirstUpdateMovesItOutOfSight) {
  PutMonster(4);
  THelper& left = Still(4, 0);
  THelper& right = Still(4, 1);
  Frame(T);
  // Hidden means raised by the whole slide distance. Side 0 rests at 128 and is raised 256; side 1
  // rests at 272 and is raised 400. Both end at -128.
  EXPECT_NEAR(left.y, -128.0f, 1e-3f);
  EXPECT_NEAR(right.y, -128.0f, 1e-3f);
}

TEST_F(HelperTest, ComesOutOnlyBelowItsThreshold) {
  struct Case {
    int side, health;
    bool comes_out;
  } cases[] = {{1, 70, false}, {1, 69, true}, {1, 60, true}, {0, 60, false}, {0, 50, false}, {0, 49, true}, {0, 40, true}};
  for (const Case& c : cases) {
    // The game is reset for each case, so every case starts from an empty lane.
    Game::ResetGame();
    PutMonster(0).health = c.health;
    THelper& helper = PutHelper(0, c.side);
    // The threshold is strict: side 1 (70) comes out at 69 but not at 70, and side 0 (50) comes
    // out at 49 but not at 50.
    Frame(T);
    EXPECT_EQ(helper.state, c.comes_out ? THelper::STATE_SPAWN : THelper::STATE_HIDE)
        << "side " << c.side << " at health " << c.health;
    if (c.comes_out) {
      // While sliding in, state_time is the end of the slide, 100 ms after the frame that started
      // it.
      EXPECT_EQ(helper.state_time, T + 100);
    }
  }
}

TEST_F(HelperTest, SlidesQuadraticallyBothWays) {
  struct Case {
    int state;
    int since_state_time;  // time_now - state_time, ms
    float raised;          // share of the slide distance above the rest position
  } cases[] = {{THelper::STATE_SPAWN, -100, 1.0f},  {THelper::STATE_SPAWN, -50, 0.25f},
               {THelper::STATE_SPAWN, -25, 0.0625f}, {THelper::STATE_SPAWN, 0, 0.0f},
               {THelper::STATE_RETRACT, 0, 0.0f},    {THelper::STATE_RETRACT, 50, 0.25f},
               {THelper::STATE_RETRACT, 75, 0.5625f}, {THelper::STATE_RETRACT, 100, 1.0f}};
  PutMonster(4);
  for (int side : {0, 1}) {
    THelper& helper = Still(4, side);
    for (const Case& c : cases) {
      helper.state = c.state;
      helper.state_time = T - c.since_state_time;
      time_now = T;
      helper.Update();
      const float expected = static_cast<float>(helper.pos_y) - c.raised * static_cast<float>(helper.slide_distance);
      EXPECT_NEAR(helper.y, expected, 1e-3f)
          << "side " << side << ", state " << c.state << ", " << c.since_state_time << " ms from state_time";
    }
  }
}

TEST_F(HelperTest, ArrivesInTheFirstFrameAfterItsSlide) {
  PutMonster(0).health = 40;
  THelper& helper = PutHelper(0, 0);
  Frame(T);
  ASSERT_EQ(helper.state, THelper::STATE_SPAWN);
  // The slide ends only in a frame strictly after state_time. The helper arrives at T + 116, and
  // its first heal is due 300 ms later.
  Frame(T + 100);
  EXPECT_EQ(helper.state, THelper::STATE_SPAWN) << "still sliding at its end time";
  Frame(T + 116);
  EXPECT_EQ(helper.state, THelper::STATE_LIVE);
  EXPECT_EQ(helper.healtime, T + 416);
}

TEST_F(HelperTest, HealsUpToFullHealthWithATextOfTheGain) {
  struct Case {
    int health_before, health_after;
    const char16_t* text;  // nullptr: no text
  } cases[] = {{95, 100, u"5"}, {40, 55, u"15"}, {86, 100, u"14"}, {100, 100, nullptr}};
  for (const Case& c : cases) {
    Game::ResetGame();
    TMonster& monster = PutMonster(2);
    monster.health = c.health_before;
    THelper& helper = Still(2, 1);
    MakeLive(helper, T);
    Frame(T);
    EXPECT_EQ(monster.health, c.health_after) << "from " << c.health_before;
    EXPECT_EQ(helper.healtime, T + 300) << "the tick happens even at full health";
    EXPECT_EQ(helper.fxtime, T);
    const auto texts = All(Lane(2).ohtexts);
    if (!c.text) {
      EXPECT_TRUE(texts.empty()) << "no heal, no text";
      continue;
    }
    ASSERT_EQ(texts.size(), 1u) << "from " << c.health_before;
    EXPECT_EQ(texts[0]->txt, c.text);
    EXPECT_EQ(texts[0]->class_, TOHText::CLASS_HEAL);
    EXPECT_EQ(texts[0]->x, static_cast<float>(static_cast<int>(monster.x)));
    // The text appears at the monster's position truncated to whole pixels, 203 pixels above it.
    EXPECT_EQ(texts[0]->y, static_cast<float>(static_cast<int>(monster.y) - 203));
  }
}

TEST_F(HelperTest, AfterALongFrameCatchesUpOneTickPerFrame) {
  TMonster& monster = PutMonster(0);
  monster.health = 1;
  THelper& helper = Still(0, 0);
  MakeLive(helper, T + 300);  // arrived at T
  struct Step {
    int at;
    int health;
  } steps[] = {{T + 299, 1},   {T + 300, 16},  {T + 316, 16},  {T + 600, 31}, {T + 1600, 46},
               {T + 1616, 61}, {T + 1632, 76}, {T + 1648, 76}, {T + 1800, 91}};
  for (const Step& s : steps) {
    Frame(s.at);
    EXPECT_EQ(monster.health, s.health) << "at T + " << s.at - T;
  }
}

TEST_F(HelperTest, AClickSendsItBackAndStillLetsADueHealHappen) {
  TMonster& monster = PutMonster(0);
  monster.health = 30;
  THelper& helper = Still(0, 0);
  MakeLive(helper, T);
  // healtime is T, so this frame only moves the helper into place, and the click below lands on
  // it.
  Frame(T - 16);  // into place
  ClickAt(static_cast<int>(helper.x), static_cast<int>(helper.y));
  Frame(T);
  // A helper that takes the click consumes it, resetting Game::click to 0.
  EXPECT_EQ(Game::click, 0);
  EXPECT_EQ(helper.state, THelper::STATE_RETRACT);
  EXPECT_EQ(helper.state_time, T);
  EXPECT_EQ(monster.health, 45) << "the heal due in that frame";
}

TEST_F(HelperTest, RetreatingIgnoresClicksAndLeavesJustAfterItsSlide) {
  PutMonster(0);
  THelper& helper = Still(0, 1);
  helper.state = THelper::STATE_RETRACT;
  helper.state_time = T;
  Frame(T + 10);
  ClickAt(static_cast<int>(helper.x), static_cast<int>(helper.y));
  Frame(T + 20);
  // The unconsumed click is cleared so later frames do not see it.
  EXPECT_EQ(Game::click, 1) << "a retreating helper does not take clicks";
  Game::click = 0;
  Frame(T + 100);
  EXPECT_EQ(Lane(0).helpers.Count(), 1) << "still there 100 ms after it was sent back";
  Frame(T + 101);
  // Removal comes only in a frame strictly more than 100 ms after state_time. After removal
  // nothing is drawn with the side 1 image.
  EXPECT_EQ(Lane(0).helpers.Count(), 0) << "gone 101 ms after it was sent back";
  DrawLanes();
  EXPECT_TRUE(CallsOf("gfx/helper1.png").empty());
}

TEST_F(HelperTest, ADeadMonsterSendsItsHelpersAway) {
  PutMonster(0);
  THelper& live = Still(0, 0);
  MakeLive(live, T + 300);
  THelper& hidden = Still(0, 1);
  // The extra owner keeps the hidden helper alive after the lane drops it, so its reference stays
  // valid.
  auto keep_hidden = hidden.shared_from_this();  // to look at it after it has left
  Game::special = 1;
  ClickAt(256, 256);
  Frame(T);
  ASSERT_EQ(Lane(0).monster, nullptr);
  EXPECT_EQ(live.state, THelper::STATE_RETRACT) << "a live helper goes back in the frame of the death";
  EXPECT_EQ(live.state_time, T);
  EXPECT_EQ(All(Lane(0).helpers), std::vector<THelper*>{&live}) << "a hidden helper leaves at once";
  EXPECT_EQ(hidden.state, THelper::STATE_HIDE);
}

TEST_F(HelperTest, ASlidingHelperStillArrivesAfterItsMonsterDiedThenGoesBack) {
  PutMonster(0).health = 10;
  THelper& helper = PutHelper(0, 1);
  Frame(T);
  ASSERT_EQ(helper.state, THelper::STATE_SPAWN);
  // The click kills the monster (asserted below), but the sliding helper keeps its state. It
  // arrives at the end of its slide and goes back in the next frame.
  ClickAt(256, 256);
  Frame(T + 50);
  ASSERT_EQ(Lane(0).monster, nullptr);
  EXPECT_EQ(helper.state, THelper::STATE_SPAWN);
  Frame(T + 116);
  EXPECT_EQ(helper.state, THelper::STATE_LIVE);
  Frame(T + 132);
  EXPECT_EQ(helper.state, THelper::STATE_RETRACT);
}

TEST_F(HelperTest, FlashesGreenAfterEachTick) {
  PutMonster(0);
  THelper& helper = Still(0, 0);
  struct Case {
    int since_tick;
    int red_blue;
  } cases[] = {{0, 0}, {25, 63}, {50, 127}, {75, 191}, {99, 252}, {100, 255}};
  for (const Case& c : cases) {
    // The latest tick is taken as healtime minus 300.
    MakeLive(helper, T + 300);  // the latest tick was due at T
    time_now = T + c.since_tick;
    DrawLanes();
    const auto calls = CallsOf("gfx/helper0.png");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].state.r, c.red_blue) << c.since_tick << " ms after the tick";
    EXPECT_EQ(calls[0].state.g, 255);
    EXPECT_EQ(calls[0].state.b, c.red_blue) << c.since_tick << " ms after the tick";
  }
  // A helper that is not live, with healtime 0, is drawn with full red.
  helper.state = THelper::STATE_HIDE;
  helper.healtime = 0;
  DrawLanes();
  EXPECT_EQ(CallsOf("gfx/helper0.png")[0].state.r, 255) << "a helper that never arrived does not flash";
}

TEST_F(HelperTest, HoversByItsSide) {
  PutMonster(0);
  THelper& left = PutHelper(0, 0);
  THelper& right = PutHelper(0, 1);
  MakeLive(left, T + 10000);
  MakeLive(right, T + 10000);
  // With zero offsets the phase depends only on time. That gives 270 at T + 500 and 225 at T +
  // 250.
  left.motion_offset = right.motion_offset = 0;
  Frame(T + 500);  // phase 270 degrees
  EXPECT_NEAR(left.x, 128.0f, 1e-3f) << "side 0 only hops";
  EXPECT_NEAR(left.y, 128.0f - 16.0f, 1e-3f);
  EXPECT_NEAR(right.x, 384.0f, 1e-3f) << "cos 270 = 0";
  EXPECT_NEAR(right.y, 128.0f, 1e-3f) << "sin 540 = 0";
  Frame(T + 250);  // phase 225 degrees
  EXPECT_NEAR(left.y, 128.0f - 11.3137f, 1e-3f);
  EXPECT_NEAR(right.x, 384.0f - 11.3137f, 1e-3f);
  // Side 1 moves 16 times the cosine in x and 8 times the sine of twice the phase in y: sin 450 =
  // 1 gives +8.
  EXPECT_NEAR(right.y, 128.0f + 8.0f, 1e-3f);
}

}  // namespace
