#pragma once

#include <string>

#include "font_sheet.h"
#include "rgba_image.h"

// A colour as the game's palette holds it: red, green, blue 0-255.
struct Rgb {
  int r, g, b;
};

// A software stand-in for the game's drawing, just enough to judge the font: filled
// rectangles, and text laid out by the game's rules with cells scaled bilinearly,
// tinted by the drawing colour and alpha-blended onto the picture.
class PreviewCanvas {
 public:
  PreviewCanvas(int width, int height, Rgb background);

  void FillRect(int x, int y, int width, int height, Rgb colour);

  // Draws ISO 8859-1 text at (x, y), vertically centred as the game always draws it;
  // halign 0 puts the text's left edge on x, 1 centres it on x, 2 puts its right edge on x.
  void DrawText(const FontSheet& font, const std::string& latin1, float x, float y, int halign,
                float scale, Rgb tint);

  const RgbaImage& Picture() const { return canvas_; }

 private:
  void DrawCell(const FontSheet& font, int code, float left, float top, float scale, Rgb tint);

  RgbaImage canvas_;
};

// Width of a text at scale 1, measured as the game measures it.
int TextWidth(const FontMetrics& metrics, const std::string& latin1);
