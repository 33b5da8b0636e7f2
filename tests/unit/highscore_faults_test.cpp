// The highscore file under faults: a directory that cannot be written, a full disk, a
// process killed while it saves, and files of enormous lines, noise or absurd times.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "records/highscore.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Each test works in a directory of its own, the current directory while it runs.
class HighscoreFaultTest : public ::testing::Test {
 protected:
  void SetUp() override { scratch_.Enter(); }
  void TearDown() override {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
  }

  // Puts a tmpfs of the given size over the test's directory, in a mount namespace of
  // this process's own, so nothing outside the test sees it or outlives the process.
  // Empty when this process may not mount, else why not.
  std::string MountTmpfs(const std::string& options) {
    if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return std::string("mount: ") + std::strerror(errno);
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, options.c_str()) != 0) return std::string("mount tmpfs: ") + std::strerror(errno);
    mounted_ = true;
    fs::current_path(dir_);  // onto the new mount
    return "";
  }

  void WriteBytes(const std::string& bytes) const { scratch_.Write(HIGHSCORE_FILE, bytes); }
  std::string ReadBytes() const { return scratch_.Read(HIGHSCORE_FILE); }
  // The file the game writes for a table of ten entries of one name and time each.
  static std::string TableBytes(const std::string& name, int first_time) {
    std::string bytes;
    for (int i = 0; i < HIGHSCORE_COUNT; ++i) bytes += name + "\r\n" + std::to_string(first_time + i) + "\r\n";
    return bytes;
  }
  // Files of a replacing write that never took the table's place.
  static size_t TemporaryFiles() {
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(".")) {
      const std::string name = entry.path().filename().string();
      count += name.starts_with(std::string(HIGHSCORE_FILE) + ".") && name != std::string(HIGHSCORE_FILE) + ".lock";
    }
    return count;
  }
  // Enters a ranking result where the old table cannot be replaced: the game goes on with
  // the result in memory, the old file stays whole, and one line on stderr names the file
  // and the reason.
  void ExpectEnterKeepsTheOldFile(const std::string& old_bytes, const std::string& reason) {
    ::testing::internal::CaptureStderr();
    THighscore::Enter(u"Quick", 500);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Murkhollow could not save highscore.dat: " + reason + "\n");
    EXPECT_EQ(highscores[0]->name, u"Quick") << "the table in memory holds the result";
    EXPECT_TRUE(highscores[0]->isnew);
    EXPECT_EQ(highscores[1]->name, u"old");
    EXPECT_EQ(ReadBytes(), old_bytes) << "expected the old table, whole";
    EXPECT_EQ(TemporaryFiles(), 0u) << "expected no temporary file left behind";
  }

  ScratchDir scratch_;
  const std::string dir_ = scratch_.Dir().string();
  bool mounted_ = false;
};

}  // namespace

TEST_F(HighscoreFaultTest, SavingIntoAReadOnlyDirectoryKeepsTheResultInMemory) {
  const std::string old_bytes = TableBytes("old", 1000);
  if (::geteuid() == 0) {
    // Permissions do not stop root: a read-only mount does.
    const std::string why = MountTmpfs("size=64k");
    if (!why.empty()) GTEST_SKIP() << "cannot mount a read-only directory: " << why;
    WriteBytes(old_bytes);
    ASSERT_EQ(::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
  } else {
    WriteBytes(old_bytes);
    ASSERT_EQ(::chmod(dir_.c_str(), 0555), 0);
  }
  highscores = THighscore::Load();
  ExpectEnterKeepsTheOldFile(old_bytes, std::strerror(::geteuid() == 0 ? EROFS : EACCES));
  // Each failed save says so again.
  ::testing::internal::CaptureStderr();
  THighscore::Save();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Murkhollow could not save highscore.dat: " +
                                                          std::string(std::strerror(::geteuid() == 0 ? EROFS : EACCES)) + "\n");
}

TEST_F(HighscoreFaultTest, AResultThatCouldNotBeSavedGoesInWithTheNextSave) {
  // The folder turns read-only for one save and writable again for the next.
  const bool root = ::geteuid() == 0;
  if (root) {
    const std::string why = MountTmpfs("size=64k");
    if (!why.empty()) GTEST_SKIP() << "cannot mount a read-only directory: " << why;
  }
  auto writable = [&](bool yes) {
    if (root) {
      ASSERT_EQ(::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | (yes ? 0 : MS_RDONLY), nullptr), 0) << std::strerror(errno);
    } else {
      ASSERT_EQ(::chmod(dir_.c_str(), yes ? 0755 : 0555), 0);
    }
  };
  WriteBytes(TableBytes("old", 1000));
  highscores = THighscore::Load();
  THighscore::UnNewAll();
  writable(false);
  ::testing::internal::CaptureStderr();
  THighscore::Enter(u"Kept", 500);
  EXPECT_NE(::testing::internal::GetCapturedStderr(), "") << "expected the failed save to be told";
  writable(true);
  THighscore::UnNewAll();
  THighscore::Enter(u"Later", 600);
  EXPECT_TRUE(ReadBytes().starts_with("Kept\r\n500\r\nLater\r\n600\r\nold\r\n1000\r\n"))
      << "expected both results in the file, got:\n" << ReadBytes();
  EXPECT_EQ(highscores[0]->isnew, false);
  EXPECT_EQ(highscores[1]->isnew, true) << "expected only the latest result marked new";
}

TEST_F(HighscoreFaultTest, SavingOntoAFullDiskKeepsTheOldFile) {
  const std::string why = MountTmpfs("size=16k");
  if (!why.empty()) GTEST_SKIP() << "cannot mount a small disk: " << why;
  const std::string old_bytes = TableBytes("old", 1000);
  WriteBytes(old_bytes);
  highscores = THighscore::Load();
  // Every block that is left goes to a filler file.
  const int fd = ::open("filler", O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  const char block[1024] = {};
  while (::write(fd, block, sizeof block) > 0) {
  }
  ASSERT_EQ(errno, ENOSPC);
  ::close(fd);
  ExpectEnterKeepsTheOldFile(old_bytes, std::strerror(ENOSPC));
}

TEST_F(HighscoreFaultTest, ASuccessfulSaveSaysNothing) {
  ::testing::internal::CaptureStderr();
  THighscore::Enter(u"Quick", 500);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_TRUE(ReadBytes().starts_with("Quick\r\n500\r\n"));
}

TEST_F(HighscoreFaultTest, AProcessKilledWhileSavingLeavesACompleteTable) {
  // A child saves two tables in turn, on the real disk, until it is killed at a random
  // moment; each time the file must be one of the two tables, whole.
  const std::string table_a = TableBytes("alpha", 1000), table_b = TableBytes("bravo", 2000);
  WriteBytes(table_a);
  const HighscoreTable a = THighscore::Load();
  WriteBytes(table_b);
  const HighscoreTable b = THighscore::Load();
  std::mt19937 random(12345);
  int seen_a = 0, seen_b = 0;
  size_t leftovers = 0;
  for (int kill = 0; kill < 200; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        highscores = a;
        THighscore::Save();
        highscores = b;
        THighscore::Save();
      }
    }
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const std::string bytes = ReadBytes();
    ASSERT_TRUE(bytes == table_a || bytes == table_b) << "after kill " << kill << " the file holds " << bytes.size()
                                                      << " bytes that are neither table:\n" << bytes;
    seen_a += bytes == table_a;
    seen_b += bytes == table_b;
    // A save cut short leaves its temporary file behind: clear it for the next round.
    leftovers += TemporaryFiles();
    for (const auto& entry : fs::directory_iterator(".")) {
      if (entry.path().filename() != HIGHSCORE_FILE) fs::remove(entry.path());
    }
  }
  EXPECT_GT(seen_a + seen_b, 0);
  std::printf("kills: 200, old or new table each time (alpha %d, bravo %d), temporary files left by cut saves: %zu\n",
              seen_a, seen_b, leftovers);
}

TEST_F(HighscoreFaultTest, BrokenFilesLoadWithoutCrashingAndWithBoundedLines) {
  const std::string long_name(3 * HIGHSCORE_LINE_KEPT + 7, 'n');
  std::string noise(1 << 20, '\0');
  std::mt19937 random(7);
  for (char& byte : noise) byte = static_cast<char>(random());
  struct Case {
    const char* what;
    std::string bytes;
    size_t name0_size;  // characters kept of the first name
    int time0;
    Text name1;
  } cases[] = {
      {"a name line of 196 Ki characters", long_name + "\r\n1234\r\nnext\r\n5\r\n", HIGHSCORE_LINE_KEPT, 1234, u"next"},
      {"a name as long as is kept", std::string(HIGHSCORE_LINE_KEPT, 'k') + "\n1\nnext\n", HIGHSCORE_LINE_KEPT, 1, u"next"},
      {"a time line of 196 Ki blanks", "a\n" + std::string(3 * HIGHSCORE_LINE_KEPT, ' ') + "42\nnext\n", 1, 0, u"next"},
      {"8 MiB of carriage returns", "a\n" + std::string(8 << 20, '\r') + "\nnext\n", 1, 0, u"next"},
      {"times beyond 32 bits wrap", "a\n99999999999\nb\n-2147483649\n", 1, 1215752191, u"b"},
  };
  for (const auto& c : cases) {
    WriteBytes(c.bytes);
    const HighscoreTable table = THighscore::Load();
    EXPECT_EQ(table[0]->name.size(), c.name0_size) << c.what;
    EXPECT_EQ(table[0]->time, c.time0) << c.what;
    EXPECT_EQ(table[1]->name, c.name1) << c.what;
  }
  WriteBytes(noise);
  const HighscoreTable table = THighscore::Load();
  for (const auto& entry : table) EXPECT_LE(entry->name.size(), HIGHSCORE_LINE_KEPT) << "1 MiB of noise";
  WriteBytes("a\n99999999999\nb\n-2147483649\n");
  EXPECT_EQ(THighscore::Load()[1]->time, 2147483647) << "-2147483649 wraps to the largest time";
}
