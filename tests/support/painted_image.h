// Test and benchmark support: an image made in memory, one frame painted pixel by pixel,
// for programs that draw on the real backend without picture files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/image.h"

struct Rgba {
  int r, g, b, a;  // each 0-255
};

// paint(x, y) gives the colour of each pixel of the w x h frame; the handle is the top left.
template <typename Paint>
std::unique_ptr<TImage> MakePaintedImage(const std::string& name, int w, int h, Paint paint) {
  auto image = std::make_unique<TImage>();
  image->path = name;
  image->width = w;
  image->height = h;
  TPixmap pixmap;
  pixmap.width = w;
  pixmap.height = h;
  pixmap.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  uint8_t* p = pixmap.pixels.data();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x, p += 4) {
      const Rgba c = paint(x, y);
      p[0] = static_cast<uint8_t>(c.r), p[1] = static_cast<uint8_t>(c.g);
      p[2] = static_cast<uint8_t>(c.b), p[3] = static_cast<uint8_t>(c.a);
    }
  }
  image->frames.push_back(std::move(pixmap));
  return image;
}
