// PNG decoding into RGBA buffers, and the masking rule for pictures without alpha.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"

// Limits on what a picture may demand, so that a small file cannot ask for gigabytes.
constexpr uint32_t PNG_MAX_SIDE = 4096;
constexpr size_t PNG_MAX_CHUNK_BYTES = 16u << 20;

struct DecodedPicture {
  TPixmap pixmap;          // always RGBA, 8 bits per channel
  bool had_alpha = false;  // the file carried alpha (an alpha channel or transparency)
};

// Decodes PNG bytes: grey, grey+alpha, palette, RGB, RGBA, 16-bit reduced to 8.
// False with *error set when the bytes are not a PNG picture we can read.
bool DecodePng(const uint8_t* data, size_t size, DecodedPicture& out, std::string& error);

// Pictures without alpha: pure black becomes transparent and takes the average colour of
// its non-black neighbours (black when none); every other pixel becomes opaque.
void ApplyMask(TPixmap& pixmap);

// Cuts a grid of cells into frames: cell i from column i mod k and row i div k, k = width
// div cell_w. False with *error set for an unusable cell size or fewer than first + count
// whole cells.
bool CutCells(const TPixmap& sheet, int cell_w, int cell_h, int first, int count, std::vector<TPixmap>& frames,
              std::string& error);
