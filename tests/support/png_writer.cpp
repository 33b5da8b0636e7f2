/*
 * Encodes PngLayout pictures into PNG bytes in memory and writes them to files. EncodePng gives
 * libpng a write callback that appends to a local vector, writes the header (plus palette and
 * palette alpha for colour type 3), then hands over one row at a time cut from layout.samples. Any
 * libpng error jumps back to the setjmp point, which frees the structs and throws. WriteRgbaPng
 * encodes with the layout's defaults, 8-bit RGBA, and passes the bytes to WriteBytes.
 */
#include "support/png_writer.h"

#include <png.h>

#include <cstdio>
#include <stdexcept>

namespace {

void OnWrite(png_structp png, png_bytep data, png_size_t length) {
  // png_set_write_fn stored the vector as the io pointer, so every chunk libpng emits is appended
  // in order.
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void OnFlush(png_structp) {}

// Samples per pixel for a colour type: a palette pixel is one index, and 6 (RGBA) falls to the
// default.
int Channels(int color_type) {
  switch (color_type) {
    case 0: case 3: return 1;
    case 4: return 2;
    case 2: return 3;
    default: return 4;
  }
}

}  // namespace

std::vector<uint8_t> EncodePng(const PngLayout& layout) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng refused the test picture");
  }
  png_set_write_fn(png, &out, OnWrite, OnFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width), static_cast<png_uint_32>(layout.height), layout.bit_depth,
               layout.color_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (layout.color_type == 3) {
    std::vector<png_color> colours;
    for (size_t i = 0; i + 2 < layout.palette.size(); i += 3)
      colours.push_back(png_color{layout.palette[i], layout.palette[i + 1], layout.palette[i + 2]});
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    if (!layout.trns.empty())
      png_set_tRNS(png, info, layout.trns.data(), static_cast<int>(layout.trns.size()), nullptr);
  }
  png_write_info(png, info);
  // Bits per row rounded up to whole bytes; width 5 grey at depth 1 gives (5 + 7) / 8 = 1 byte,
  // width 3 RGBA at depth 8 gives 12. layout.samples must hold height times this.
  const size_t row_bytes = (static_cast<size_t>(layout.width) * static_cast<size_t>(Channels(layout.color_type)) *
                                static_cast<size_t>(layout.bit_depth) + 7) / 8;
  for (int y = 0; y < layout.height; ++y)
    png_write_row(png, layout.samples.data() + static_cast<size_t>(y) * row_bytes);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path);
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

void WriteRgbaPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  PngLayout layout;
  layout.width = width;
  layout.height = height;
  layout.samples = rgba;
  WriteBytes(path, EncodePng(layout));
}
