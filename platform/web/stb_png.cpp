/*
 * Decodes a PNG into RGBA pixels with stb_image, but first makes its own pass over the chunk list.
 * CheckChunks walks from the end of the signature to IEND, checking each length and checksum and
 * the header's sizes, and notes whether the picture carries transparency. Only when that pass
 * succeeds does stb_image decode the file.
 */
#include "platform/web/stb_png.h"

#include <array>
#include <cstring>

#include "platform/deflate.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_NO_SIMD
// With this limit, stb_image also refuses any side above the same limit CheckChunks applies.
#define STBI_MAX_DIMENSIONS PNG_MAX_SIDE
// Included as a system header: its warnings are not ours.
#include <stb_image.h>

namespace {

constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t ReadBigEndian(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// What stb_image does not check itself: the picture's size limits, every chunk's length
// and checksum, and whether transparency is carried. False with *error set otherwise.
bool CheckChunks(const uint8_t* data, size_t size, bool& had_alpha, std::string& error) {
  size_t pos = 8;
  bool first = true;
  had_alpha = false;
  for (;;) {
    // Besides its data, each chunk needs 12 bytes: 4 for the length, 4 for the type and 4 for the
    // checksum. pos never passes size, so this subtraction cannot wrap.
    if (size - pos < 12) {
      error = "the file ends in the middle of the picture";
      return false;
    }
    const uint32_t length = ReadBigEndian(data + pos);
    const uint8_t* type = data + pos + 4;
    if (length > PNG_MAX_CHUNK_BYTES || length > 0x7FFFFFFFu) {
      error = "a chunk is too large";
      return false;
    }
    // For example, a 13-byte IHDR at pos needs 25 bytes from there.
    if (size - pos - 12 < length) {
      error = "the file ends in the middle of the picture";
      return false;
    }
    // The checksum covers the type and the data, not the length field.
    if (Crc32(std::span(type, length + 4)) != ReadBigEndian(type + 4 + length)) {
      error = "a chunk's checksum is wrong";
      return false;
    }
    if (first) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) {
        error = "the picture's header is missing";
        return false;
      }
      const uint32_t width = ReadBigEndian(type + 4), height = ReadBigEndian(type + 8);
      if (width == 0 || height == 0 || width > PNG_MAX_SIDE || height > PNG_MAX_SIDE) {
        error = "the picture is " + std::to_string(width) + "x" + std::to_string(height) + " pixels";
        return false;
      }
      // type + 4 is where the data starts, so type[13] is data byte 9, the colour type after
      // width, height and bit depth.
      had_alpha = (type[13] & 4) != 0;  // colour type with an alpha channel
      first = false;
    }
    if (std::memcmp(type, "tRNS", 4) == 0) had_alpha = true;
    if (std::memcmp(type, "IEND", 4) == 0) return true;
    pos += 12 + length;
  }
}

}  // namespace

bool DecodePngWithStb(const uint8_t* data, size_t size, DecodedPicture& out, std::string& error) {
  if (size < 8 || std::memcmp(data, SIGNATURE, 8) != 0) {
    error = "not a PNG file";
    return false;
  }
  bool had_alpha = false;
  if (!CheckChunks(data, size, had_alpha, error)) {
    error = "broken PNG: " + error;
    return false;
  }
  int width = 0, height = 0, channels = 0;
  // Asking for 4 channels makes the buffer hold width × height × 4 bytes, whatever channels
  // reports.
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &width, &height, &channels, 4);
  if (!pixels) {
    error = std::string("broken PNG: ") + stbi_failure_reason();
    return false;
  }
  out.pixmap.width = width;
  out.pixmap.height = height;
  out.pixmap.pixels.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  out.had_alpha = had_alpha;
  stbi_image_free(pixels);
  return true;
}
