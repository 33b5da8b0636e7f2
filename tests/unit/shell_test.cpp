/*
 * Tests the screen shell's fade through App::UpdateStates: how many steps a full fade takes, that
 * a requested screen replaces the old one only on the step where the fade reaches 1, that a
 * request during a fade-in turns back from the current value, and how the slide amount depends on
 * lag and fade.
 */
#include <gtest/gtest.h>

#include "app/shell.h"
#include "support/headless.h"

namespace {

class ShellTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    App::Reset();
  }
};

// Always takes at least one step and stops after 1000, so a phase that is never reached gives 1000
// instead of hanging the test.
int FramesUntil(int phase) {
  int frames = 0;
  do {
    App::UpdateStates();
    ++frames;
  } while (fade_phase != phase && frames < 1000);
  return frames;
}

}  // namespace

TEST_F(ShellTest, FullFadeInAndOutEachTake61Frames) {
  EXPECT_EQ(FramesUntil(FADE_NONE), 61);
  EXPECT_EQ(fade, 0.0f);
  App::ChangeState(SCREEN_GAME);
  for (int i = 0; i < 60; ++i) App::UpdateStates();
  EXPECT_EQ(app_state, SCREEN_MENU) << "still the old screen after 60 steps";
  EXPECT_FLOAT_EQ(fade, 0.9999997f);
  App::UpdateStates();
  EXPECT_EQ(app_state, SCREEN_GAME) << "switched on the 61st frame";
  EXPECT_EQ(fade, 1.0f);
  EXPECT_EQ(fade_phase, FADE_IN);
}

TEST_F(ShellTest, ChangeStateDuringFadeInReversesFromTheCurrentValue) {
  while (fade > 0.6f) App::UpdateStates();
  const float at = fade;
  App::ChangeState(SCREEN_QUIT);
  App::UpdateStates();
  EXPECT_GT(fade, at);
  App::ChangeState(SCREEN_GAME);  // a second request only changes the target
  const int frames = FramesUntil(FADE_IN);
  EXPECT_EQ(app_state, SCREEN_GAME);
  EXPECT_NEAR(frames, 24, 1);
}

TEST_F(ShellTest, SlideAmountFollowsLagAndFade) {
  struct Case {
    float fade, lag, amount;
  } cases[] = {{0.5f, 0.0f, 0.0f}, {0.5f, 1.0f, 1.0f}, {0.0f, 0.1f, 0.0f},
               {1.0f, 0.0f, 1.0f}, {1.0f, 0.5f, 2.25f}, {1.0f, 1.0f, 4.0f}, {0.25f, 0.5f, 0.0f}};
  // At fade 1 the amounts are (1 + lag) squared: lag 0.5 gives 2.25 and lag 1 gives 4.
  for (const auto& c : cases) {
    fade = c.fade;
    EXPECT_FLOAT_EQ(SlideAmount(c.lag), c.amount) << "fade " << c.fade << " lag " << c.lag;
  }
  fade = 1.0f;
  SetSlide(1.0f);
  EXPECT_FLOAT_EQ(CurrentDrawState().origin_y, -3072.0f);
  EXPECT_FLOAT_EQ(CurrentDrawState().origin_x, 0.0f);
}
