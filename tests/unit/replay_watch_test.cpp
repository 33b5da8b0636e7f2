// Watching a replay: a game recorded on the headless backend plays back to its end, and
// one tampered with (well formed, but its game goes another way) stops on the frame where
// it diverges and says so in the window's title and to the caller.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/replay_keeper.h"
#include "app/replay_watch.h"
#include "app/shell.h"
#include "frame/frame_state.h"
#include "platform/replay_take.h"
#include "game/game.h"
#include "platform/clock.h"
#include "screens/gameover.h"
#include "screens/menu.h"
#include "support/headless.h"

namespace {

class ReplayWatchTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    const auto home = std::filesystem::current_path();
    std::filesystem::current_path(BinaryDir());  // gfx/ is copied there
    App::Startup();
    std::filesystem::current_path(home);
    ASSERT_TRUE(App::OpenWindow());
    SetKeepingReplays(false);
  }
  void TearDown() override { App::Shutdown(); }

  // A game started from the menu at rest and left with Escape after a second.
  ReplayFile RecordedGame() {
    ResetTakes();  // after a watching, played live again
    App::Reset();
    for (int i = 0; i < 200 && fade_phase != FADE_NONE; ++i) App::Frame();
    const ReplayShellStart start = ShellAtFrameStart();
    CurrentInput().MouseMoved(START_BUTTON_X, MENU_BUTTONS_Y);
    CurrentInput().LeftPressed();
    for (int i = 0; i < 200 && app_state != SCREEN_GAME; ++i) App::Frame();
    for (int i = 0; i < 60; ++i) App::Frame();
    CurrentInput().KeyPressed(KEY_ESCAPE, false);
    std::optional<ReplayTake> take;
    for (int i = 0; i < 200 && !take; ++i) {
      App::Frame();
      take = TakeFinishedGame();
    }
    EXPECT_TRUE(take.has_value()) << "expected the game left with Escape to be recorded";
    ReplayFile replay;
    replay.shell = start;
    replay.finish_ms = -1;
    if (take) replay.take = std::move(*take);
    return replay;
  }

  // Watches the replay; what the watching said when it stopped ("" when it did not).
  std::string Watch(ReplayFile replay) {
    std::string said;
    App::Watch(std::move(replay), [] {
      // The frames are over and the game's screen left: the player closes the window.
      if (!PlayingBack() && Playback().desync.empty()) CurrentInput().RequestClose();
    }, false, [&said](const std::string& what) {
      said = what;
      CurrentInput().RequestClose();  // the player reads it and closes the window
    });
    return said;
  }
};

TEST_F(ReplayWatchTest, AFaithfulReplayPlaysToItsEnd) {
  ReplayFile replay = RecordedGame();
  const size_t frames = replay.take.FrameCount();
  ASSERT_GT(frames, 60u);
  EXPECT_EQ(Watch(replay), "");
  EXPECT_EQ(Playback().frames_played, frames);
  EXPECT_TRUE(Playback().left_game);
}

TEST_F(ReplayWatchTest, ATamperedReplayStopsWhereItDivergesAndSaysSo) {
  ReplayFile replay = RecordedGame();
  const size_t frames = replay.take.FrameCount();
  ASSERT_GT(frames, 60u);
  // The Escape taken out: the game goes on after the replay's last frame.
  for (InputSample& frame : replay.take.frames) frame.keys.clear();
  const std::string said = Watch(replay);
  const std::string expected = "the replay diverges at frame " + std::to_string(frames - 1) +
                               ": the frames ran out while the game was still running, after frame " +
                               std::to_string(frames - 1);
  EXPECT_EQ(said, expected);
  EXPECT_EQ(backend->Title(), "Murkhollow - " + expected) << "expected the window's title to say so";
  EXPECT_EQ(Playback().frames_played, frames) << "expected no frame played past the divergence";

  // A recorded finishing time that the game does not reach: stops where the screen is left.
  replay = RecordedGame();
  replay.finish_ms = 61000;
  EXPECT_EQ(Watch(replay), "the replay diverges at frame " + std::to_string(replay.take.FrameCount() - 1) +
                               ": the game was left unfinished, the replay says 61000 ms");
}

// The game's frame with its reads above the platform in another order, and reads added
// that the game never makes: what a change of the game's code may do to them.
bool ReorderedFrame() {
  if (AppTerminate()) return false;
  mouse_hits = MouseHits();
  KeyHits(KEY_BACKSPACE);
  mouse_y = MouseY();
  Millisecs();
  mouse_x = MouseX();
  time_now = Millisecs();
  App::UpdateStates();
  if (app_state == SCREEN_MENU) Menu::Run();
  if (app_state == SCREEN_GAME) Game::Run();
  if (app_state == SCREEN_NAME_ENTRY || app_state == SCREEN_RESULT) Gameover::Run(app_state == SCREEN_NAME_ENTRY);
  return true;
}

TEST_F(ReplayWatchTest, ReadsReorderedOrAddedAboveThePlatformLeaveARecordedReplayValid) {
  const ReplayFile replay = RecordedGame();
  ASSERT_GT(replay.take.FrameCount(), 60u);
  App::Reset();
  app_state = replay.shell.screen;
  next_state = replay.shell.next_screen;
  fade_phase = replay.shell.fade_phase;
  fade = replay.shell.fade;
  StartPlayback(replay.take, false);
  for (size_t i = 0; i <= replay.take.FrameCount() && PlayingBack(); ++i) ReorderedFrame();
  EXPECT_EQ(Playback().desync, "");
  EXPECT_TRUE(Playback().started_game);
  EXPECT_TRUE(Playback().left_game) << "expected the game left with Escape in the replay's last frame";
  EXPECT_EQ(Playback().left_in_frame + 1, replay.take.FrameCount());
}

}  // namespace
