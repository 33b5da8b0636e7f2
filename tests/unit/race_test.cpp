// Race codes, their seeds and the race's random streams.
#include <gtest/gtest.h>

#include <vector>

#include "platform/race.h"
#include "platform/random.h"

namespace {

// Valid codes are 1 to 32 lowercase letters, digits or dashes, and text beginning with daily must
// be daily- followed by a real date. So dailyish, daily- and 2023-02-29 fail while the leap day
// 2024-02-29 passes, and 1969-12-31 is refused too.
TEST(RaceCode, TakesDaysAndPickedCodesAndRejectsTheRestWithAReason) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"daily-2026-12-17", true},  {"daily-2024-02-29", true},  {"ann-vs-bob", true},
      {"a", true},                 {"-", true},                 {"0123456789abcdefghijklmnopqrstuv", true},
      {"", false},                 {"daily-2023-02-29", false}, {"daily-2026-13-01", false},
      {"daily-2026-1-01", false},  {"daily-2026-12-17x", false}, {"dailyish", false},
      {"daily-", false},           {"Ann", false},              {"a_b", false},
      {"a b", false},              {"0123456789abcdefghijklmnopqrstuvw", false},
      {"daily-1969-12-31", false}, {"daily-+026-12-17", false},
  };
  for (const Case& c : cases) {
    std::string why;
    const auto code = ParseRaceCode(c.text, &why);
    EXPECT_EQ(code.has_value(), c.valid) << "\"" << c.text << "\"";
    EXPECT_EQ(ValidRaceCode(c.text), c.valid) << "\"" << c.text << "\"";
    // A valid code parses to itself unchanged, and every refusal must leave a reason that quotes
    // the text.
    if (code) EXPECT_EQ(*code, c.text);
    else EXPECT_NE(why.find(c.text), std::string::npos) << "expected the reason to name the text, got " << why;
  }
}

TEST(RaceCode, DailyIsTodaysRace) {
  // ParseRaceCode accepts bare daily and resolves it to today's UTC daily- code, but ValidRaceCode
  // refuses it as a code in its own right.
  const auto code = ParseRaceCode("daily");
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, DailyRaceCode(TodayUtcDate()));
  const auto day = DailyRaceDay(*code);
  ASSERT_TRUE(day.has_value()) << *code;
  EXPECT_FALSE(ValidRaceCode("daily")) << "\"daily\" names a race only once resolved";
  EXPECT_FALSE(DailyRaceDay("ann-vs-bob").has_value());
}

TEST(RaceSeed, IsFnv1aOfTheCode) {
  // The same numbers every build must give (the page's simulator checks them too).
  EXPECT_EQ(RaceSeed("a"), 0xAF63DC4C8601EC8Cull);
  // The expected seeds are fixed 64-bit values, so any change in how RaceSeed hashes the code
  // shows up here.
  EXPECT_EQ(RaceSeed("daily-2026-12-17"), 0xE8F413788E26B934ull);
  EXPECT_EQ(RaceSeed("ann-vs-bob"), 0x9A722AAA7645445Eull);
}

class RaceStreamsTest : public ::testing::Test {
 protected:
  // Clearing the race and starting its course again puts the random streams back to free play, so
  // later tests draw from the single seeded stream.
  void TearDown() override {
    SetRace("");
    StartRaceCourse();
  }
  static std::vector<int> Draws(RandomUse use, int count) {
    std::vector<int> draws;
    for (int i = 0; i < count; ++i) draws.push_back(RandInt(use, 1000000));
    return draws;
  }
};

TEST_F(RaceStreamsTest, InARaceEachUseDrawsItsOwnNumbersWhateverTheOthersDraw) {
  SetRace("ann-vs-bob");
  ASSERT_TRUE(StartRaceCourse());
  const auto tokens = Draws(RandomUse::TOKENS, 20);
  const auto waves = Draws(RandomUse::WAVES, 20);
  SeedRnd(12345);  // a race's course does not depend on the generator's state before
  ASSERT_TRUE(StartRaceCourse());
  // HELPERS draws and a plain RandInt come before WAVES is read, to show that neither another use
  // nor the free stream advances WAVES or TOKENS. TOKENS is read after WAVES, the opposite order
  // to the first pass, to show that order does not matter either.
  Draws(RandomUse::HELPERS, 7);
  RandInt(99);
  EXPECT_EQ(Draws(RandomUse::WAVES, 20), waves) << "expected the waves' numbers untouched by the other draws";
  EXPECT_EQ(Draws(RandomUse::TOKENS, 20), tokens);
  EXPECT_NE(waves, tokens) << "expected the uses to have streams of their own";
  // A code one letter different gives other wave numbers, so the seed depends on the whole code.
  SetRace("ann-vs-bo");
  StartRaceCourse();
  EXPECT_NE(Draws(RandomUse::WAVES, 20), waves) << "expected another race to have other numbers";
}

TEST_F(RaceStreamsTest, InFreePlayEveryUseDrawsFromTheOneStream) {
  SetRace("");
  SeedRnd(42);
  EXPECT_FALSE(StartRaceCourse());
  // With no race, asking by use changes nothing: four draws across uses equal four plain draws
  // after the same seed, so every use advances one shared generator.
  std::vector<int> mixed{RandInt(RandomUse::WAVES, 1000000), RandInt(RandomUse::TOKENS, 1000000),
                         RandInt(RandomUse::HELPERS, 1000000), RandInt(1000000)};
  SeedRnd(42);
  std::vector<int> plain;
  for (int i = 0; i < 4; ++i) plain.push_back(RandInt(1000000));
  EXPECT_EQ(mixed, plain) << "expected free play's draws in the order asked, from the stream seeded";
}

}  // namespace
