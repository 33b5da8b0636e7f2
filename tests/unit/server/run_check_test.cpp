// What the server decides about a sent run itself: reading the body once before any
// re-run, and the table's rules applied to a re-run's check.
#include "server/run_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "records/replay_file.h"
#include "server/replay_id.h"

namespace {

// Builds a finished replay of the given number of frames. It finishes at frames * 16 ms (100
// frames give 1600 ms), and frame f's clock is 16 * f.
std::string GameOf(size_t frames, const std::string& name = "Ann") {
  ReplayFile game;
  game.fingerprint = 0x1234;
  game.finish_ms = static_cast<int32_t>(frames * 16);
  game.name = name;
  game.take.rng_state = 42;
  // Each frame: the clock of a 16 ms frame timer, no input.
  game.take.frames.resize(frames);
  for (size_t f = 0; f < frames; ++f) game.take.frames[f].clock = static_cast<int32_t>(16 * f);
  const std::vector<uint8_t> bytes = EncodeReplay(game);
  return {bytes.begin(), bytes.end()};
}

TEST(ReadSentRunTest, ReadsARunOnceForItsIdsAndRefusesWhatNeedsNoReRun) {
  const std::string bytes = GameOf(100);
  // One reading gives the bytes together with the replay id, the game id and the frame count, and
  // each is checked against a separate computation from the same bytes.
  const SentRunReading read = ReadSentRun(bytes);
  ASSERT_TRUE(read.run) << read.refusal;
  EXPECT_EQ(read.run->bytes, bytes);
  EXPECT_EQ(read.run->id, ReplayId(bytes));
  EXPECT_EQ(read.run->game, GameId(bytes));
  EXPECT_EQ(read.run->frames, 100u);

  const struct {
    const char* what;
    std::string bytes;
    const char* refusal;
  } refused[] = {
      {"not a replay", "verified 60000 5 Ann", "not a replay"},
      {"cut short", bytes.substr(0, bytes.size() / 2), "cut short"},
      {"longer than 20 minutes", GameOf(MAX_RUN_FRAMES + 1), "20 minutes"},
  };
  // Each refusal is matched by a part of its message: a body that is no replay, the first half of
  // a good one, and one frame beyond the limit.
  for (const auto& c : refused) {
    const SentRunReading no = ReadSentRun(c.bytes);
    EXPECT_FALSE(no.run) << c.what;
    EXPECT_NE(no.refusal.find(c.refusal), std::string::npos) << c.what << ": " << no.refusal;
  }
  // The frame limit is inclusive: MAX_RUN_FRAMES frames are taken, while one more is refused
  // above.
  EXPECT_TRUE(ReadSentRun(GameOf(MAX_RUN_FRAMES)).run) << "expected a game of exactly 20 minutes taken";
}

TEST(JudgeRunTest, EntersOnlyAFinishedUnassistedVerifiedRunWithAName) {
  RunCheck passing;
  passing.verdict = ReplayVerdict::Kind::VERIFIED;
  passing.time_ms = 61000;
  passing.name = "Ann";
  // Presses at exactly the ceiling pass, while one more is refused as assisted, so the ceiling is
  // inclusive.
  passing.max_presses_per_second = MAX_PRESSES_PER_SECOND;
  // No refusal means the run is entered.
  EXPECT_FALSE(JudgeRun(passing).has_value());

  using Kind = ReplayVerdict::Kind;
  const struct {
    const char* what;
    std::function<void(RunCheck&)> change;
    Kind verdict;
    const char* message;
  } cases[] = {
      {"mismatch", [](RunCheck& c) {
         c.verdict = Kind::MISMATCH;
         c.reason = "finished at 1 ms";
       }, Kind::MISMATCH,
       "finished at 1 ms"},
      {"refused without a reason", [](RunCheck& c) { c.verdict = Kind::REFUSED; }, Kind::REFUSED, "refused"},
      {"worker failed", [](RunCheck& c) { c = FailedCheck("it took too long to re-run"); }, Kind::REFUSED,
       "took too long"},
      {"unfinished", [](RunCheck& c) { c.time_ms = -1; }, Kind::REFUSED, "not finished"},
      {"assisted", [](RunCheck& c) { c.max_presses_per_second = MAX_PRESSES_PER_SECOND + 1; }, Kind::REFUSED,
       "assisted: 26"},
      {"no name", [](RunCheck& c) { c.name = ""; }, Kind::REFUSED, "no name"},
  };
  // Each case changes a single thing in a passing check, so the refusal comes from that change
  // alone. A mismatch keeps its own verdict and reason, and each other case must come back as
  // REFUSED.
  for (const auto& c : cases) {
    RunCheck check = passing;
    c.change(check);
    const std::optional<RunRefusal> refusal = JudgeRun(check);
    ASSERT_TRUE(refusal.has_value()) << c.what;
    EXPECT_EQ(refusal->verdict, c.verdict) << c.what;
    EXPECT_NE(refusal->message.find(c.message), std::string::npos) << c.what << ": " << refusal->message;
  }
}

}  // namespace
