// Test support: writes small PNG files of any colour type and bit depth, so the loader
// can be checked against pictures whose every pixel the test knows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PngLayout {
  int width = 1, height = 1;
  int color_type = 6;  // 0 grey, 2 RGB, 3 palette, 4 grey+alpha, 6 RGBA
  int bit_depth = 8;   // 8 or 16 (1/2/4 allowed for grey and palette)
  std::vector<uint8_t> samples;  // row-major, already packed for the bit depth
  std::vector<uint8_t> palette;  // RGB triples for colour type 3
  std::vector<uint8_t> trns;     // palette alpha values for colour type 3
};

// Returns the PNG bytes; throws std::runtime_error when libpng refuses.
std::vector<uint8_t> EncodePng(const PngLayout& layout);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// A plain RGBA picture written to path.
void WriteRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
