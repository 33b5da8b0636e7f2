/*
 * Checks how THighscore loads, saves and updates highscore.dat, its global ten-entry table. Each
 * test writes the file's raw bytes itself, calls Load, and compares the table or the saved bytes
 * against values it chose.
 */
#include <gtest/gtest.h>

#include "records/highscore.h"
#include "support/scratch_dir.h"

namespace {

// Each test runs in a directory of its own, where "highscore.dat" lives.
class HighscoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.Enter();
    // Load's result is assigned to the global table, so no test sees entries left by an earlier
    // one; with no file every entry is "-" at 119990.
    highscores = THighscore::Load();  // no file: the defaults
  }

  void WriteFile(const std::string& bytes) const { scratch_.Write(HIGHSCORE_FILE, bytes); }
  std::string ReadFile() const { return scratch_.Read(HIGHSCORE_FILE); }
  // A table of ten different times 1000, 2000, ... named a, b, ...
  void TenTimes() const {
    std::string bytes;
    // For i = 0 this adds "a\r\n1000\r\n" and for i = 9 "j\r\n10000\r\n", so times ascend and
    // every name is one letter that Names() can compare as a plain string.
    for (int i = 0; i < 10; ++i) bytes += std::string(1, static_cast<char>('a' + i)) + "\r\n" + std::to_string((i + 1) * 1000) + "\r\n";
    WriteFile(bytes);
    highscores = THighscore::Load();
  }
  static std::string Names() {
    std::string names;
    for (const auto& e : highscores) names += TextToBytes(e->name);
    return names;
  }

  ScratchDir scratch_;
};

}  // namespace

TEST_F(HighscoreTest, MissingFileGivesTenDefaults) {
  for (const auto& e : highscores) {
    EXPECT_EQ(e->name, u"-");
    EXPECT_EQ(e->time, 119990);
    EXPECT_FALSE(e->isnew);
  }
  // Ranking needs an entry strictly slower: 119989 beats the default 119990, a tie does not.
  EXPECT_TRUE(THighscore::IsRankedTime(119989));
  EXPECT_FALSE(THighscore::IsRankedTime(119990));
}

TEST_F(HighscoreTest, LineRulesOfTheFile) {
  // No case gives more than two entries, so the third always keeps its default. The zero-byte
  // literal is split after "\0" so the digits are not read into an octal escape, and the length 19
  // keeps the zero bytes. "12abc" reads as 12, a non-number as 0, "$10" as hex 16, "%11" as binary
  // 3.
  struct Case {
    const char* name;
    std::string bytes;
    Text name0, name1;
    int time0, time1, time2;
  } cases[] = {
      {"lf only", "ann\n5000\nbob\n6000\n", u"ann", u"bob", 5000, 6000, 119990},
      {"cr lf", "ann\r\n5000\r\nbob\r\n6000\r\n", u"ann", u"bob", 5000, 6000, 119990},
      {"three lines", "ann\n5000\nbob", u"ann", u"bob", 5000, 119990, 119990},
      {"zero byte ends a line", std::string("ann\0" "5000\0bob\n12abc\n", 19), u"ann", u"bob", 5000, 12, 119990},
      {"stray carriage returns", "a\rnn\n50\r00\n", u"ann", u"-", 5000, 119990, 119990},
      {"not a number", "ann\nfast\n", u"ann", u"-", 0, 119990, 119990},
      {"hex and binary", "a\n$10\nb\n%11\n", u"a", u"b", 16, 3, 119990},
      {"latin-1 name", "caf\xE9\n1\n", u"caf\u00E9", u"-", 1, 119990, 119990},
  };
  for (const auto& c : cases) {
    WriteFile(c.bytes);
    const auto table = THighscore::Load();
    EXPECT_EQ(table[0]->name, c.name0) << c.name;
    EXPECT_EQ(table[1]->name, c.name1) << c.name;
    EXPECT_EQ(table[0]->time, c.time0) << c.name;
    EXPECT_EQ(table[1]->time, c.time1) << c.name;
    EXPECT_EQ(table[2]->time, c.time2) << c.name;
    EXPECT_EQ(table[2]->name, u"-") << c.name;
  }
}

TEST_F(HighscoreTest, OnlyTheFirstTwentyLinesCount) {
  std::string bytes;
  // Twelve pairs make 24 lines; only the first 20 count, so entry 9 is n9 with time 9.
  for (int i = 0; i < 12; ++i) bytes += "n" + std::to_string(i) + "\n" + std::to_string(i) + "\n";
  WriteFile(bytes + "\n");
  const auto table = THighscore::Load();
  EXPECT_EQ(table[9]->name, u"n9");
  EXPECT_EQ(table[9]->time, 9);
}

TEST_F(HighscoreTest, SaveWritesTwentyCrLfLinesByteForByte) {
  TenTimes();
  // é must be saved as the single Latin-1 byte 0xE9 and the negative time as "-5".
  highscores[3]->name = u"\u00E9l\u00E9";
  highscores[4]->time = -5;
  THighscore::Save();
  std::string expected;
  for (int i = 0; i < 10; ++i) {
    const std::string name = i == 3 ? "\xE9l\xE9" : std::string(1, static_cast<char>('a' + i));
    expected += name + "\r\n" + (i == 4 ? "-5" : std::to_string((i + 1) * 1000)) + "\r\n";
  }
  EXPECT_EQ(ReadFile(), expected);
  // And it reads back the same.
  const auto again = THighscore::Load();
  EXPECT_EQ(again[3]->name, highscores[3]->name);
  EXPECT_EQ(again[4]->time, -5);
}

TEST_F(HighscoreTest, DefaultTableSavesTenDashesAndDefaultTimes) {
  THighscore::Save();
  std::string expected;
  for (int i = 0; i < 10; ++i) expected += "-\r\n119990\r\n";
  EXPECT_EQ(ReadFile(), expected);
}

TEST_F(HighscoreTest, EnterPlacesANewEntryBehindEqualTimes) {
  struct Case {
    int time;
    const char* names;  // the table's names afterwards, new entry 'N'
  } cases[] = {
      {4000, "abcdNefghi"},  // equal to element 3's time: behind it
      {500, "Nabcdefghi"},
      {9999, "abcdefghiN"},  // below element 9, not below element 8
      {10000, "abcdefghij"}, // not below anything: unchanged
      {999999, "abcdefghij"},
  };
  for (const auto& c : cases) {
    TenTimes();
    // Deleting the file lets the check below prove that Enter rewrites it even when the time does
    // not rank.
    std::remove(HIGHSCORE_FILE);
    THighscore::Enter(u"N", c.time);
    EXPECT_EQ(Names(), c.names) << "time " << c.time;
    EXPECT_FALSE(ReadFile().empty()) << "the file is rewritten even when nothing changed";
    int marked = 0;
    for (const auto& e : highscores) marked += e->isnew;
    EXPECT_EQ(marked, std::string(c.names).find('N') != std::string::npos ? 1 : 0);
  }
}

TEST_F(HighscoreTest, UnNewAllClearsEveryMark) {
  // On the default table 1 lands at index 0 and 2 at index 1; later z with 3 lands at index 2.
  THighscore::Enter(u"x", 1);
  THighscore::Enter(u"y", 2);
  EXPECT_TRUE(highscores[0]->isnew && highscores[1]->isnew) << "Enter keeps older marks";
  THighscore::UnNewAll();
  for (const auto& e : highscores) EXPECT_FALSE(e->isnew);
  THighscore::Enter(u"z", 3);
  EXPECT_TRUE(highscores[2]->isnew);
  EXPECT_FALSE(highscores[0]->isnew);
}

TEST_F(HighscoreTest, IsRankedTimeLooksForAStrictlyGreaterTime) {
  TenTimes();
  EXPECT_TRUE(THighscore::IsRankedTime(9999));
  EXPECT_FALSE(THighscore::IsRankedTime(10000));
  // An unsorted (edited) table: the first greater time anywhere counts.
  highscores[0]->time = 50000;
  EXPECT_TRUE(THighscore::IsRankedTime(20000));
}

TEST_F(HighscoreTest, SavingLeavesNoTemporaryFilesBehind) {
  THighscore::Enter(u"x", 1);
  THighscore::Enter(u"y", 2);
  // The lock file beside the table stays, empty, for the next save.
  EXPECT_EQ(std::system("test \"$(ls -A | tr '\\n' ' ')\" = 'highscore.dat highscore.dat.lock '"), 0);
}
