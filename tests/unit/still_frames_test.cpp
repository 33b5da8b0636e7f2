// A still screen is not drawn again: a frame whose calls equal those of the frame on
// screen never reaches the canvas, one that differs in anything is drawn in full, and
// whatever may have cost the screen its picture has the next frame drawn.
#include "platform/still_frames.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/still_frames_fixture.h"

namespace {

using Calls = std::vector<FrameCall>;
// The canvas call names that a full draw of the fixture's Frame() records, in order.
const std::vector<std::string> WHOLE_FRAME = {"clear", "image", "image", "rect"};

class StillFramesTest : public ::testing::Test, public StillFramesFixture {};

TEST_F(StillFramesTest, TheFirstFrameIsDrawnInFullAndTheSameFrameAgainIsNot) {
  EXPECT_TRUE(Play(Frame())) << "expected the first frame drawn";
  EXPECT_EQ(canvas.calls, WHOLE_FRAME);
  canvas.calls.clear();
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Play(Frame())) << "expected repeat " << i << " not drawn";
  EXPECT_TRUE(canvas.calls.empty()) << "expected nothing on the canvas, got " << canvas.calls.size() << " calls";
}

// Each entry changes one field, or the number or order of calls, in a copy of Frame().
TEST_F(StillFramesTest, AFrameThatDiffersInAnyOneFieldOfOneCallIsDrawnInFull) {
  const std::vector<std::pair<const char*, std::function<void(Calls&, StillFramesFixture&)>>> changes = {
      {"clear colour red", [](Calls& c, StillFramesFixture&) { c[0].state.clear_r = 153; }},
      {"clear colour green", [](Calls& c, StillFramesFixture&) { c[0].state.clear_g = 1; }},
      {"clear colour blue", [](Calls& c, StillFramesFixture&) { c[0].state.clear_b = 1; }},
      {"another picture", [](Calls& c, StillFramesFixture& f) { c[1].image = &f.other; }},
      {"another frame of the picture", [](Calls& c, StillFramesFixture&) { c[1].frame = 1; }},
      {"x", [](Calls& c, StillFramesFixture&) { c[2].x += 0.5f; }},
      {"y", [](Calls& c, StillFramesFixture&) { c[2].y -= 1.0f; }},
      {"rectangle width", [](Calls& c, StillFramesFixture&) { c[3].width = 71; }},
      {"rectangle height", [](Calls& c, StillFramesFixture&) { c[3].height = 9; }},
      {"colour red", [](Calls& c, StillFramesFixture&) { c[3].state.r = 199; }},
      {"colour green", [](Calls& c, StillFramesFixture&) { c[1].state.g = 0; }},
      {"colour blue", [](Calls& c, StillFramesFixture&) { c[2].state.b = 254; }},
      {"alpha", [](Calls& c, StillFramesFixture&) { c[1].state.alpha = 0.99f; }},
      {"blend", [](Calls& c, StillFramesFixture&) { c[2].state.blend = 4; }},
      {"scale x", [](Calls& c, StillFramesFixture&) { c[1].state.sx = 0.6f; }},
      {"scale y", [](Calls& c, StillFramesFixture&) { c[1].state.sy = 0.6f; }},
      {"origin x", [](Calls& c, StillFramesFixture&) { c[3].state.origin_x = 1; }},
      {"origin y", [](Calls& c, StillFramesFixture&) { c[3].state.origin_y = -1; }},
      {"a rectangle instead of a picture", [](Calls& c, StillFramesFixture&) { c[2].kind = FrameCall::RECT; }},
      {"one call more", [](Calls& c, StillFramesFixture&) { c.push_back(c[3]); }},
      {"the last call left out", [](Calls& c, StillFramesFixture&) { c.pop_back(); }},
      {"two calls swapped", [](Calls& c, StillFramesFixture&) { std::swap(c[1], c[2]); }},
  };
  for (const auto& [what, change] : changes) {
    // A fresh fixture per change keeps one case's screen contents from deciding the next case.
    StillFramesFixture fresh;
    ASSERT_TRUE(fresh.Play(fresh.Frame()));
    // The second play of the same frame is not drawn, which confirms it is on screen, so the
    // change is the only difference.
    ASSERT_FALSE(fresh.Play(fresh.Frame()));
    fresh.canvas.calls.clear();
    Calls changed = fresh.Frame();
    change(changed, fresh);
    EXPECT_TRUE(fresh.Play(changed)) << what << ": expected the frame drawn";
    // A change in one call still draws every call of the frame, not only the changed one.
    EXPECT_EQ(fresh.canvas.calls.size(), changed.size()) << what << ": expected every call of the frame drawn";
    fresh.canvas.calls.clear();
    // Once drawn, the changed frame is the one on screen, so playing it again must be skipped.
    EXPECT_FALSE(fresh.Play(changed)) << what << ": expected the changed frame, once shown, not drawn again";
  }
}

TEST_F(StillFramesTest, WhatMayHaveCostTheScreenItsPictureHasTheSameFrameDrawnAgain) {
  ASSERT_TRUE(Play(Frame()));
  ASSERT_FALSE(Play(Frame()));
  // ScreenLost makes the stored frame count for nothing, so even an identical frame is drawn.
  frames.ScreenLost();
  canvas.calls.clear();
  EXPECT_TRUE(Play(Frame())) << "expected the frame drawn again after the screen was lost";
  EXPECT_EQ(canvas.calls, WHOLE_FRAME);
  EXPECT_FALSE(Play(Frame())) << "expected the next one not drawn once the screen shows it again";
}

TEST_F(StillFramesTest, AHiddenWindowDrawsNothingAndShownAgainDrawsAtOnce) {
  ASSERT_TRUE(Play(Frame()));
  frames.SetHidden(true);
  canvas.calls.clear();
  Calls moving = Frame();
  for (int i = 0; i < 5; ++i) {
    moving[2].x += 1.0f;  // the game goes on and its frames differ
    EXPECT_FALSE(Play(moving)) << "expected no frame drawn while hidden, frame " << i;
  }
  EXPECT_TRUE(canvas.calls.empty()) << "expected nothing on the canvas while hidden";
  // Coming back draws the latest frame at once, though the canvas got none of the hidden ones.
  frames.SetHidden(false);
  EXPECT_TRUE(Play(moving)) << "expected the frame drawn once shown again";
  EXPECT_EQ(canvas.calls, WHOLE_FRAME);
}

TEST_F(StillFramesTest, ShownAgainAfterHidingAStillFrameIsDrawnToo) {
  ASSERT_TRUE(Play(Frame()));
  frames.SetHidden(true);
  EXPECT_FALSE(Play(Frame()));
  // After the window is shown again the unchanged frame is drawn, since the screen may no longer
  // hold it.
  frames.SetHidden(false);
  EXPECT_TRUE(Play(Frame())) << "expected the unchanged frame drawn after the window came back";
}

TEST_F(StillFramesTest, ACallAfterTheFrameWasFinishedIsDrawnAtOnce) {
  ASSERT_TRUE(Play(Frame()));
  Calls changed = Frame();
  changed[3].x = 6;
  // Clear, DrawRect and Finish feed a frame call by call. The rect at x 6 differs from the one on
  // screen, so Finish draws the frame and returns true.
  frames.Clear(canvas, changed[0].state);
  frames.DrawRect(canvas, 6, 6, 70, 8, changed[3].state);
  ASSERT_TRUE(frames.Finish(canvas));
  canvas.calls.clear();
  // A call after Finish and before the next Clear goes straight to the canvas.
  frames.DrawRect(canvas, 1, 1, 2, 2, DrawState{});
  EXPECT_EQ(canvas.calls, std::vector<std::string>{"rect"}) << "expected the late call drawn at once";
}

TEST_F(StillFramesTest, AnImageGoingAwayHasTheFrameThatUsesItDrawnFirst) {
  ASSERT_TRUE(Play(Frame()));
  // The same frame again, not yet complete, when the picture goes.
  const Calls again = Frame();
  frames.Clear(canvas, again[0].state);
  frames.DrawImage(canvas, image, 0, 10, 20, again[1].state);
  canvas.calls.clear();
  // Freeing a picture that a pending frame uses first draws that frame's calls so far, then frees.
  frames.FreeTextures(canvas, image);
  EXPECT_EQ(canvas.calls, (std::vector<std::string>{"clear", "image", "free"}))
      << "expected the frame drawn while its picture exists, then the picture freed";
  EXPECT_FALSE(image.textures.empty()) << "expected a drawn picture to note its frames, so it tells the backend it goes";
  // After the free and Presented, identical calls no longer count as an unchanged frame.
  frames.Presented();
  canvas.calls.clear();
  EXPECT_TRUE(Play(Frame())) << "expected the next frame drawn: a new picture may sit where the old one was";
}

}  // namespace
