#pragma once

// The look of the game's font: how large the letters are, how thick their outline is
// and where they sit in their cells. Changing a value here changes gfx/font.png and
// gfx/font.dat; regenerate both and commit them together.
struct FontStyle {
  int cellsize = 64;             // cells of 64 x 64: a sheet of 16 x 16 cells is 1024 x 1024
  int pixel_size = 44;           // the em size: capitals come out 33 pixels high
  double outline_radius = 2.5;   // pixels of dark outline around each glyph
  int pen_column = 8;            // cell column of the pen position; room for glyphs reaching left
  int baseline_row = 47;         // cell row of the baseline; room above for accents on capitals
  int spacing = 3;               // extra pixels between glyphs so their outlines stay apart
};
