// Small pictures described by a function of the pixel, written as PNG files into a scratch
// directory of the test process, so the playfield tests do not depend on the game's art.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "support/png_writer.h"
#include "support/scratch_dir.h"

namespace fixture {

// A picture to write: pixel (x, y) gives {r, g, b, a}; a is dropped without an alpha channel.
struct Picture {
  int width = 1;
  int height = 1;
  bool alpha = true;
  std::function<std::array<uint8_t, 4>(int x, int y)> pixel = [](int, int) {
    return std::array<uint8_t, 4>{200, 100, 50, 255};
  };
};

inline void WritePng(const std::filesystem::path& path, const Picture& picture) {
  PngLayout layout;
  layout.width = picture.width;
  layout.height = picture.height;
  layout.color_type = picture.alpha ? 6 : 2;
  const int channels = picture.alpha ? 4 : 3;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const auto p = picture.pixel(x, y);
      layout.samples.insert(layout.samples.end(), p.begin(), p.begin() + channels);
    }
  }
  std::filesystem::create_directories(path.parent_path());
  WriteBytes(path.string(), EncodePng(layout));
}

// A directory of this test process's own, removed when the process ends.
inline const std::filesystem::path& ProcessDir() {
  static const ScratchDir dir;
  return dir.Dir();
}

}  // namespace fixture
