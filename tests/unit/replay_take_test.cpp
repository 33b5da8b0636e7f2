// The platform's take seam: what a game reads between its reset and leaving its screen is
// recorded frame by frame, and played back value for value, with a desync reported where
// the game asks for something else.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/game_marks.h"
#include "platform/random.h"
#include "platform/replay_take.h"
#include "support/headless.h"

namespace {

// One frame as the frame loop reads it: close request, clock, mouse, presses, Escape.
void ReadFrame() {
  AppTerminate();
  Millisecs();
  MouseX();
  MouseY();
  MouseHits();
  KeyHits(KEY_ESCAPE);
}

// Two frames of a game: a clock and two presses, then the next frame's clock.
ReplayTake TwoFrameTake(uint64_t rng_state) {
  ReplayTake take;
  take.rng_state = rng_state;
  take.reads = {{ReadKind::CLOSE_REQUEST, 0, 0}, {ReadKind::CLOCK, 0, 5000}, {ReadKind::MOUSE_HITS, 0, 2},
                {ReadKind::CLOSE_REQUEST, 0, 0}, {ReadKind::CLOCK, 0, 5016}};
  take.frame_ends = {3, 5};
  return take;
}

class ReplayTakeTest : public HeadlessTest {};

TEST_F(ReplayTakeTest, RecordsFromTheResetFrameUntilTheScreenIsLeft) {
  ReadFrame();  // a menu frame before the game: not kept
  SeedRnd(77);
  const uint64_t rng_at_start = RndState();
  AppTerminate();
  Millisecs();
  CurrentInput().MouseMoved(300, 200);
  MouseX();
  MarkGameStart();  // the reset comes in the middle of its frame
  RandInt(10);
  CurrentInput().LeftPressed();
  backend->SetClock(100050);
  ReadFrame();
  AppTerminate();
  MarkGameEnd();
  ReadFrame();  // after the game: not kept

  const std::optional<ReplayTake> take = TakeFinishedGame();
  ASSERT_TRUE(take.has_value()) << "expected a finished take";
  EXPECT_FALSE(TakeFinishedGame().has_value()) << "expected the take to be handed out once";
  EXPECT_EQ(take->rng_state, rng_at_start) << "expected the generator's state at the start of the reset frame";
  ASSERT_EQ(take->FrameCount(), 3u);
  EXPECT_EQ(take->frame_ends, (std::vector<uint32_t>{3, 9, 10}));
  EXPECT_EQ(take->reads[2].kind, ReadKind::MOUSE_X);
  EXPECT_EQ(take->reads[2].value, 300);
  EXPECT_EQ(take->reads[4].value, 100050) << "expected the second frame's clock";
  EXPECT_EQ(take->reads[7].value, 1) << "expected the second frame's press";
  EXPECT_EQ(take->reads[8].kind, ReadKind::KEY_HITS);
  EXPECT_EQ(take->reads[8].key, KEY_ESCAPE);
}

TEST_F(ReplayTakeTest, PlaysBackTheRecordedValuesInsteadOfTheLiveOnes) {
  const ReplayTake take = TwoFrameTake(1234);
  StartPlayback(take, false);
  EXPECT_EQ(RndState(), 1234u) << "expected the take's random state restored";
  CurrentInput().LeftPressed();
  EXPECT_FALSE(AppTerminate());
  MarkGameStart();
  EXPECT_EQ(Millisecs(), 5000);
  EXPECT_EQ(MouseHits(), 2) << "expected the recorded presses, not the live one";
  EXPECT_FALSE(AppTerminate());
  EXPECT_EQ(Millisecs(), 5016);
  MarkGameEnd();
  EXPECT_FALSE(PlayingBack());
  EXPECT_TRUE(Playback().started_game);
  EXPECT_TRUE(Playback().left_game);
  EXPECT_EQ(Playback().frames_played, 2u);
  EXPECT_EQ(Playback().desync, "");
}

// A test feeds the page a recorded game and the page must keep it as its own game (to
// send it on); watching or verifying a replay must leave nothing to keep.
TEST_F(ReplayTakeTest, OnlyATakeThatHandsOverIsKeptAsTheGamePlayed) {
  const ReplayTake take = TwoFrameTake(99);
  const auto play = [] {
    AppTerminate();
    MarkGameStart();
    Millisecs();
    MouseHits();
    AppTerminate();
    Millisecs();
    MarkGameEnd();
  };
  for (const bool paced : {false, true}) {
    StartPlayback(take, paced);
    play();
    EXPECT_EQ(Playback().desync, "");
    EXPECT_FALSE(TakeFinishedGame().has_value()) << "paced " << paced << ": expected a watched take not kept";
  }

  StartPlayback(take, true, true);
  play();
  EXPECT_EQ(Playback().desync, "");
  std::optional<ReplayTake> kept = TakeFinishedGame();
  ASSERT_TRUE(kept.has_value()) << "expected the handed-over game kept";
  EXPECT_EQ(kept->rng_state, 99u);
  EXPECT_EQ(kept->frame_ends, take.frame_ends);
  for (size_t i = 0; i < take.reads.size(); ++i) {
    EXPECT_EQ(kept->reads[i].kind, take.reads[i].kind) << "read " << i;
    EXPECT_EQ(kept->reads[i].value, take.reads[i].value) << "read " << i;
  }

  // The next game is played live and recorded as usual.
  ReadFrame();
  MarkGameStart();
  CurrentInput().LeftPressed();
  ReadFrame();
  MarkGameEnd();
  kept = TakeFinishedGame();
  ASSERT_TRUE(kept.has_value()) << "expected the live game after the hand-over kept";
  EXPECT_EQ(kept->reads[10].value, 1) << "expected the live press in the second frame";
}

TEST_F(ReplayTakeTest, ReportsWhereTheGameAsksForOtherValues) {
  struct Case {
    const char* name;
    void (*play)();
    const char* desync;
  };
  const Case cases[] = {
      {"another kind", [] { AppTerminate(); MouseX(); }, "frame 0: the game read a mouse x where the replay holds a clock"},
      {"more values", [] { AppTerminate(); Millisecs(); Millisecs(); }, "frame 0: the game read a clock beyond the recorded values"},
      {"fewer values", [] { AppTerminate(); AppTerminate(); }, "frame 0: the game read fewer values than the replay holds"},
      {"left early", [] { AppTerminate(); Millisecs(); MarkGameEnd(); },
       "the game screen was left in frame 0, but the replay goes on to frame 1"},
  };
  for (const Case& c : cases) {
    ReplayTake take;
    take.reads = {{ReadKind::CLOSE_REQUEST, 0, 0}, {ReadKind::CLOCK, 0, 5000}, {ReadKind::CLOSE_REQUEST, 0, 0}};
    take.frame_ends = {2, 3};
    StartPlayback(take, false);
    c.play();
    EXPECT_EQ(Playback().desync, c.desync) << c.name;
    EXPECT_FALSE(PlayingBack()) << c.name << ": expected the playback to stop at the desync";
  }
}

}  // namespace
