// The replay file's layout: a game's samples, rules version and race code written and read
// back as they were, and race codes outside their alphabet refused by the reader and the
// writer alike.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/deflate.h"
#include "records/replay_file.h"

namespace {

// The sample fills edge cases so that a round trip checks the width and sign each field must keep:
// a negative mouse x, INT32_MAX presses, a name with a UTF-8 byte pair and characters above 255.
ReplayFile SampleGame() {
  ReplayFile game;
  game.rules_version = 7;
  game.fingerprint = 0x0123456789abcdefull;
  game.shell = {0, 1, 2, 0.25f};
  game.finish_ms = 61234;
  game.name = "Ann \xc3\xa9";
  game.race = "spring-cup-2";
  game.take.rng_state = 0xfeedull;
  game.take.frames.resize(4);
  game.take.frames[0] = {false, 100000, 512, 384, false, 1, {}, {}};
  // Keys and characters are both filled, and 0x20ac is beyond one byte, so the reader must keep 16
  // bits per character.
  game.take.frames[1] = {false, 100016, -20, 790, true, 0, {{KEY_ENTER, 1}, {KEY_ESCAPE, 3}}, {'a', 0x20ac, 0}};
  game.take.frames[2] = {true, 102516, 1023, 0, false, INT32_MAX, {}, {}};
  // A full queue of CHAR_QUEUE_SIZE characters, all 0xffff, tests the longest character list with
  // the highest 16-bit value.
  game.take.frames[3] = {false, 102532, 1023, 0, false, 0, {{0, 1}, {255, 2}}, std::vector<uint16_t>(CHAR_QUEUE_SIZE, 0xffff)};
  return game;
}

// The bytes with one header byte changed and the checksum made right.
std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, size_t at, uint8_t value) {
  // Changing one byte alone would break the trailing checksum, and the reader would refuse the
  // file for that reason only. Recomputing CRC-32 over all but the last four bytes, and storing it
  // low byte first, lets the test reach the check it is aimed at.
  bytes[at] = value;
  const uint32_t crc = Crc32(std::span<const uint8_t>(bytes).first(bytes.size() - 4));
  for (size_t i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
  return bytes;
}

TEST(ReplayFileTest, WritesAndReadsEverySampleTheRulesVersionAndTheRace) {
  const ReplayFile game = SampleGame();
  const std::vector<uint8_t> bytes = EncodeReplay(game);
  const ReplayDecoding read = DecodeReplay(bytes);
  ASSERT_TRUE(read.ok) << read.error;
  EXPECT_EQ(read.version, REPLAY_VERSION);
  EXPECT_EQ(read.replay.rules_version, 7);
  EXPECT_EQ(read.replay.race, "spring-cup-2");
  EXPECT_EQ(read.replay.name, game.name);
  EXPECT_EQ(read.replay.finish_ms, 61234);
  EXPECT_EQ(read.replay.take.rng_state, 0xfeedull);
  EXPECT_EQ(read.replay.take.frames, game.take.frames) << "expected every sample back as written";

  const ReplayDecoding header = DecodeReplayHeader(bytes);
  ASSERT_TRUE(header.ok) << header.error;
  EXPECT_EQ(header.frame_count, 4u) << "expected the header alone to give the frame count";
  EXPECT_EQ(header.replay.race, "spring-cup-2");
  EXPECT_TRUE(header.replay.take.frames.empty()) << "expected the frames left packed";
}

TEST(ReplayFileTest, RaceCodesAreEmptyOrUpTo32OfLowerCaseLettersDigitsAndDashes) {
  struct Case {
    std::string race;
    bool good;
  };
  // 32 characters is the limit, so 33 fails; a UTF-8 é, an underscore, an uppercase letter, a
  // space and an embedded NUL each fall outside the alphabet, while an empty race is allowed.
  const Case cases[] = {
      {"", true},          {"a", true},           {"spring-cup-2", true}, {std::string(32, 'z'), true},
      {std::string(33, 'z'), false}, {"Spring", false}, {"a b", false},  {"caf\xc3\xa9", false},
      {"a_b", false},     {std::string("a\0b", 3), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsRaceCode(c.race), c.good) << "race \"" << c.race << "\"";
    ReplayFile game = SampleGame();
    game.race = c.race;
    if (c.good) {
      const ReplayDecoding read = DecodeReplay(EncodeReplay(game));
      ASSERT_TRUE(read.ok) << c.race << ": " << read.error;
      EXPECT_EQ(read.replay.race, c.race);
    } else {
      // The writer throws, so no file it writes holds a race that its reader would refuse.
      EXPECT_THROW(EncodeReplay(game), std::invalid_argument) << "race \"" << c.race << "\"";
    }
  }
  // A file whose race holds a byte outside the alphabet is refused by the reader.
  ReplayFile game = SampleGame();
  game.name = "";
  game.race = "abc";
  const std::vector<uint8_t> bytes = EncodeReplay(game);
  constexpr size_t RACE_AT = 54;  // after the header, with an empty name
  ASSERT_EQ(bytes[RACE_AT], 'a');
  // Turning 'a' into 'A' and fixing the checksum leaves only the alphabet check to fail, and the
  // error must mention the race code.
  const ReplayDecoding read = DecodeReplay(Patched(bytes, RACE_AT, 'A'));
  EXPECT_FALSE(read.ok);
  EXPECT_NE(read.error.find("race code"), std::string::npos) << read.error;
}

TEST(ReplayFileTest, RefusesRulesVersionZero) {
  const std::vector<uint8_t> bytes = EncodeReplay(SampleGame());
  constexpr size_t RULES_AT = 40;
  // Zeroing both the byte at RULES_AT and the one after it makes the stored version 7 read as 0;
  // each Patched call recomputes the checksum again.
  const ReplayDecoding zero = DecodeReplay(Patched(Patched(bytes, RULES_AT, 0), RULES_AT + 1, 0));
  EXPECT_FALSE(zero.ok);
  EXPECT_NE(zero.error.find("rules version 0"), std::string::npos) << zero.error;
}

}  // namespace
