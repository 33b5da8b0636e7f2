// PNG decoding with libpng's classic reading API.
//
// libpng reports errors by longjmp out of its own frames back to our setjmp. Nothing with
// a destructor may live in the frames that jump skips, nor be changed in the function
// that calls setjmp: the decoding itself works on plain C data (RawDecode) and only the
// caller, after libpng has finished or failed, builds C++ objects from it.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/image_decode.h"

namespace {

struct RawDecode {
  const uint8_t* data;
  size_t size;
  size_t pos;
  uint32_t width;
  uint32_t height;
  int had_alpha;
  uint8_t* pixels;        // malloc'd RGBA rows
  png_bytep* rows;        // malloc'd row pointers into pixels
  char message[160];      // why decoding failed
};

void OnError(png_structp png, png_const_charp message) {
  auto* raw = static_cast<RawDecode*>(png_get_error_ptr(png));
  std::snprintf(raw->message, sizeof raw->message, "%s", message ? message : "broken PNG data");
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// libpng only warns about a chunk longer than the chunk limit and then asks for its whole
// declared length, up to 2 GiB. No allocation of its own needs more than the limit (its
// rows are a few pages; the picture goes to our buffer), so larger requests are refused
// and the chunk reads as broken.
png_voidp LimitedMalloc(png_structp, png_alloc_size_t size) {
  return size > PNG_MAX_CHUNK_BYTES ? nullptr : std::malloc(size);
}

void Free(png_structp, png_voidp memory) { std::free(memory); }

void OnRead(png_structp png, png_bytep out, png_size_t length) {
  auto* raw = static_cast<RawDecode*>(png_get_io_ptr(png));
  if (length > raw->size - raw->pos) png_error(png, "the file ends in the middle of the picture");
  std::memcpy(out, raw->data + raw->pos, length);
  raw->pos += length;
}

// Returns 0 on success; fills raw->pixels (owned by the caller afterwards, even on failure).
int DecodeRaw(RawDecode* raw) {
  png_structp png =
      png_create_read_struct_2(PNG_LIBPNG_VER_STRING, raw, OnError, OnWarning, nullptr, LimitedMalloc, Free);
  if (!png) {
    std::snprintf(raw->message, sizeof raw->message, "out of memory");
    return 1;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::snprintf(raw->message, sizeof raw->message, "out of memory");
    return 1;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return 1;
  }
  png_set_user_limits(png, PNG_MAX_SIDE, PNG_MAX_SIDE);
  png_set_chunk_malloc_max(png, PNG_MAX_CHUNK_BYTES);
  png_set_read_fn(png, raw, OnRead);
  png_read_info(png, info);

  png_uint_32 width = 0, height = 0;
  int bit_depth = 0, color_type = 0;
  png_get_IHDR(png, info, &width, &height, &bit_depth, &color_type, nullptr, nullptr, nullptr);
  raw->had_alpha = (color_type & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;

  png_set_expand(png);  // palette to RGB, small greys to 8 bits, transparency to alpha
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "unexpected pixel layout");

  raw->width = width;
  raw->height = height;
  raw->pixels = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(width) * height * 4));
  raw->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
  if (!raw->pixels || !raw->rows) png_error(png, "out of memory");
  for (png_uint_32 y = 0; y < height; ++y) raw->rows[y] = raw->pixels + static_cast<size_t>(y) * width * 4;
  png_read_image(png, raw->rows);
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return 0;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, DecodedPicture& out, std::string& error) {
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) {
    error = "not a PNG file";
    return false;
  }
  RawDecode raw{};
  raw.data = data;
  raw.size = size;
  int failed = DecodeRaw(&raw);
  if (!failed) {
    out.pixmap.width = static_cast<int>(raw.width);
    out.pixmap.height = static_cast<int>(raw.height);
    out.pixmap.pixels.assign(raw.pixels, raw.pixels + static_cast<size_t>(raw.width) * raw.height * 4);
    out.had_alpha = raw.had_alpha != 0;
  } else {
    error = std::string("broken PNG: ") + raw.message;
  }
  std::free(raw.rows);
  std::free(raw.pixels);
  return !failed;
}
