// The bitmap font: 256 square glyph cells in one picture and a metrics file of numbers.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/image.h"
#include "platform/text.h"

class TFont {
 public:
  // Reads path + ".dat", then loads path + ".png" as 256 cells. Throws StartupError
  // naming the file when the font cannot be used: the game has no text without it.
  TFont* Init(const std::string& path);
  // Draws the text with its alignment codes (halign 0 left, 1 centred, 2 right edge at x;
  // valign 0 down by the height, 1 down by half, 2 none); follows the drawing state.
  int Draw(const Text& text, float x, float y, int halign, int valign);
  // Width at scale 1: the sum of the advances minus one spacing.
  float GetWidth(const Text& text) const;
  // The line height at scale 1, whatever the text.
  float GetHeight(const Text& text) const;

  // Fills the metrics from the bytes of a metrics file: runs of digits are numbers,
  // every other byte separates them; numbers after the 261st are ignored.
  void ParseMetrics(const uint8_t* data, size_t size);

  std::unique_ptr<TImage> image;  // frame c is the glyph of character code c
  int cellsize = 0;               // pixels, width and height of one cell
  int offset_x = 0;               // column inside a cell where glyphs begin
  int offset_y = 0;               // row inside a cell that vertical placement subtracts
  int spacing = 0;                // extra pixels between glyphs
  int fontheight = 0;             // line height, pixels
  std::array<int, 256> widths{};  // per code: the column inside the cell where the glyph ends

 private:
  int Advance(char16_t ch) const;
};

// The one font of the game, made at start-up.
extern std::unique_ptr<TFont> font;
