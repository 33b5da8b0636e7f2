// Faces: loading with a centred handle and the image's own pixels, and the pixel hit test.
#include "playfield/game_object_face.h"

#include <gtest/gtest.h>

#include "records/startup_error.h"
#include "support/headless.h"
#include "unit/fixture_png.h"

namespace {

using Rgba = std::array<uint8_t, 4>;

// Writes the picture under the scratch faces directory, then loads it with Init; the face is
// returned by value.
TGameObjectFace LoadFace(const std::string& name, const fixture::Picture& picture) {
  const auto path = fixture::ScratchDir() / "faces" / name;
  fixture::WritePng(path, picture);
  TGameObjectFace face;
  face.Init(path.string());
  return face;
}

// 100 x 80, transparent except a few marked pixels.
TGameObjectFace MarkedFace() {
  // Opaque pixels at both corners and at (49, 40) and (50, 40) around the centre, plus two pixels
  // at alpha 64 and 65 to find the cut-off; every other pixel is transparent.
  return LoadFace("marked.png", {100, 80, true, [](int x, int y) -> Rgba {
                                   if ((x == 0 && y == 0) || (x == 99 && y == 79) || (x == 50 && y == 40) ||
                                       (x == 49 && y == 40))
                                     return {9, 9, 9, 255};
                                   if (y == 10 && x == 10) return {9, 9, 9, 64};
                                   if (y == 10 && x == 11) return {9, 9, 9, 65};
                                   return {9, 9, 9, 0};
                                 }});
}

class GameObjectFaceTest : public HeadlessTest {};

TEST_F(GameObjectFaceTest, InitCentresTheHandleAndKeepsTheImagesOwnFrameZeroPixels) {
  const auto path = fixture::ScratchDir() / "faces" / "odd.png";
  // A 101 by 7 picture, odd both ways, so a centred handle lands on a half pixel.
  fixture::WritePng(path, {101, 7});
  TGameObjectFace face;
  EXPECT_EQ(face.Init(path.string()), &face) << "Init returns the face itself";
  ASSERT_NE(face.image, nullptr);
  // Half of 101 is 50.5 and half of 7 is 3.5: the handle is not rounded.
  EXPECT_FLOAT_EQ(face.image->handle_x, 50.5f);
  EXPECT_FLOAT_EQ(face.image->handle_y, 3.5f);
  EXPECT_EQ(face.pixmap, &face.image->Lock(0)) << "the pixmap is the image's frame 0, not a copy";
}

TEST_F(GameObjectFaceTest, InitOfAMissingFileStopsStartUpNamingTheFile) {
  TGameObjectFace face;
  try {
    face.Init("gfx/no_such_face.png");
    FAIL() << "expected StartupError";
  } catch (const StartupError& error) {
    EXPECT_EQ(std::string(error.what()).rfind("gfx/no_such_face.png: ", 0), 0u)
        << "expected the message to start with the file name, got: " << error.what();
  }
}

TEST_F(GameObjectFaceTest, CollidesReadsThePixelCountedFromTheCentreWithinTheBounds) {
  const TGameObjectFace face = MarkedFace();
  struct Case {
    int px, py;
    bool hit;
    const char* why;
  } cases[] = {
      {0, 0, true, "(0, 0) is the centre pixel (50, 40)"},
      {-1, 0, true, "pixel (49, 40)"},
      {1, 0, false, "pixel (51, 40) is transparent"},
      {-50, -40, true, "top-left pixel (0, 0)"},
      {49, 39, true, "bottom-right pixel (99, 79)"},
      {50, 0, false, "column 100 lies outside"},
      {-51, -40, false, "column -1 lies outside"},
      {0, 40, false, "row 80 lies outside"},
      {-50, -41, false, "row -1 lies outside"},
      {-40, -30, false, "pixel (10, 10) has alpha 64: a miss"},
      {-39, -30, true, "pixel (11, 10) has alpha 65: a hit"},
  };
  // Collides takes a point relative to the centre: for this 100 by 80 face it reads pixel (px +
  // 50, py + 40), points outside columns 0 to 99 or rows 0 to 79 miss, and alpha must exceed 64
  // for a hit.
  for (const Case& c : cases) {
    EXPECT_EQ(face.Collides(c.px, c.py), c.hit) << "Collides(" << c.px << ", " << c.py << "): " << c.why;
  }
}

TEST_F(GameObjectFaceTest, CollidesOnAnOddWidthDropsTheHalfPixel) {
  // The handle is 50.5, but Collides offsets by the integer half 50, so -50 reads column 0 and 50
  // reads column 100, the last; the face reaches one pixel further right of the centre than left.
  const TGameObjectFace face = LoadFace("wide.png", {101, 1});
  EXPECT_TRUE(face.Collides(-50, 0)) << "column 0";
  EXPECT_TRUE(face.Collides(50, 0)) << "column 100";
  EXPECT_FALSE(face.Collides(51, 0)) << "column 101 lies outside";
  EXPECT_FALSE(face.Collides(-51, 0)) << "column -1 lies outside";
}

TEST_F(GameObjectFaceTest, WithoutAnAlphaChannelOnlyPureBlackIsAMiss) {
  // An RGB picture with no alpha channel: pure black, red 1 and blue 1 in one row, centred on
  // column 1.
  const TGameObjectFace face = LoadFace("rgb.png", {3, 1, false, [](int x, int) -> Rgba {
                                                      if (x == 0) return {0, 0, 0, 0};
                                                      if (x == 1) return {1, 0, 0, 0};
                                                      return {0, 0, 1, 0};
                                                    }});
  EXPECT_FALSE(face.Collides(-1, 0)) << "pure black becomes transparent";
  EXPECT_TRUE(face.Collides(0, 0)) << "red 1 is not black";
  EXPECT_TRUE(face.Collides(1, 0)) << "blue 1 is not black";
}

}  // namespace
