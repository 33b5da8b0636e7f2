#pragma once

#include <array>
#include <string>

// The numbers of the font's metrics file: where each glyph ends inside its cell and
// how the game lines cells up into text. All lengths are pixels of the font picture.
struct FontMetrics {
  std::array<int, 256> widths{};  // per character code, the cell column where the glyph ends
  int cellsize = 0;               // width and height of one square cell
  int offset_x = 0;               // cell column where every glyph's pen position lies
  int offset_y = 0;               // cell row of the baseline
  int spacing = 0;                // extra pixels between one glyph's end and the next one's pen
  int fontheight = 0;             // height of the capitals: what centring text on y centres
};

// The metrics file's text: the 256 widths, sixteen to a line, then the line
// "cellsize offset_x offset_y spacing fontheight".
std::string FormatMetricsFile(const FontMetrics& metrics);
