#pragma once

#include "font_metrics.h"
#include "font_style.h"
#include "glyph_renderer.h"
#include "rgba_image.h"

// The game's font as it is saved: the picture of 16 x 16 glyph cells (cell c holds
// character code c) and the metrics that line the cells up into text.
struct FontSheet {
  RgbaImage image;
  FontMetrics metrics;
};

// Renders the ISO 8859-1 characters 32-126 and 160-255 white with a dark outline into
// their cells and leaves the other cells blank. Throws std::runtime_error naming the
// character when a glyph does not fit its cell.
FontSheet BuildFontSheet(const GlyphRenderer& renderer, const FontStyle& style);
