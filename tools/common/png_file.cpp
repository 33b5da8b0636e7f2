/*
 * Writes a PNG through libpng's C interface. WritePngFile opens the file and reports failures, and
 * WriteRows sets fixed compression and filters and writes every row in one pass. libpng reports
 * errors by jumping back into WriteRows, which then frees its structures and returns false.
 */
#include "png_file.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace {

void OnPngError(png_structp png, png_const_charp message) {
  std::fprintf(stderr, "libpng: %s\n", message);
  // png_longjmp does not return: control lands in WriteRows' setjmp branch with a nonzero value.
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp message) { std::fprintf(stderr, "libpng warning: %s\n", message); }

// libpng's error handling jumps back here, so nothing with a destructor lives in this frame.
bool WriteRows(std::FILE* file, int width, int height, int channels, png_bytepp rows, int compression) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Any libpng failure after this point comes back here, so the write structures are freed exactly
  // once.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_compression_level(png, compression);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePngFile(const std::string& path, int width, int height, int channels, uint8_t* const* rows,
                  int compression) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    // perror prints the path followed by the system's reason for the failure.
    std::perror(path.c_str());
    return false;
  }
  bool written = WriteRows(file, width, height, channels, const_cast<png_bytepp>(rows), compression);
  // fclose flushes what is still buffered, so a failing close also means the file is incomplete.
  if (std::fclose(file) != 0) written = false;
  if (!written) std::fprintf(stderr, "could not write %s\n", path.c_str());
  return written;
}
