// The desktop window's arithmetic: the window a small desktop can hold, the picture's
// place in a window or a full screen with bars, and window pixels mapped to the game's.
#include "platform/sdl/window_fit.h"

#include <gtest/gtest.h>

#include <ostream>

// How a failure shows a rectangle.
void PrintTo(const PixelRect& r, std::ostream* out) {
  *out << r.width << "x" << r.height << " at (" << r.x << ", " << r.y << ")";
}

namespace {

// The 4:3 shape that every placement and picture is checked against.
constexpr int GAME_WIDTH = 1024, GAME_HEIGHT = 768;

// usable is the desktop area the window must fit in, borders is the frame round the client area,
// and client is the expected inside of the window.
struct PlaceCase {
  const char* name;
  PixelRect usable;
  FrameBorders borders;
  bool scaled;
  PixelRect client;  // the position counts only when scaled
};

class PlaceWindowTest : public ::testing::TestWithParam<PlaceCase> {};

// Unscaled placements only need to keep the game's size, wherever they land; scaled ones must
// match to the pixel.
TEST_P(PlaceWindowTest, FitsTheUsableAreaWithTheFrame) {
  const PlaceCase& c = GetParam();
  const WindowPlacement place = PlaceWindow(GAME_WIDTH, GAME_HEIGHT, c.usable, c.borders);
  EXPECT_EQ(place.scaled, c.scaled) << c.name;
  if (c.scaled) {
    EXPECT_EQ(place.client, c.client) << c.name;
  } else {
    EXPECT_EQ(place.client.width, GAME_WIDTH) << c.name;
    EXPECT_EQ(place.client.height, GAME_HEIGHT) << c.name;
  }
  // 4:3 exactly, whatever the desktop.
  EXPECT_EQ(place.client.width * 3, place.client.height * 4) << c.name << ": got " << ::testing::PrintToString(place.client);
}

// Worked through the top panel case: 740 high less a 24 pixel top border leaves 716, cut to 714, a
// whole number of 3-pixel steps, so the width is 952. It is centred across at (1366 - 952) / 2 =
// 207 and down at 28 + 24 + (716 - 714) / 2 = 53. Likewise a 20 top border and 1 elsewhere leave
// 747 of 768 lines, so 996 wide at x 14.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceWindowTest,
    ::testing::Values(
        PlaceCase{"a large desktop keeps the game's size", {0, 0, 1920, 1050}, {24, 2, 2, 2}, false, {}},
        PlaceCase{"exactly the game's size without a frame", {0, 0, 1024, 768}, {}, false, {}},
        PlaceCase{"exactly the game's size, but a title bar", {0, 0, 1024, 768}, {20, 1, 1, 1}, true,
                  {14, 20, 996, 747}},
        PlaceCase{"1280x720 without a frame", {0, 0, 1280, 720}, {}, true, {160, 0, 960, 720}},
        PlaceCase{"1280x720 with a frame", {0, 0, 1280, 720}, {20, 1, 1, 1}, true, {174, 20, 932, 699}},
        PlaceCase{"a laptop's 768 lines less a bottom panel", {0, 0, 1366, 736}, {}, true, {193, 0, 980, 735}},
        PlaceCase{"a top panel moves the usable area down", {0, 28, 1366, 740}, {24, 0, 0, 0}, true,
                  {207, 53, 952, 714}},
        PlaceCase{"a second display's usable area", {1920, 0, 800, 1000}, {}, true, {1920, 200, 800, 600}},
        PlaceCase{"too narrow, tall enough", {0, 0, 1000, 1200}, {}, true, {0, 225, 1000, 750}},
        PlaceCase{"an absurd desktop still gets one step of the shape", {0, 0, 3, 2}, {}, true,
                  {0, 0, 4, 3}}));

struct PictureCase {
  const char* name;
  int drawable_width, drawable_height;
  PixelRect picture;
};

class FitPictureTest : public ::testing::TestWithParam<PictureCase> {};

// From the cases: the picture is the largest whole number of 4x3 steps that fits, centred, with
// the odd leftover pixel dropped. 1366x768 gives 1024x768 with bars of (1366 - 1024) / 2 = 171.
// 1025x769 holds 256 steps each way, so it stays 1024x768 at the origin. A 0x0 drawable gives an
// empty picture.
TEST_P(FitPictureTest, LargestWholeShapeCentredWithBars) {
  const PictureCase& c = GetParam();
  EXPECT_EQ(FitPicture(GAME_WIDTH, GAME_HEIGHT, c.drawable_width, c.drawable_height), c.picture) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitPictureTest,
    ::testing::Values(PictureCase{"the game's own window", 1024, 768, {0, 0, 1024, 768}},
                      PictureCase{"a window scaled down to 4:3", 960, 720, {0, 0, 960, 720}},
                      PictureCase{"1280x720 full screen: bars left and right", 1280, 720, {160, 0, 960, 720}},
                      PictureCase{"1920x1080 full screen", 1920, 1080, {240, 0, 1440, 1080}},
                      PictureCase{"1280x1024 full screen: bars above and below", 1280, 1024, {0, 32, 1280, 960}},
                      PictureCase{"1366x768 full screen: an odd bar width", 1366, 768, {171, 0, 1024, 768}},
                      PictureCase{"one pixel too many each way stays unscaled", 1025, 769, {0, 0, 1024, 768}},
                      PictureCase{"twice the size", 2048, 1536, {0, 0, 2048, 1536}},
                      PictureCase{"a minimised window", 0, 0, {0, 0, 0, 0}}));

struct MapCase {
  const char* name;
  PixelRect picture;
  int window_x, window_y;
  int game_x, game_y;
};

class PictureMapTest : public ::testing::TestWithParam<MapCase> {};

// Inside the picture, a position scales by game size over picture size from the picture's corner:
// 240 in SMALL is 240 x 1024 / 960 = 256, and in BARS the same point is 400, 160 further right.
// Points outside are not clamped and map past the game's range, as 960 in SMALL gives 1024 and 159
// in BARS gives -1. An empty picture maps everything to 0.
TEST_P(PictureMapTest, WindowPixelToGame) {
  const MapCase& c = GetParam();
  const PictureMap map(GAME_WIDTH, GAME_HEIGHT, c.picture);
  EXPECT_EQ(map.GameX(c.window_x), c.game_x) << c.name;
  EXPECT_EQ(map.GameY(c.window_y), c.game_y) << c.name;
}

// SMALL is a window scaled to 960x720. BARS is the same picture centred in a 1280x720 screen, as
// FitPicture places it. DOUBLE is twice the game's size.
constexpr PixelRect OWN{0, 0, 1024, 768};
constexpr PixelRect SMALL{0, 0, 960, 720};
constexpr PixelRect BARS{160, 0, 960, 720};
constexpr PixelRect DOUBLE{0, 0, 2048, 1536};

INSTANTIATE_TEST_SUITE_P(
    Cases, PictureMapTest,
    ::testing::Values(MapCase{"unscaled: the same pixel", OWN, 300, 500, 300, 500},
                      MapCase{"unscaled: left of and above the window", OWN, -5, -1, -5, -1},
                      MapCase{"unscaled: right of and below the window", OWN, 1024, 800, 1024, 800},
                      MapCase{"scaled down: the top left pixel", SMALL, 0, 0, 0, 0},
                      MapCase{"scaled down: the bottom right pixel", SMALL, 959, 719, 1023, 767},
                      MapCase{"scaled down: the Start button", SMALL, 240, 660, 256, 704},
                      MapCase{"scaled down: outside, captured", SMALL, 960, -1, 1024, -1},
                      MapCase{"bars: the picture's first column", BARS, 160, 0, 0, 0},
                      MapCase{"bars: the last column of the left bar", BARS, 159, 0, -1, 0},
                      MapCase{"bars: the picture's last column", BARS, 1119, 719, 1023, 767},
                      MapCase{"bars: the first column of the right bar", BARS, 1120, 0, 1024, 0},
                      MapCase{"bars: the Start button", BARS, 400, 660, 256, 704},
                      MapCase{"doubled: two pixels per game pixel", DOUBLE, 3, 2, 1, 1},
                      MapCase{"doubled: the last pixel", DOUBLE, 2047, 1535, 1023, 767},
                      MapCase{"no picture at all", PixelRect{}, 10, 10, 0, 0}));

TEST(PictureMap, ScaledDownReachesTheGamesEdgesWithoutGaps) {
  // Across the picture the game coordinate starts at 0, ends at the last game pixel and
  // never jumps more than the scale allows: no pixel maps backwards or past an edge.
  const PictureMap map(GAME_WIDTH, GAME_HEIGHT, BARS);
  // Starting one below the first result lets the first pixel pass the step check as well.
  int previous = map.GameX(BARS.x) - 1;
  for (int x = BARS.x; x < BARS.x + BARS.width; ++x) {
    // BARS is 960 wide for 1024 game pixels, a scale of 16/15, so each window pixel should advance
    // the game x by 1 or 2.
    const int game = map.GameX(x);
    EXPECT_TRUE(game == previous + 1 || game == previous + 2) << "window x " << x << ": got " << game << " after "
                                                              << previous;
    previous = game;
  }
  EXPECT_EQ(map.GameX(BARS.x), 0);
  EXPECT_EQ(previous, GAME_WIDTH - 1);
}

// Only the picture's size decides: the 171-pixel left bar of a 1366x768 screen still counts as
// unscaled.
TEST(PictureMap, UnscaledOnlyAtTheGamesOwnSize) {
  EXPECT_TRUE(PictureMap(GAME_WIDTH, GAME_HEIGHT, OWN).Unscaled());
  EXPECT_TRUE(PictureMap(GAME_WIDTH, GAME_HEIGHT, PixelRect{171, 0, 1024, 768}).Unscaled()) << "bars alone do not scale";
  EXPECT_FALSE(PictureMap(GAME_WIDTH, GAME_HEIGHT, SMALL).Unscaled());
  EXPECT_FALSE(PictureMap(GAME_WIDTH, GAME_HEIGHT, DOUBLE).Unscaled());
}

}  // namespace
