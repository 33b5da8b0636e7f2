/*
 * Draws font previews in software. FillRect paints opaque rectangles clipped to the canvas.
 * DrawText places Latin-1 text using the font's metrics and passes each character to DrawCell.
 * DrawCell samples that character's cell from a sheet of 16 cells per row, tints it and
 * alpha-blends it over the canvas. TextWidth gives the summed advances that DrawText uses for
 * alignment. The constructor's fill sets every alpha byte to 255, and no drawing afterwards writes
 * alpha, so the picture stays opaque.
 */
#include "preview_canvas.h"

#include <algorithm>
#include <cmath>

namespace {

std::uint8_t Channel(float value) {
  // Rounds to the nearest integer, then clamps to 0-255, so a blend result of 255.4 gives 255 and
  // a slightly negative one gives 0.
  return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// One channel of a cell sampled between texel centres, edges clamped like the game's textures.
float Sample(const RgbaImage& sheet, int cell_x, int cell_y, int cellsize, float u, float v, int channel) {
  // Clamping the coordinates inside the cell repeats the edge texels, so sampling never reads the
  // neighbouring glyph's cell.
  auto texel = [&](int x, int y) {
    x = std::clamp(x, 0, cellsize - 1);
    y = std::clamp(y, 0, cellsize - 1);
    return static_cast<float>(sheet.At(cell_x + x, cell_y + y)[channel]);
  };
  // floor rather than truncation keeps negative coordinates correct: u = -0.25 gives x = -1 and fx
  // = 0.75, and -1 clamps to texel 0.
  int x = static_cast<int>(std::floor(u));
  int y = static_cast<int>(std::floor(v));
  float fx = u - static_cast<float>(x);
  float fy = v - static_cast<float>(y);
  float top = texel(x, y) * (1 - fx) + texel(x + 1, y) * fx;
  float bottom = texel(x, y + 1) * (1 - fx) + texel(x + 1, y + 1) * fx;
  return top * (1 - fy) + bottom * fy;
}

}  // namespace

int TextWidth(const FontMetrics& metrics, const std::string& latin1) {
  int width = 0;
  // Each character advances by its width minus offset_x plus spacing, so widths 5 and 6 with
  // offset_x 1 and spacing 2 sum to 6 + 7 = 13.
  for (unsigned char code : latin1) width += metrics.widths[code] - metrics.offset_x + metrics.spacing;
  // Drops the spacing after the last character: the example above gives 11, and an empty string
  // gives -spacing.
  return width - metrics.spacing;
}

PreviewCanvas::PreviewCanvas(int width, int height, Rgb background) : canvas_(width, height) {
  FillRect(0, 0, width, height, background);
}

void PreviewCanvas::FillRect(int x, int y, int width, int height, Rgb colour) {
  // Both loops are bounded by the canvas, so only the overlap is painted, and a zero or negative
  // size paints nothing.
  for (int row = std::max(y, 0); row < std::min(y + height, canvas_.height); ++row) {
    for (int column = std::max(x, 0); column < std::min(x + width, canvas_.width); ++column) {
      std::uint8_t* pixel = canvas_.At(column, row);
      pixel[0] = static_cast<std::uint8_t>(colour.r);
      pixel[1] = static_cast<std::uint8_t>(colour.g);
      pixel[2] = static_cast<std::uint8_t>(colour.b);
      pixel[3] = 255;
    }
  }
}

void PreviewCanvas::DrawText(const FontSheet& font, const std::string& latin1, float x, float y,
                             int halign, float scale, Rgb tint) {
  const FontMetrics& metrics = font.metrics;
  // Shifts the pen left by offset_x, the same amount each advance subtracts, so the first glyph's
  // visible part begins at x.
  float pen_x = x - static_cast<float>(metrics.offset_x) * scale;
  float width = static_cast<float>(TextWidth(metrics, latin1));
  // TextWidth is measured at scale 1, so it is scaled here: width 11 at scale 2 moves the pen 11
  // left for centring, or 22 for right alignment.
  if (halign == 1) pen_x -= width * 0.5f * scale;
  if (halign == 2) pen_x -= width * scale;
  // The cell's top is offset_y above y, then moved down by half the font height; for example,
  // fontheight 16, offset_y 0 and scale 2 put the top at y + 16.
  float pen_y = y - static_cast<float>(metrics.offset_y) * scale +
                static_cast<float>(metrics.fontheight) * 0.5f * scale;
  for (unsigned char code : latin1) {
    DrawCell(font, code, pen_x, pen_y, scale, tint);
    pen_x += static_cast<float>(metrics.widths[code] - metrics.offset_x + metrics.spacing) * scale;
  }
}

// Covers the pixels whose centres fall inside the scaled cell, as a textured quad does.
void PreviewCanvas::DrawCell(const FontSheet& font, int code, float left, float top, float scale,
                             Rgb tint) {
  int cellsize = font.metrics.cellsize;
  // Character codes map to a grid 16 cells wide: code 65 is column 1, row 4.
  int cell_x = (code % 16) * cellsize;
  int cell_y = (code / 16) * cellsize;
  float size = static_cast<float>(cellsize) * scale;
  const float tints[3] = {static_cast<float>(tint.r) / 255, static_cast<float>(tint.g) / 255,
                          static_cast<float>(tint.b) / 255};
  // The scan starts at floor(top), clipped to 0. It skips a row whose centre is above top and
  // stops once a centre reaches top + size.
  for (int row = std::max(0, static_cast<int>(std::floor(top))); row < canvas_.height; ++row) {
    float centre_y = static_cast<float>(row) + 0.5f;
    if (centre_y >= top + size) break;
    if (centre_y < top) continue;
    for (int column = std::max(0, static_cast<int>(std::floor(left))); column < canvas_.width; ++column) {
      float centre_x = static_cast<float>(column) + 0.5f;
      if (centre_x >= left + size) break;
      if (centre_x < left) continue;
      // Maps the pixel centre back to texel space, offset by half a texel: at scale 2 with integer
      // left, the first column gives u = 0.25 - 0.5 = -0.25.
      float u = (centre_x - left) / scale - 0.5f;
      float v = (centre_y - top) / scale - 0.5f;
      // Coverage comes from the sheet's own alpha channel, and the tint does not apply to it.
      float alpha = Sample(font.image, cell_x, cell_y, cellsize, u, v, 3) / 255;
      std::uint8_t* pixel = canvas_.At(column, row);
      for (int channel = 0; channel < 3; ++channel) {
        float source = Sample(font.image, cell_x, cell_y, cellsize, u, v, channel) * tints[channel];
        // Source-over blend: the tinted sheet colour weighted by alpha, plus the existing pixel
        // weighted by 1 - alpha.
        pixel[channel] = Channel(source * alpha + static_cast<float>(pixel[channel]) * (1 - alpha));
      }
    }
  }
}
