// Where a game installed for everyone keeps a player's files: the usual desktop rule for
// the data folder, and the folders made for the first save.
#include "platform/user_data_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/scratch_folder.h"

namespace fs = std::filesystem;

// From the cases: an absolute XDG_DATA_HOME is used as it is. Otherwise HOME gets /.local/share
// with no doubled slash, so / gives /.local/share. An empty or relative XDG_DATA_HOME counts as
// unset, and with no usable HOME the result is empty.
TEST(UserDataDirectory, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* what;
    const char* xdg_data_home;  // null: not set
    const char* home;
    std::string expected;       // empty: no place
  } cases[] = {
      {"XDG_DATA_HOME set wins over HOME", "/data/alice", "/home/alice", "/data/alice"},
      {"XDG_DATA_HOME unset", nullptr, "/home/alice", "/home/alice/.local/share"},
      {"XDG_DATA_HOME empty counts as unset", "", "/home/alice", "/home/alice/.local/share"},
      {"a relative XDG_DATA_HOME is ignored", "data", "/home/alice", "/home/alice/.local/share"},
      {"a HOME ending in a slash", nullptr, "/home/alice/", "/home/alice/.local/share"},
      {"HOME is the root folder", nullptr, "/", "/.local/share"},
      {"XDG_DATA_HOME alone", "/data/alice", nullptr, "/data/alice"},
      {"neither set", nullptr, nullptr, ""},
      {"HOME empty", nullptr, "", ""},
      {"HOME relative, XDG_DATA_HOME relative", "data", "alice", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UserDataDirectory(c.xdg_data_home, c.home), c.expected) << c.what;
  }
}

namespace {

// Returns the permission bits of the path, or 0 when stat fails, so a missing folder matches no
// expected mode.
mode_t Mode(const fs::path& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

}  // namespace

TEST(MakeFolders, MakesEveryMissingFolderForItsOwnerOnly) {
  const ScratchFolder scratch("folders");
  const fs::path& dir = scratch.path();
  const fs::path deep = dir / "share" / "murkhollow";
  // The trailing slash must not stop the call, and both the made middle folder and the last one
  // must end up with mode 0700.
  ASSERT_TRUE(MakeFolders(deep.string() + "/"));
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_EQ(Mode(dir / "share"), 0700u);
  EXPECT_EQ(Mode(deep), 0700u);
  EXPECT_TRUE(MakeFolders(deep.string())) << "a folder that exists is fine";
}

TEST(MakeFolders, FailsWhereAFileStandsInTheWay) {
  const ScratchFolder scratch("folders");
  const fs::path& dir = scratch.path();
  // A plain file named share makes the path itself and every path through it fail; an empty path
  // fails as well.
  std::ofstream(dir / "share") << "not a folder";
  EXPECT_FALSE(MakeFolders((dir / "share").string()));
  EXPECT_FALSE(MakeFolders((dir / "share" / "murkhollow").string()));
  EXPECT_FALSE(MakeFolders(""));
}
