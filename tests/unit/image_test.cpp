/*
 * Checks that PNG files of each colour type and depth decode to 32-bit ARGB pixels. Pictures
 * without their own alpha get a black mask. Sprite sheets split into frames cell by cell. Broken
 * or oversized files fail with a message naming the file. The fixture writes bytes into a scratch
 * directory and passes the path to the loaders.
 */
#include <gtest/gtest.h>

#include "platform/image.h"
#include "platform/image_decode.h"
#include "support/png_writer.h"
#include "support/scratch_dir.h"

namespace {

class ImageTest : public ::testing::Test {
 protected:
  std::string Save(const std::string& name, const std::vector<uint8_t>& bytes) {
    WriteBytes(scratch_.Path(name), bytes);
    return scratch_.Path(name);
  }
  ScratchDir scratch_;
};

// type is the PNG colour type: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA.
PngLayout Layout(int w, int h, int type, int depth, std::vector<uint8_t> samples) {
  PngLayout layout;
  layout.width = w;
  layout.height = h;
  layout.color_type = type;
  layout.bit_depth = depth;
  layout.samples = std::move(samples);
  return layout;
}

}  // namespace

TEST_F(ImageTest, EveryColourTypeDecodesToRgba) {
  PngLayout palette = Layout(2, 1, 3, 8, {0, 1});
  palette.palette = {10, 20, 30, 40, 50, 60};
  PngLayout palette_alpha = palette;
  // tRNS entry 128 makes palette index 0 half transparent; index 1 stays opaque.
  palette_alpha.trns = {128, 255};
  // The 16-bit case keeps each sample's high byte, so FFFF, 0000, 8000, alpha FFFF give
  // 0xFFFF0080; the 2-bit byte 0xD0 holds samples 3 and 1, scaled by 85 to 0xFF and 0x55.
  struct Case {
    const char* name;
    PngLayout layout;
    uint32_t first, second;  // 0xAARRGGBB of the two pixels
  } cases[] = {
      {"grey", Layout(2, 1, 0, 8, {7, 200}), 0xFF070707, 0xFFC8C8C8},
      {"grey+alpha", Layout(2, 1, 4, 8, {7, 0, 200, 65}), 0x00070707, 0x41C8C8C8},
      {"palette", palette, 0xFF0A141E, 0xFF28323C},
      {"palette+trns", palette_alpha, 0x800A141E, 0xFF28323C},
      {"rgb", Layout(2, 1, 2, 8, {1, 2, 3, 4, 5, 6}), 0xFF010203, 0xFF040506},
      {"rgba", Layout(2, 1, 6, 8, {1, 2, 3, 0, 4, 5, 6, 64}), 0x00010203, 0x40040506},
      {"rgba16", Layout(2, 1, 6, 16, {1, 0, 2, 0, 3, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0x80, 0, 0xFF, 0xFF}), 0x00010203,
       0xFFFF0080},
      {"grey2bit", Layout(2, 1, 0, 2, {0x3 << 6 | 0x1 << 4}), 0xFFFFFFFF, 0xFF555555},
  };
  for (auto& c : cases) {
    auto image = LoadImage(Save(std::string(c.name) + ".png", EncodePng(c.layout)));
    ASSERT_TRUE(image) << c.name;
    ASSERT_EQ(image->width, 2) << c.name;
    EXPECT_EQ(image->Lock(0).ReadPixel(0, 0), c.first) << c.name << " pixel 0";
    EXPECT_EQ(image->Lock(0).ReadPixel(1, 0), c.second) << c.name << " pixel 1";
  }
}

TEST(ApplyMask, BlackBecomesTransparentWithTheAverageOfItsColouredNeighbours) {
  // 3x3: black centre and black corner; the rest coloured.
  TPixmap p;
  p.width = p.height = 3;
  const uint8_t px[9][3] = {{0, 0, 0},    {30, 60, 90}, {10, 10, 10}, {90, 30, 0}, {0, 0, 0},
                            {0, 0, 30},   {3, 3, 3},    {0, 0, 0},    {1, 2, 3}};
  for (const auto& c : px) p.pixels.insert(p.pixels.end(), {c[0], c[1], c[2], 0});
  // Averages are truncated: 134/6 is 22 (0x16), 105/6 is 17 (0x11). Neither the black corner nor
  // (1,2) feeds the centre's sum.
  ApplyMask(p);
  // Centre: neighbours (30,60,90) (10,10,10) (90,30,0) (0,0,30) (3,3,3) (1,2,3) -> sum (134,105,136)/6.
  EXPECT_EQ(p.ReadPixel(1, 1), 0x00161116u);
  // Corner (0,0): non-black neighbours (30,60,90) and (90,30,0); the black centre is ignored.
  EXPECT_EQ(p.ReadPixel(0, 0), 0x003C2D2Du);
  EXPECT_EQ(p.ReadPixel(1, 0), 0xFF1E3C5Au) << "coloured pixels become opaque";
  EXPECT_EQ(p.ReadPixel(0, 2), 0xFF030303u) << "near-black is not black";
}

// With no coloured neighbour there is nothing to average, so the pixel stays 0, black and
// transparent.
TEST(ApplyMask, LoneBlackStaysBlack) {
  TPixmap p;
  p.width = p.height = 1;
  p.pixels = {0, 0, 0, 0};
  ApplyMask(p);
  EXPECT_EQ(p.ReadPixel(0, 0), 0u);
}

TEST_F(ImageTest, PicturesWithoutAlphaAreMaskedAndWithAlphaKeepIt) {
  auto rgb = LoadImage(Save("rgb.png", EncodePng(Layout(2, 1, 2, 8, {0, 0, 0, 9, 9, 9}))));
  ASSERT_TRUE(rgb);
  // The black pixel takes its only neighbour's colour 9,9,9 with alpha 0.
  EXPECT_EQ(rgb->Lock(0).ReadPixel(0, 0), 0x00090909u);
  auto rgba = LoadImage(Save("rgba.png", EncodePng(Layout(1, 1, 6, 8, {0, 0, 0, 255}))));
  ASSERT_TRUE(rgba);
  EXPECT_EQ(rgba->Lock(0).ReadPixel(0, 0), 0xFF000000u) << "own alpha kept: black stays solid";
}

TEST_F(ImageTest, GridCellsRunLeftToRightThenDownAndSpareEdgesBelongToNoCell) {
  // 5x4 picture of 2x2 cells: 2 columns, 2 rows; column 4 and nothing else are spare.
  std::vector<uint8_t> rgba;
  // Red holds a pixel's x and green its y, so a read pixel shows which part of the picture a frame
  // came from.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) rgba.insert(rgba.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0, 255});
  const std::string path = Save("grid.png", {});
  WriteRgbaPng(path, 5, 4, rgba);
  // 5 columns fit 2 whole cells across and 4 rows fit 2 down, so cells 0-3 exist. Starting at cell
  // 1 with 3 frames takes cells 1, 2 and 3; frame 1's pixel (1,1) is picture pixel (1,3).
  auto image = LoadAnimImage(path, 2, 2, 1, 3);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->FrameCount(), 3);
  EXPECT_EQ(image->width, 2);
  EXPECT_EQ(image->Lock(0).ReadPixel(0, 0), 0xFF020000u) << "frame 0 is cell 1: column 1, row 0";
  EXPECT_EQ(image->Lock(1).ReadPixel(1, 1), 0xFF010300u) << "cell 2: column 0, row 1";
  EXPECT_EQ(image->Lock(2).ReadPixel(0, 0), 0xFF020200u) << "cell 3: column 1, row 1";
  EXPECT_FALSE(LoadAnimImage(path, 2, 2, 1, 4)) << "only 4 whole cells";
  EXPECT_FALSE(LoadAnimImage(path, 6, 2, 0, 1)) << "cell wider than the picture";
  EXPECT_FALSE(LoadAnimImage(path, 0, 2, 0, 1));
}

TEST_F(ImageTest, UnusableFilesGiveNoImageAndSayWhy) {
  const auto good = EncodePng(Layout(4, 4, 2, 8, std::vector<uint8_t>(48, 100)));
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "empty"},
      {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG"},
      {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), "broken PNG"},
      {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8), "broken PNG"},
  };
  for (const auto& c : cases) {
    std::string error;
    // Each file is named after its case, so the message must hold the case name as well as the
    // reason.
    EXPECT_FALSE(LoadImage(Save(c.name, c.bytes), &error)) << c.name;
    EXPECT_NE(error.find(c.name), std::string::npos) << "error names the file: " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(LoadImage(scratch_.Path("absent.png"), &error));
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
}

TEST_F(ImageTest, HugeDimensionsAreRefusedBeforeAnyPixelMemory) {
  // A valid header that claims 100000 x 100000 pixels: refused by the limits.
  PngLayout layout = Layout(1, 1, 0, 8, {0});
  auto bytes = EncodePng(layout);
  // Patch the IHDR width and height (bytes 16-23) and leave the CRC wrong on purpose?
  // No: libpng checks the CRC first. Rebuild the chunk's CRC instead.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
  };
  put32(16, 100000);
  put32(20, 100000);
  uint32_t crc = 0xFFFFFFFFu;
  // Bytes 12-28 are "IHDR" and its 13 data bytes, the span the chunk's CRC-32 covers; 0u - (crc &
  // 1u) is all ones when the low bit is set, selecting the polynomial.
  for (size_t i = 12; i < 29; ++i) {
    crc ^= bytes[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  put32(29, ~crc);
  std::string error;
  EXPECT_FALSE(LoadImage(Save("huge.png", bytes), &error));
  EXPECT_NE(error.find("broken PNG"), std::string::npos) << error;
}

TEST_F(ImageTest, HandleCentresOnAFrameAndImagesAreRegisteredWhileAlive) {
  const std::string path = Save("p.png", {});
  WriteRgbaPng(path, 5, 3, std::vector<uint8_t>(60, 255));
  const size_t before = AllImages().size();
  {
    auto image = LoadImage(path);
    ASSERT_TRUE(image);
    // MidHandle puts the handle at half the size: 5/2 = 2.5, 3/2 = 1.5.
    image->MidHandle();
    EXPECT_FLOAT_EQ(image->handle_x, 2.5f);
    EXPECT_FLOAT_EQ(image->handle_y, 1.5f);
    EXPECT_EQ(AllImages().size(), before + 1);
    EXPECT_EQ(&image->Lock(0), &image->frames[0]) << "Lock gives the image's own buffer";
  }
  // Leaving the block destroyed the image, which took it off the list.
  EXPECT_EQ(AllImages().size(), before);
}
