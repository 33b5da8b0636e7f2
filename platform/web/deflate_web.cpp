// The browser build's compression of replays, over stb: stb_image's zlib reader (which the
// picture decoder brings anyway) and stb_image_write's zlib writer. Emscripten's own zlib
// is a download at build time.
#include <array>
#include <climits>
#include <cstdlib>

#include "platform/deflate.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
// Included as system headers: their warnings are not ours.
#include <stb_image.h>
#include <stb_image_write.h>

namespace {

// Adler-32, the checksum that ends a zlib stream (stb's reader does not check it).
uint32_t Adler32(std::span<const uint8_t> data) {
  uint32_t a = 1, b = 0;
  for (uint8_t byte : data) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

}  // namespace

std::vector<uint8_t> Deflate(std::span<const uint8_t> data) {
  if (data.size() > INT_MAX) return {};
  int size = 0;
  unsigned char* packed =
      stbi_zlib_compress(const_cast<unsigned char*>(data.data()), static_cast<int>(data.size()), &size, 8);
  if (!packed) return {};
  std::vector<uint8_t> result(packed, packed + size);
  std::free(packed);
  return result;
}

std::string Inflate(std::span<const uint8_t> packed, size_t expected, std::vector<uint8_t>& out) {
  if (packed.size() > INT_MAX || expected >= INT_MAX) return "the packed frames are too large";
  if (packed.size() < 6) return "the packed frames are not a valid zlib stream";
  // One byte of room more than stated: a stream that fills it holds more than it says.
  out.assign(expected + 1, 0);
  const int made = stbi_zlib_decode_buffer(reinterpret_cast<char*>(out.data()), static_cast<int>(expected + 1),
                                           reinterpret_cast<const char*>(packed.data()),
                                           static_cast<int>(packed.size()));
  if (made < 0) {
    out.clear();
    return "the packed frames are not a valid zlib stream, or hold more than their stated size";
  }
  out.resize(static_cast<size_t>(made));
  if (out.size() != expected) {
    return "the packed frames hold " + std::to_string(made) + " bytes, not the stated " + std::to_string(expected);
  }
  // The stream's own checksum is its last four bytes: anything after the stream, or a
  // stream cut short, leaves other bytes there.
  const uint8_t* end = packed.data() + packed.size() - 4;
  const uint32_t stated = uint32_t{end[0]} << 24 | uint32_t{end[1]} << 16 | uint32_t{end[2]} << 8 | end[3];
  if (stated != Adler32(out)) return "the packed frames' checksum does not match, or data follows them";
  return "";
}

uint32_t Crc32(std::span<const uint8_t> data) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t byte : data) c = table[(c ^ byte) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}
