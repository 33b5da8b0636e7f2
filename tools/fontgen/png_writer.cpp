#include "png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <vector>

namespace {

void OnPngError(png_structp png, png_const_charp message) {
  std::fprintf(stderr, "murkhollow-fontgen: libpng: %s\n", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp message) {
  std::fprintf(stderr, "murkhollow-fontgen: libpng warning: %s\n", message);
}

// Everything alive across libpng's longjmp is plain data: the caller owns the rows.
bool WriteRows(std::FILE* file, int width, int height, png_bytepp rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, 9);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
               PNG_FILTER_TYPE_BASE);
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const RgbaImage& image) {
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(image.At(0, y));
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    std::perror(("murkhollow-fontgen: " + path).c_str());
    return false;
  }
  bool written = WriteRows(file, image.width, image.height, rows.data());
  if (std::fclose(file) != 0) written = false;
  if (!written) std::fprintf(stderr, "murkhollow-fontgen: could not write %s\n", path.c_str());
  return written;
}
