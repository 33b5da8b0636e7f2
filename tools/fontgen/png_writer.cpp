/*
 * Collects a pointer to the start of each pixel row, top to bottom, and passes them to the PNG
 * file writer as four-channel rows.
 */
#include "png_writer.h"

#include <vector>

#include "png_file.h"

bool WritePng(const std::string& path, const RgbaImage& image) {
  std::vector<uint8_t*> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    rows[static_cast<std::size_t>(y)] = const_cast<uint8_t*>(image.At(0, y));
  }
  return WritePngFile(path, image.width, image.height, 4, rows.data(), 9);
}
