#include "pictures.h"

namespace artgen {

std::vector<TPicture> Catalogue() {
  std::vector<TPicture> list = {
      {"background.png", 1024, 768, DrawBackground, TPngKind::kOpaque},
      {"monster0.png", MONSTER_W, MONSTER_H, DrawMireToad, TPngKind::kRgba},
      {"monster1.png", MONSTER_W, MONSTER_H, DrawStumpGolem, TPngKind::kRgba},
      {"monster2.png", MONSTER_W, MONSTER_H, DrawBogWraith, TPngKind::kRgba},
      {"monster3.png", MONSTER_W, MONSTER_H, DrawHornedFurball, TPngKind::kRgba},
      {"monster4.png", MONSTER_W, MONSTER_H, DrawMudCrab, TPngKind::kRgba},
      {"monster5.png", MONSTER_W, MONSTER_H, DrawToadstool, TPngKind::kRgba},
      {"monster6.png", MONSTER_W, MONSTER_H, DrawAngler, TPngKind::kRgba},
      {"helper0.png", 168, 192, DrawFireflyHealer, TPngKind::kRgba},
      {"helper1.png", 168, 192, DrawPuffHealer, TPngKind::kRgba},
      {"token0.png", 64, 64, DrawAmberCoin, TPngKind::kRgba},
      {"token1.png", 64, 64, DrawLeafGem, TPngKind::kRgba},
      {"token2.png", 64, 64, DrawStarCrystal, TPngKind::kRgba},
      {"special.png", 224, 96, DrawSpecial, TPngKind::kRgba},
      {"shadow.png", 352, 96, DrawShadow, TPngKind::kOpaque},
      {"shadow_token.png", 72, 32, DrawTokenShadow, TPngKind::kOpaque},
      {"countdown.png", 384, 128, DrawCountdown, TPngKind::kRgba},
      {"icon.png", 256, 256, DrawIcon, TPngKind::kRgba},
  };
  for (int size : {16, 32, 48, 64, 128, 256}) {
    list.push_back({"icons/" + std::to_string(size) + ".png", size, size, DrawIcon, TPngKind::kRgba});
  }
  return list;
}

}  // namespace artgen
