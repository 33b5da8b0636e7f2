/*
 * Wraps FreeType to turn one character into two coverage bitmaps: the glyph itself and a
 * round-joined stroke of its contours. The constructor loads the face at one pixel size and makes
 * one stroker that every Render reuses. FreeType and GlyphHolder release their handles on every
 * exit, thrown errors included.
 */
#include "glyph_renderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <cmath>
#include <cstdio>
#include <stdexcept>

// top counts rows up from the baseline while y runs down, so row = y + top. With top 33, y = -33
// is row 0 and y = -1 is row 32. Points outside the bitmap, or any point of an empty one, give 0.
int GlyphBitmap::CoverageAt(int x, int y) const {
  int column = x - left;
  int row = y + top;
  if (column < 0 || column >= width || row < 0 || row >= rows) return 0;
  return coverage[static_cast<std::size_t>(row) * width + column];
}

// Releases whatever was made, also when the renderer's constructor gives up half way.
struct GlyphRenderer::FreeType {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;

  FreeType() = default;
  FreeType(const FreeType&) = delete;
  FreeType& operator=(const FreeType&) = delete;
  // Released in reverse order of creation, the library last, because the face and the stroker were
  // made from it.
  ~FreeType() {
    if (stroker != nullptr) FT_Stroker_Done(stroker);
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

namespace {

std::string CodeName(char32_t code) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
  return name;
}

// Owns one FT_Glyph for the length of a render.
struct GlyphHolder {
  FT_Glyph glyph = nullptr;
  ~GlyphHolder() { FT_Done_Glyph(glyph); }
};

// Turns an outline glyph into an anti-aliased bitmap and copies it out.
GlyphBitmap Rasterise(GlyphHolder& holder, char32_t code) {
  // The final 1 destroys the outline glyph once it has been replaced, leaving the holder owning
  // the bitmap glyph.
  if (FT_Glyph_To_Bitmap(&holder.glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
    throw std::runtime_error("cannot rasterise " + CodeName(code));
  }
  const auto* bitmap_glyph = reinterpret_cast<FT_BitmapGlyph>(holder.glyph);
  const FT_Bitmap& bitmap = bitmap_glyph->bitmap;
  GlyphBitmap result;
  result.left = bitmap_glyph->left;
  result.top = bitmap_glyph->top;
  result.width = static_cast<int>(bitmap.width);
  result.rows = static_cast<int>(bitmap.rows);
  result.coverage.resize(static_cast<std::size_t>(result.width) * result.rows);
  for (int row = 0; row < result.rows; ++row) {
    // pitch can exceed width for padded rows, so source rows are stepped by pitch and copied
    // tightly packed.
    const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    for (int column = 0; column < result.width; ++column) {
      result.coverage[static_cast<std::size_t>(row) * result.width + column] = source[column];
    }
  }
  return result;
}

}  // namespace

GlyphRenderer::GlyphRenderer(const std::string& ttf_path, int pixel_size, double outline_radius)
    : freetype_(std::make_unique<FreeType>()) {
  if (FT_Init_FreeType(&freetype_->library) != 0) {
    throw std::runtime_error("cannot start FreeType");
  }
  if (FT_New_Face(freetype_->library, ttf_path.c_str(), 0, &freetype_->face) != 0) {
    throw std::runtime_error("cannot open the font " + ttf_path);
  }
  if (FT_Set_Pixel_Sizes(freetype_->face, 0, static_cast<FT_UInt>(pixel_size)) != 0) {
    throw std::runtime_error("cannot set the pixel size of " + ttf_path);
  }
  if (FT_Stroker_New(freetype_->library, &freetype_->stroker) != 0) {
    throw std::runtime_error("cannot make a FreeType stroker");
  }
  // The radius is given in 26.6 fixed point: 2.5 pixels becomes 160.
  FT_Stroker_Set(freetype_->stroker, static_cast<FT_Fixed>(std::lround(outline_radius * 64)),
                 FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
}

GlyphRenderer::~GlyphRenderer() = default;

RenderedGlyph GlyphRenderer::Render(char32_t code) const {
  FT_Face face = freetype_->face;
  FT_UInt index = FT_Get_Char_Index(face, code);
  if (index == 0) throw std::runtime_error("the font has no glyph for " + CodeName(code));
  // Light hinting snaps the baseline and the heights of capitals and small letters to
  // whole rows, which keeps text crisp at scale 1, and leaves the shapes' widths alone.
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) {
    throw std::runtime_error("cannot load the glyph of " + CodeName(code));
  }
  RenderedGlyph rendered;
  // advance.x is in 26.6 fixed point; adding 32 before shifting by 6 rounds to whole pixels, so
  // 1400 (21.875 px) gives 22.
  rendered.advance = static_cast<int>((face->glyph->advance.x + 32) >> 6);
  // With no points there is nothing to stroke or rasterise, so fill and outline stay empty with
  // width 0.
  if (face->glyph->outline.n_points == 0) return rendered;  // blank, like the space

  GlyphHolder fill;
  GlyphHolder outline;
  if (FT_Get_Glyph(face->glyph, &fill.glyph) != 0 || FT_Glyph_Copy(fill.glyph, &outline.glyph) != 0 ||
      FT_Glyph_Stroke(&outline.glyph, freetype_->stroker, 1) != 0) {
    throw std::runtime_error("cannot outline the glyph of " + CodeName(code));
  }
  rendered.fill = Rasterise(fill, code);
  rendered.outline = Rasterise(outline, code);
  return rendered;
}
