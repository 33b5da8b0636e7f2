// Any bytes through the game's picture path: PNG decoding with its limits, the masking of
// pictures without alpha, and cutting a grid of cells. The last four bytes of an input
// choose the grid (cell width, cell height, first cell, count); the bytes before them
// are the file. The seed corpus files are real pictures with those four bytes appended.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/image_decode.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const uint8_t* grid = data + size - 4;
  const int cell_w = grid[0], cell_h = grid[1], first = grid[2], count = grid[3];

  DecodedPicture picture;
  std::string error;
  if (!DecodePng(data, size - 4, picture, error)) {
    Check(!error.empty());
    return 0;
  }
  TPixmap& pixmap = picture.pixmap;
  Check(pixmap.width > 0 && pixmap.height > 0 && pixmap.width <= static_cast<int>(PNG_MAX_SIDE) &&
        pixmap.height <= static_cast<int>(PNG_MAX_SIDE));
  Check(pixmap.pixels.size() == static_cast<size_t>(pixmap.width) * static_cast<size_t>(pixmap.height) * 4);
  if (!picture.had_alpha) {
    ApplyMask(pixmap);
    for (size_t i = 3; i < pixmap.pixels.size(); i += 4) Check(pixmap.pixels[i] == 0 || pixmap.pixels[i] == 255);
  }

  std::vector<TPixmap> frames;
  if (!CutCells(pixmap, cell_w, cell_h, first, count, frames, error)) return 0;
  Check(frames.size() == static_cast<size_t>(count));
  // The first frame is the top-left of its cell, pixel for pixel.
  const int columns = pixmap.width / cell_w;
  const int cx = (first % columns) * cell_w, cy = (first / columns) * cell_h;
  Check(frames[0].ReadPixel(0, 0) == pixmap.ReadPixel(cx, cy));
  Check(frames.back().ReadPixel(cell_w - 1, cell_h - 1) ==
        pixmap.ReadPixel(((first + count - 1) % columns) * cell_w + cell_w - 1,
                         ((first + count - 1) / columns) * cell_h + cell_h - 1));
  return 0;
}
