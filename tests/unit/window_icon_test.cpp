// The window's icon: App::OpenWindow hands gfx/icon.png to the window, and a missing or
// broken icon leaves the window without one instead of stopping the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/shell.h"
#include "support/headless.h"
#include "support/scratch_dir.h"

TEST_F(HeadlessTest, WindowOpensWithTheIconPicture) {
  ASSERT_TRUE(App::OpenWindow());
  const auto expected = LoadImage(std::string(BinaryDir()) + "/" + ICON_FILE);
  ASSERT_NE(expected, nullptr);
  const TPixmap& icon = backend->Icon();
  EXPECT_EQ(icon.width, 256) << "expected the 256x256 icon, got width " << icon.width;
  EXPECT_EQ(icon.height, 256) << "expected the 256x256 icon, got height " << icon.height;
  EXPECT_TRUE(icon.pixels == expected->frames[0].pixels) << "expected the window's icon to hold gfx/icon.png's pixels";
}

TEST_F(HeadlessTest, WindowIconPictureIsNotKeptAsAnImage) {
  ASSERT_TRUE(App::OpenWindow());
  const auto& images = AllImages();
  const bool kept =
      std::any_of(images.begin(), images.end(), [](const TImage* image) { return image->path == ICON_FILE; });
  EXPECT_FALSE(kept) << "expected the icon picture freed once handed to the window, so it never becomes a texture";
}

TEST_F(HeadlessTest, UnusableWindowIconLeavesTheWindowWithoutOne) {
  const std::string empty, not_png = "not a picture\n";
  struct Case {
    const char* what;
    const std::string* bytes;
  } cases[] = {{"missing", nullptr}, {"empty", &empty}, {"not a PNG", &not_png}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty directory holding only gfx/, with an icon of the given bytes or none.
    ScratchDir scratch;
    std::filesystem::create_directory(scratch.Dir() / "gfx");
    if (c.bytes) scratch.Write(ICON_FILE, *c.bytes);
    scratch.Enter();
    // An icon left over from an earlier window must not be reused.
    TImage earlier;
    earlier.frames.resize(1);
    earlier.frames[0].width = earlier.frames[0].height = 1;
    earlier.frames[0].pixels.assign(4, 255);
    AppIcon(&earlier);

    EXPECT_TRUE(App::OpenWindow()) << "expected the window to open without its icon";
    EXPECT_EQ(backend->Icon().width, 0) << "expected no icon, got one " << backend->Icon().width << " pixels wide";
  }
}
