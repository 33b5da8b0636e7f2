#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A grey coverage bitmap of one glyph, placed relative to the pen position on the baseline.
struct GlyphBitmap {
  int left = 0;   // columns from the pen position to the first column (negative: left of it)
  int top = 0;    // rows from the baseline up to the first row
  int width = 0;
  int rows = 0;
  std::vector<std::uint8_t> coverage;  // width * rows values, 0 = empty, 255 = covered

  // Coverage at a column and row relative to the pen position and baseline (y downwards).
  int CoverageAt(int x, int y) const;
};

// One character rendered twice: its own shape, and the band of the outline around it.
struct RenderedGlyph {
  GlyphBitmap fill;
  GlyphBitmap outline;  // a stroke of the glyph's contours, centred on them
  int advance = 0;      // pixels from this pen position to the next one, as the font designs it
};

// Renders characters of one TrueType font at one pixel size through FreeType.
// The font generator makes one and asks it for every character of the sheet.
class GlyphRenderer {
 public:
  // Throws std::runtime_error naming the file when the font cannot be opened.
  GlyphRenderer(const std::string& ttf_path, int pixel_size, double outline_radius);
  ~GlyphRenderer();
  GlyphRenderer(const GlyphRenderer&) = delete;
  GlyphRenderer& operator=(const GlyphRenderer&) = delete;

  // Throws std::runtime_error when the font has no glyph for the Unicode code point.
  RenderedGlyph Render(char32_t code) const;

 private:
  struct FreeType;
  std::unique_ptr<FreeType> freetype_;
};
