// Lifetimes: every image alive is listed in loading order without a registry that could
// be gone first, an image frees its device textures, and the program's end frees all
// that its start-up made.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/shell.h"
#include "game/game.h"
#include "platform/backend.h"
#include "platform/image.h"
#include "records/font.h"
#include "support/headless.h"

namespace {

// A headless backend that notes the textures it is asked to free.
class TextureNotingBackend : public HeadlessBackend {
 public:
  explicit TextureNotingBackend(std::vector<std::vector<unsigned>>* freed) : HeadlessBackend(100000), freed_(freed) {}
  void FreeTextures(TImage& image) override {
    freed_->push_back(image.textures);
    HeadlessBackend::FreeTextures(image);
  }

 private:
  std::vector<std::vector<unsigned>>* freed_;
};

// The images made by this test, in the order AllImages lists them.
std::vector<TImage*> Listed(const std::vector<TImage*>& mine) {
  std::vector<TImage*> listed;
  for (TImage* image : AllImages()) {
    if (std::find(mine.begin(), mine.end(), image) != mine.end()) listed.push_back(image);
  }
  return listed;
}

}  // namespace

TEST(ImageListTest, ImagesAreListedInLoadingOrderWhicheverGoesFirst) {
  auto a = std::make_unique<TImage>();
  auto b = std::make_unique<TImage>();
  auto c = std::make_unique<TImage>();
  const std::vector<TImage*> mine{a.get(), b.get(), c.get()};
  EXPECT_EQ(Listed(mine), mine);
  b.reset();  // from the middle
  EXPECT_EQ(Listed(mine), (std::vector<TImage*>{mine[0], mine[2]}));
  c.reset();  // the last one
  auto d = std::make_unique<TImage>();
  const std::vector<TImage*> now{a.get(), d.get()};
  EXPECT_EQ(Listed(now), now) << "a new image goes to the end";
  a.reset();
  d.reset();
  EXPECT_TRUE(Listed(now).empty());
}

TEST(ImageListTest, AGoingImageHasTheBackendFreeItsTexturesOnlyWhenItHasSome) {
  struct Case {
    std::vector<unsigned> textures;
    bool backend;
    bool freed;
  };
  const Case cases[] = {
      {{3, 0, 9}, true, true},
      {{}, true, false},
      {{3}, false, false},  // no backend: nothing to ask, and no crash
  };
  for (const Case& c : cases) {
    std::vector<std::vector<unsigned>> freed;
    SetBackend(c.backend ? std::make_unique<TextureNotingBackend>(&freed) : nullptr);
    auto image = std::make_unique<TImage>();
    image->textures = c.textures;
    image.reset();
    EXPECT_EQ(freed, c.freed ? std::vector<std::vector<unsigned>>{c.textures} : std::vector<std::vector<unsigned>>{})
        << c.textures.size() << " textures, backend " << c.backend;
  }
  SetBackend(nullptr);
}

class ShutdownTest : public HeadlessTest {};

TEST_F(ShutdownTest, ShutdownFreesEveryImageStartupAndAGameMade) {
  const size_t before = AllImages().size();
  const auto home = std::filesystem::current_path();
  std::filesystem::current_path(BinaryDir());  // gfx/ is copied there
  App::Startup();
  std::filesystem::current_path(home);
  Game::ResetGame();
  Game::SpawnRandomMonster();
  ASSERT_GT(AllImages().size(), before);
  App::Shutdown();
  EXPECT_EQ(AllImages().size(), before);
  EXPECT_EQ(font, nullptr);
  EXPECT_EQ(frame_timer, nullptr);
  EXPECT_TRUE(std::all_of(lanes.begin(), lanes.end(), [](const auto& lane) { return lane == nullptr; }));
}
