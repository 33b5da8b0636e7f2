#include "font_sheet.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

constexpr int CELLS_PER_ROW = 16;

// The game cuts every cell into a texture of its own with clamped edges: an empty
// border keeps the clamp from smearing a glyph's edge across a scaled cell.
constexpr int CELL_MARGIN = 1;

bool IsDrawnCharacter(int code) { return (code >= 32 && code <= 126) || (code >= 160 && code <= 255); }

std::string CharacterName(int code) {
  char name[32];
  std::snprintf(name, sizeof name, "character %d (0x%02X)", code, static_cast<unsigned>(code));
  return name;
}

// The outline band is the glyph's widest extent; it must stay inside the cell's margin.
void CheckGlyphFits(const RenderedGlyph& glyph, const FontStyle& style, int code) {
  const GlyphBitmap& ink = glyph.outline;
  if (ink.width == 0) return;
  int left = style.pen_column + ink.left;
  int top = style.baseline_row - ink.top;
  int right = left + ink.width;
  int bottom = top + ink.rows;
  int last = style.cellsize - CELL_MARGIN;
  if (left < CELL_MARGIN || top < CELL_MARGIN || right > last || bottom > last) {
    char where[96];
    std::snprintf(where, sizeof where, " spans columns %d-%d and rows %d-%d of a %d-pixel cell", left,
                  right - 1, top, bottom - 1, style.cellsize);
    throw std::runtime_error(CharacterName(code) + where);
  }
}

// White glyph laid over its black outline band, with straight (not premultiplied)
// alpha: the game multiplies the white by the drawing colour and keeps the black.
void PaintGlyph(RgbaImage& image, int cell_x, int cell_y, const RenderedGlyph& glyph,
                const FontStyle& style) {
  for (int y = 0; y < style.cellsize; ++y) {
    for (int x = 0; x < style.cellsize; ++x) {
      int pen_x = x - style.pen_column;
      int pen_y = y - style.baseline_row;
      int fill = glyph.fill.CoverageAt(pen_x, pen_y);
      int band = std::max(glyph.outline.CoverageAt(pen_x, pen_y), fill);
      int alpha_255 = fill * 255 + band * (255 - fill);  // fill over band, times 255
      if (alpha_255 == 0) continue;                     // stays transparent black
      auto grey = static_cast<std::uint8_t>((fill * 255 * 255 + alpha_255 / 2) / alpha_255);
      std::uint8_t* pixel = image.At(cell_x + x, cell_y + y);
      pixel[0] = grey;
      pixel[1] = grey;
      pixel[2] = grey;
      pixel[3] = static_cast<std::uint8_t>((alpha_255 + 127) / 255);
    }
  }
}

}  // namespace

FontSheet BuildFontSheet(const GlyphRenderer& renderer, const FontStyle& style) {
  FontSheet sheet;
  sheet.image = RgbaImage(style.cellsize * CELLS_PER_ROW, style.cellsize * CELLS_PER_ROW);
  FontMetrics& metrics = sheet.metrics;
  metrics.cellsize = style.cellsize;
  metrics.offset_x = style.pen_column;
  metrics.offset_y = style.baseline_row;
  metrics.spacing = style.spacing;
  metrics.fontheight = renderer.Render(U'H').fill.top;  // the height of the capitals

  for (int code = 0; code < 256; ++code) {
    metrics.widths[static_cast<std::size_t>(code)] = style.pen_column;  // blank: no advance of its own
    if (!IsDrawnCharacter(code)) continue;
    // ISO 8859-1 codes are the first 256 Unicode code points.
    RenderedGlyph glyph = renderer.Render(static_cast<char32_t>(code));
    CheckGlyphFits(glyph, style, code);
    PaintGlyph(sheet.image, (code % CELLS_PER_ROW) * style.cellsize,
               (code / CELLS_PER_ROW) * style.cellsize, glyph, style);
    metrics.widths[static_cast<std::size_t>(code)] = style.pen_column + glyph.advance;
  }
  return sheet;
}
