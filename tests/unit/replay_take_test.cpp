// The platform's take seam: the input a game's frames see between its reset and leaving
// its screen is recorded as one sample a frame and played back sample for sample, with a
// desync reported where the game goes another way than the take.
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

// A frame's sample with its clock and presses.
InputSample Sample(int32_t clock, int32_t presses = 0) {
  InputSample sample;
  sample.clock = clock;
  sample.presses = presses;
  return sample;
}

// Two frames of a game: a clock and two presses, then the next frame's clock.
ReplayTake TwoFrameTake(uint64_t rng_state) {
  ReplayTake take;
  take.rng_state = rng_state;
  take.frames = {Sample(5000, 2), Sample(5016)};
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
  EXPECT_EQ(take->frames[0].clock, 100000);
  EXPECT_EQ(take->frames[0].mouse_x, 0) << "expected the mouse as the reset frame began, not as it moved during it";
  EXPECT_EQ(take->frames[1].mouse_x, 300);
  EXPECT_EQ(take->frames[1].clock, 100050) << "expected the second frame's clock";
  EXPECT_EQ(take->frames[1].presses, 1) << "expected the second frame's press";
  EXPECT_EQ(take->frames[2].presses, 0);
}

// What the game reads in a frame comes from the frame's sample: reading again, in
// another order, or not at all changes neither the values nor the take, and a count left
// unread waits for a later frame as it always has.
TEST_F(ReplayTakeTest, AFrameReadsOneSampleInAnyOrder) {
  AppTerminate();
  MarkGameStart();
  CurrentInput().LeftPressed();
  CurrentInput().KeyPressed(KEY_ESCAPE, false);
  CurrentInput().QueueText("ab");
  backend->SetClock(100016);
  AppTerminate();
  CurrentInput().LeftPressed();  // arrives while the frame runs: counts in the next one
  backend->SetClock(100020);
  EXPECT_EQ(Millisecs(), 100016) << "expected the clock of the frame's sample";
  EXPECT_EQ(KeyHits(KEY_ESCAPE), 1);
  EXPECT_EQ(MouseHits(), 1) << "expected only the press that came before the frame";
  EXPECT_EQ(MouseHits(), 0) << "expected a count read twice in a frame to give 0 the second time";
  EXPECT_EQ(KeyHits(KEY_ESCAPE), 0);
  EXPECT_EQ(GetChar(), 'a');
  AppTerminate();
  EXPECT_EQ(GetChar(), 'b') << "expected an unread character to wait for the next frame";
  EXPECT_EQ(MouseHits(), 1) << "expected the press from the middle of the last frame";
  MarkGameEnd();
  const std::optional<ReplayTake> take = TakeFinishedGame();
  ASSERT_TRUE(take.has_value());
  ASSERT_EQ(take->FrameCount(), 3u);
  EXPECT_EQ(take->frames[1].keys, (std::vector<KeyCount>{{KEY_ESCAPE, 1}}));
  EXPECT_EQ(take->frames[1].chars, (std::vector<uint16_t>{'a', 'b'}));
  EXPECT_EQ(take->frames[2].presses, 1);
  EXPECT_TRUE(take->frames[2].chars.empty()) << "expected the waiting character not recorded again";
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
  EXPECT_EQ(kept->frames, take.frames);

  // The next game is played live and recorded as usual.
  ReadFrame();
  MarkGameStart();
  CurrentInput().LeftPressed();
  ReadFrame();
  MarkGameEnd();
  kept = TakeFinishedGame();
  ASSERT_TRUE(kept.has_value()) << "expected the live game after the hand-over kept";
  ASSERT_EQ(kept->FrameCount(), 2u);
  EXPECT_EQ(kept->frames[1].presses, 1) << "expected the live press in the second frame";
}

TEST_F(ReplayTakeTest, ReportsWhereTheGameGoesAnotherWay) {
  struct Case {
    const char* name;
    void (*play)();
    const char* desync;
  };
  const Case cases[] = {
      {"no reset", [] { AppTerminate(); AppTerminate(); }, "the first frame does not start a game"},
      {"left early", [] { AppTerminate(); MarkGameStart(); MarkGameEnd(); },
       "the game screen was left in frame 0, but the replay goes on to frame 1"},
      {"goes on", [] { AppTerminate(); MarkGameStart(); AppTerminate(); AppTerminate(); },
       "the frames ran out while the game was still running, after frame 1"},
  };
  for (const Case& c : cases) {
    StartPlayback(TwoFrameTake(1), false);
    c.play();
    EXPECT_EQ(Playback().desync, c.desync) << c.name;
    EXPECT_FALSE(PlayingBack()) << c.name << ": expected the playback to stop at the desync";
  }
}

}  // namespace
