// The highscore table kept in a player's data folder: the folder made by the first save,
// the same atomic save there, and no place at all when the player has no home to keep it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "records/highscore.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder as the current directory, standing for the game's own folder; the
// table's place is restored afterwards.
class HighscorePlaceTest : public ::testing::Test {
 protected:
  void SetUp() override { scratch_.Enter(); }
  void TearDown() override {
    highscore_path = HIGHSCORE_FILE;
    highscores = THighscore::Load();
  }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  // Every file below the scratch folder, as paths relative to it.
  std::string Files() const {
    std::set<std::string> sorted;
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      if (entry.is_regular_file()) sorted.insert(fs::relative(entry.path(), dir_).string());
    }
    std::string files;
    for (const auto& file : sorted) files += file + " ";
    return files;
  }

  ScratchDir scratch_;
  const fs::path& dir_ = scratch_.Dir();
};

}  // namespace

TEST_F(HighscorePlaceTest, FirstSaveMakesThePlayersFolderAndWritesTheTableThereOnly) {
  highscore_path = (dir_ / "home/.local/share/murkhollow" / HIGHSCORE_FILE).string();
  highscores = THighscore::Load();
  EXPECT_EQ(highscores[0]->name, u"-") << "no file yet: the default table";
  THighscore::Enter(u"Alice", 5000);
  EXPECT_EQ(Files(), "home/.local/share/murkhollow/highscore.dat home/.local/share/murkhollow/highscore.dat.lock ")
      << "expected the table in the player's folder and nothing beside the program";
  highscores = THighscore::Load();
  EXPECT_EQ(highscores[0]->name, u"Alice");
  EXPECT_EQ(highscores[0]->time, 5000);
  EXPECT_EQ(Read(highscore_path).substr(0, 12), "Alice\r\n5000\r");
}

TEST_F(HighscorePlaceTest, NoPlaceOrAnUnmakeableFolderKeepsTheResultInMemoryOnly) {
  std::ofstream(dir_ / "home") << "a file where the home folder should be";
  struct Case {
    const char* what;
    std::string path;
  } cases[] = {
      {"no home to keep the table in", ""},
      {"a file in the way of the folder", (dir_ / "home/.local/share/murkhollow" / HIGHSCORE_FILE).string()},
  };
  for (const auto& c : cases) {
    highscore_path = c.path;
    highscores = THighscore::Load();
    EXPECT_EQ(highscores[0]->name, u"-") << c.what << ": expected the default table";
    THighscore::Enter(u"Bob", 4000);
    EXPECT_EQ(highscores[0]->name, u"Bob") << c.what << ": expected the result in the table in memory";
    EXPECT_EQ(Files(), "home ") << c.what << ": expected nothing written";
  }
}
