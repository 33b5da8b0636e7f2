// The game's art as Game::Load leaves it, start-up stopping on an unusable file, and
// Game::ResetGame starting a fresh game.
#include <gtest/gtest.h>

#include <fstream>

#include "records/startup_error.h"
#include "unit/playfield_fixture.h"

namespace {

class GameAssetsTest : public PlayfieldTest {};

// Compares the handle with exact float equality and labels failures with the image's path.
void ExpectHandle(const TImage& image, float hx, float hy) {
  EXPECT_EQ(image.handle_x, hx) << image.path;
  EXPECT_EQ(image.handle_y, hy) << image.path;
}

TEST_F(GameAssetsTest, LoadGivesEveryPictureItsFileAndHandle) {
  // Every face in a list must exist, load gfx/<stem><index>.png, have its handle at the centre of
  // its square, and use frame 0 of its image as its pixmap rather than a separate buffer.
  auto expect_faces = [](const auto& faces, const std::string& stem, float half) {
    for (size_t i = 0; i < faces.size(); ++i) {
      ASSERT_NE(faces[i], nullptr);
      EXPECT_EQ(faces[i]->image->path, stem + std::to_string(i) + ".png");
      ExpectHandle(*faces[i]->image, half, half);
      EXPECT_EQ(faces[i]->pixmap, &faces[i]->image->Lock(0));
    }
  };
  expect_faces(monster_faces, "gfx/monster", MONSTER_SIZE / 2);
  expect_faces(helper_faces, "gfx/helper", HELPER_SIZE / 2);
  expect_faces(token_faces, "gfx/token", TOKEN_SIZE / 2);
  // Pictures loaded outside the face lists keep their own handles, and the background's stays at
  // its top-left corner.
  ExpectHandle(*special_image, 24.0f, 20.0f);
  ExpectHandle(*background_image, 0.0f, 0.0f);
  ExpectHandle(*shadow_image, 20.0f, 10.0f);
  ExpectHandle(*token_shadow_image, 10.0f, 5.0f);
  EXPECT_EQ(countdown_image->FrameCount(), 3);
  EXPECT_EQ(countdown_image->width, 128);
  ExpectHandle(*countdown_image, 64.0f, 64.0f);
}

TEST_F(GameAssetsTest, LoadStopsNamingAFileItCannotUse) {
  struct Case {
    const char* file;
    const char* damage;  // "missing", "garbage" or "small"
  } cases[] = {{"gfx/monster6.png", "missing"},    {"gfx/helper0.png", "missing"},
               {"gfx/token1.png", "garbage"},      {"gfx/special.png", "missing"},
               {"gfx/background.png", "garbage"},  {"gfx/shadow.png", "missing"},
               {"gfx/shadow_token.png", "missing"}, {"gfx/countdown.png", "missing"},
               {"gfx/countdown.png", "small"}};
  // Each case damages one file in a fresh recursive copy of the art directory, so every other file
  // stays loadable and the error can only name the damaged one.
  for (const Case& c : cases) {
    const auto dir = fixture::ScratchDir() / "broken";
    std::filesystem::remove_all(dir);
    std::filesystem::copy(ArtDir(), dir, std::filesystem::copy_options::recursive);
    const auto path = dir / c.file;
    if (std::string(c.damage) == "missing") std::filesystem::remove(path);
    if (std::string(c.damage) == "garbage") std::ofstream(path) << "not a picture";
    // A 256 by 128 picture in the fixture's default colour, which loading must reject as the
    // countdown.
    if (std::string(c.damage) == "small") fixture::WritePng(path, {256, 128});
    try {
      LoadArtFrom(dir);
      ADD_FAILURE() << "expected StartupError for " << c.damage << " " << c.file;
    } catch (const StartupError& error) {
      // rfind with position 0 only matches at the start, so the message must begin with the file
      // name and a colon.
      EXPECT_EQ(std::string(error.what()).rfind(std::string(c.file) + ": ", 0), 0u)
          << "expected the message to name " << c.file << ", got: " << error.what();
    }
  }
}

TEST_F(GameAssetsTest, ResetGameStartsAFreshRecordAndFreshEmptyLanes) {
  // Every field ResetGame should clear is first set to a non-zero value, and lane 0 gets a
  // monster, helper, token and text, so each expectation below can fail.
  Game::wave = 7;
  Game::finish_time = 1234;
  Game::end_time = 99;
  Game::token_slots = {0, 1, 2};
  Game::tokens_collected = 3;
  Game::special = 3;
  Game::special_end = 5;
  PutMonster(0);
  PutHelper(0, 1);
  DropToken(0);
  std::make_shared<TOHText>()->Init(u"10", 1, 2, 0, &Lane(0));
  // Weak pointers watch the old lane and monster without keeping them alive, so their expiring
  // shows ResetGame dropped the last owner.
  const std::weak_ptr<TGameObjectLayer> old_lane = lanes[0];
  const std::weak_ptr<TMonster> old_monster = Lane(0).monster;

  time_now = 123456;
  Game::ResetGame();

  EXPECT_EQ(Game::wave, 0);
  // start_time is time_now plus 5000: 123456 + 5000 = 128456.
  EXPECT_EQ(Game::start_time, 128456) << "five seconds of lead-in";
  EXPECT_EQ(Game::token_slots, (std::array<int, 3>{-1, -1, -1}));
  EXPECT_EQ(Game::tokens_collected, 0);
  EXPECT_EQ(Game::special, 0);
  EXPECT_EQ(Game::special_end, 0);
  EXPECT_EQ(Game::finish_time, 0);
  EXPECT_EQ(Game::end_time, 0);
  EXPECT_TRUE(old_lane.expired()) << "the previous game's lane is discarded";
  EXPECT_TRUE(old_monster.expired()) << "and its monster with it";
  for (int lane = 0; lane < LANE_COUNT; ++lane) {
    EXPECT_EQ(Lane(lane).monster, nullptr);
    EXPECT_EQ(Lane(lane).helpers.Count() + Lane(lane).tokens.Count() + Lane(lane).ohtexts.Count(), 0);
  }
}

}  // namespace
