// The browser build's PNG decoder against the desktop's: the same pixels for every picture
// the game ships, the same refusals for broken files.
#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>

#include "platform/image_decode.h"
#include "platform/stream.h"
#include "platform/web/stb_png.h"
#include "support/png_writer.h"

namespace {

namespace fs = std::filesystem;

// Takes a file as PNG when it is over 8 bytes long and its second and third bytes are 'P' and 'N';
// an unreadable file counts as not PNG.
bool IsPng(const fs::path& path) {
  std::vector<uint8_t> bytes;
  std::string error;
  return ReadWholeFile(path.string(), bytes, error) && bytes.size() > 8 && bytes[1] == 'P' && bytes[2] == 'N';
}

// Every committed picture: the art, the icons, the screenshots and the decoder's fuzzing seeds.
std::vector<fs::path> CommittedPictures() {
  std::vector<fs::path> pictures;
  for (const char* folder : {"gfx", "docs", "tests/fuzz/corpus/png"}) {
    // A missing folder makes the directory iterator throw, which fails the test instead of quietly
    // checking fewer pictures.
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(MURKHOLLOW_SOURCE_DIR) / folder)) {
      if (entry.is_regular_file() && IsPng(entry.path())) pictures.push_back(entry.path());
    }
  }
  return pictures;
}

std::vector<uint8_t> SmallPicture() {
  PngLayout layout;
  layout.width = 3;
  layout.height = 2;
  // Four samples per pixel for 3 by 2 pixels; the alphas 255, 128, 0, 255, 255 and 1 give a
  // picture with transparency.
  layout.samples = {1, 2, 3, 255, 4, 5, 6, 128, 7, 8, 9, 0, 10, 11, 12, 255, 13, 14, 15, 255, 16, 17, 18, 1};
  return EncodePng(layout);
}

}  // namespace

TEST(StbPng, EveryCommittedPictureDecodesToTheDesktopPixels) {
  const auto pictures = CommittedPictures();
  // More than 30 pictures shows the source folders were found rather than mostly empty.
  ASSERT_GT(pictures.size(), 30u);
  for (const auto& path : pictures) {
    SCOPED_TRACE(path.string());
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(ReadWholeFile(path.string(), bytes, error)) << error;
    DecodedPicture desktop, web;
    ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), desktop, error)) << error;
    ASSERT_TRUE(DecodePngWithStb(bytes.data(), bytes.size(), web, error)) << error;
    EXPECT_EQ(web.pixmap.width, desktop.pixmap.width);
    EXPECT_EQ(web.pixmap.height, desktop.pixmap.height);
    EXPECT_EQ(web.had_alpha, desktop.had_alpha);
    EXPECT_TRUE(web.pixmap.pixels == desktop.pixmap.pixels);
  }
}

TEST(StbPng, BrokenFilesAreRefusedWithAReason) {
  const std::vector<uint8_t> good = SmallPicture();
  auto changed = [&](size_t at, uint8_t value) {
    auto bytes = good;
    bytes[at] = value;
    return bytes;
  };
  // The IHDR chunk starts at byte 8: length, type, the width at 16, and its checksum
  // (over type and data) at 29, made right again for the new width.
  auto sized = [&](uint32_t width) {
    auto bytes = good;
    for (int i = 0; i < 4; ++i) bytes[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
    // The 17 bytes are the 4 of the chunk type and the 13 of the IHDR data.
    const uLong crc = crc32(0L, bytes.data() + 12, 17);
    for (int i = 0; i < 4; ++i) bytes[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return bytes;
  };
  // For damaged pixel data, size - 20 lands inside the last IDAT data, since the last 12 bytes are
  // IEND and the 4 before them are the IDAT checksum. Byte 24, the bit depth, is changed without
  // fixing the checksum. Byte 8 is the top byte of the IHDR length, so 0x7F claims nearly 2 GiB.
  // The 4097x2 reason expects PNG_MAX_SIDE to be 4096.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"not a picture", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}, "not a PNG file"},
      {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8), "ends in the middle"},
      {"cut short", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() - 20)),
       "ends in the middle"},
      {"damaged pixel data", changed(good.size() - 20, static_cast<uint8_t>(good[good.size() - 20] ^ 0x55)),
       "checksum"},
      {"damaged header", changed(24, 7), "checksum"},
      {"wider than the limit", sized(PNG_MAX_SIDE + 1), "4097x2 pixels"},
      {"a chunk claiming 2 GiB", changed(8, 0x7F), "too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DecodedPicture out;
    std::string error;
    EXPECT_FALSE(DecodePngWithStb(c.bytes.data(), c.bytes.size(), out, error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    DecodedPicture desktop;
    std::string desktop_error;
    // Every case must be refused by the desktop decoder too, so both decoders agree on what is
    // broken.
    EXPECT_FALSE(DecodePng(c.bytes.data(), c.bytes.size(), desktop, desktop_error)) << "the desktop accepts it";
  }
}
