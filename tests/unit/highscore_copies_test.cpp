// Two copies of the game on one table: a result goes into what the file holds when it is
// entered, under the lock beside the file, so one copy's save never drops the other's.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "records/highscore.h"
#include "support/scratch_dir.h"

namespace {

class HighscoreCopiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.Enter();
    highscores = THighscore::Load();
  }

  // What another copy's save leaves: the lines of entries, then defaults.
  void OtherCopySaved(const std::string& lines) const { scratch_.Write(HIGHSCORE_FILE, lines); }
  std::string File() const { return scratch_.Read(HIGHSCORE_FILE); }
  static std::string Defaults(int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += "-\r\n119990\r\n";
    return bytes;
  }
  static std::string Shown() {
    std::string shown;
    for (const auto& e : highscores) shown += TextToBytes(e->name) + (e->isnew ? "* " : " ");
    return shown;
  }

  ScratchDir scratch_;
};

}  // namespace

TEST_F(HighscoreCopiesTest, AResultGoesIntoTheTableTheFileHoldsNow) {
  struct Case {
    const char* what;
    std::string on_disk;   // what the other copy saved after this one read the table
    std::string expected;  // the file after this copy enters "First" in 10160 ms
    std::string shown;     // the table this copy shows afterwards
  } cases[] = {
      {"the other result is slower", "Second\r\n16340\r\n" + Defaults(9),
       "First\r\n10160\r\nSecond\r\n16340\r\n" + Defaults(8), "First* Second - - - - - - - - "},
      {"the other result is faster", "Zip\r\n9000\r\n" + Defaults(9),
       "Zip\r\n9000\r\nFirst\r\n10160\r\n" + Defaults(8), "Zip First* - - - - - - - - "},
      {"an equal time stays in front", "Same\r\n10160\r\n" + Defaults(9),
       "Same\r\n10160\r\nFirst\r\n10160\r\n" + Defaults(8), "Same First* - - - - - - - - "},
      // A broken file is read as at start-up: three lines give one entry and a name.
      {"a broken file", "Odd\n12x\nNameless", "Odd\r\n12\r\nFirst\r\n10160\r\nNameless\r\n119990\r\n" + Defaults(7),
       "Odd First* Nameless - - - - - - - "},
  };
  for (const auto& c : cases) {
    highscores = THighscore::Load();  // read before the other copy saved
    OtherCopySaved(c.on_disk);
    THighscore::Enter(u"First", 10160);
    EXPECT_EQ(File(), c.expected) << c.what;
    EXPECT_EQ(Shown(), c.shown) << c.what;
  }
}

TEST_F(HighscoreCopiesTest, AFileGoneSinceStartUpGetsTheTableInMemory) {
  // As a single copy always did: what it showed, with the new result.
  OtherCopySaved("Old\r\n5000\r\n" + Defaults(9));
  highscores = THighscore::Load();
  std::remove(HIGHSCORE_FILE);
  THighscore::Enter(u"New", 6000);
  EXPECT_EQ(File(), "Old\r\n5000\r\nNew\r\n6000\r\n" + Defaults(8));
}

TEST_F(HighscoreCopiesTest, EnterWaitsForTheLockAndReadsTheFileAfterIt) {
  // This test holds the lock as another copy in the middle of its save would.
  const int other = ::open((std::string(HIGHSCORE_FILE) + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX), 0);
  std::thread copy([] { THighscore::Enter(u"Waiting", 7000); });
  usleep(100 * 1000);
  EXPECT_FALSE(std::filesystem::exists(HIGHSCORE_FILE)) << "expected no save while another copy holds the lock";
  OtherCopySaved("Holder\r\n8000\r\n" + Defaults(9));
  ::close(other);
  copy.join();
  EXPECT_EQ(File(), "Waiting\r\n7000\r\nHolder\r\n8000\r\n" + Defaults(8));
}
