// Paints the draw calls the headless backend recorded into a picture, the way the
// window's OpenGL drawing puts them on screen: handle, scale and origin, the drawing
// colour and alpha as a tint, the blend modes, nearest texels for pictures drawn
// unscaled on whole pixels and bilinear filtering with clamped edges otherwise.
// The art and font previews use it, so that they show what the game itself draws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"

class FramePainter {
 public:
  FramePainter(int width, int height);

  // Fills the whole picture with a colour (0-255 per channel), as the game's Cls does.
  void Clear(int r, int g, int b);
  // Paints one recorded call; its image must still be alive.
  void Paint(const DrawCall& call);
  void Paint(const std::vector<DrawCall>& calls);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The picture as opaque 8-bit RGB, rows top to bottom.
  std::vector<uint8_t> Rgb() const;

 private:
  void PaintImage(const DrawCall& call);
  void PaintRect(const DrawCall& call);
  // Blends the source's colour into every pixel whose centre the rectangle covers (the
  // corners in either order), as a drawn quad covers pixels.
  template <class Source>
  void FillCovered(float left, float top, float right, float bottom, int blend, Source source);
  // Blends one source colour (channels 0-1) into the pixel at (x, y).
  void Blend(int x, int y, const float source[4], int blend);

  int width_;
  int height_;
  std::vector<float> rgb_;  // width_ * height_ * 3 channels, 0-1
};

// Writes pictures stacked top to bottom (all of the first one's width) as one RGB PNG.
// False, after saying why on stderr, when the file cannot be written.
bool WriteFramesPng(const std::string& path, const std::vector<const FramePainter*>& frames);
