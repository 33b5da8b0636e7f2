/*
 * Builds the list of every picture the tool writes, each with its output file name, pixel size,
 * the function that paints it and whether the PNG is opaque or keeps alpha. Generate in main.cpp
 * walks this list in order, makes a canvas of each size, runs the draw function and writes the
 * file. It calls Catalogue twice, once to draw and once to count, so the list must come out the
 * same each time.
 */
#include "pictures.h"

namespace artgen {

std::vector<Picture> Catalogue() {
  std::vector<Picture> list = {
      {"background.png", 1024, 768, DrawBackground, PngKind::kOpaque},
      {"monster0.png", MONSTER_W, MONSTER_H, DrawMireToad, PngKind::kRgba},
      {"monster1.png", MONSTER_W, MONSTER_H, DrawStumpGolem, PngKind::kRgba},
      {"monster2.png", MONSTER_W, MONSTER_H, DrawBogWraith, PngKind::kRgba},
      {"monster3.png", MONSTER_W, MONSTER_H, DrawHornedFurball, PngKind::kRgba},
      {"monster4.png", MONSTER_W, MONSTER_H, DrawMudCrab, PngKind::kRgba},
      {"monster5.png", MONSTER_W, MONSTER_H, DrawToadstool, PngKind::kRgba},
      {"monster6.png", MONSTER_W, MONSTER_H, DrawAngler, PngKind::kRgba},
      {"helper0.png", 168, 192, DrawFireflyHealer, PngKind::kRgba},
      {"helper1.png", 168, 192, DrawPuffHealer, PngKind::kRgba},
      {"token0.png", 64, 64, DrawAmberCoin, PngKind::kRgba},
      {"token1.png", 64, 64, DrawLeafGem, PngKind::kRgba},
      {"token2.png", 64, 64, DrawStarCrystal, PngKind::kRgba},
      {"special.png", 224, 96, DrawSpecial, PngKind::kRgba},
      {"shadow.png", 352, 96, DrawShadow, PngKind::kOpaque},
      {"shadow_token.png", 72, 32, DrawTokenShadow, PngKind::kOpaque},
      {"countdown.png", 384, 128, DrawCountdown, PngKind::kRgba},
      {"icon.png", 256, 256, DrawIcon, PngKind::kRgba},
  };
  // The icon is drawn again at six sizes. DrawIcon scales by width over 256, so a 16 px icon is
  // painted at 0.0625 scale. Generate creates the icons/ folder before writing.
  for (int size : {16, 32, 48, 64, 128, 256}) {
    // Appends six entries to the eighteen above, for twenty-four files in all.
    list.push_back({"icons/" + std::to_string(size) + ".png", size, size, DrawIcon, PngKind::kRgba});
  }
  return list;
}

}  // namespace artgen
