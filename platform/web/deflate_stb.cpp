// The replay files' compression in the browser build, over the stb headers the page
// already decodes its pictures with: the same zlib streams as the desktop's zlib writes
// and reads, so replays pass between the two builds.
#include <array>
#include <cstdlib>

#include "platform/deflate.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
// Included as system headers: their warnings are not ours. stb_image's code is in stb_png.cpp.
#include <stb_image.h>
#include <stb_image_write.h>

std::vector<uint8_t> Deflate(std::span<const uint8_t> data) {
  int size = 0;
  unsigned char* packed = stbi_zlib_compress(const_cast<unsigned char*>(data.data()), static_cast<int>(data.size()), &size, 6);
  if (!packed) return {};
  std::vector<uint8_t> out(packed, packed + size);
  std::free(packed);
  return out;
}

std::string Inflate(std::span<const uint8_t> packed, size_t expected, std::vector<uint8_t>& out) {
  if (packed.size() > INT32_MAX || expected >= INT32_MAX) return "the packed frames are too large";
  // One byte more than stated tells a stream that holds more from one that holds exactly that.
  out.assign(expected + 1, 0);
  const int made = stbi_zlib_decode_buffer(reinterpret_cast<char*>(out.data()), static_cast<int>(expected + 1),
                                           reinterpret_cast<const char*>(packed.data()), static_cast<int>(packed.size()));
  if (made < 0) return "the packed frames are not a valid zlib stream of their stated size";
  if (static_cast<size_t>(made) != expected) {
    return "the packed frames hold " + std::to_string(made) + " bytes, not the stated " + std::to_string(expected);
  }
  out.resize(expected);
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
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t byte : data) crc = table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}
