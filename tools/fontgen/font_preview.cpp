#include "font_preview.h"

#include <string>

#include "preview_canvas.h"

namespace {

constexpr int SCREEN_WIDTH = 1024;
constexpr int SCREEN_HEIGHT = 768;

constexpr Rgb BACKGROUND{154, 147, 147};
constexpr Rgb DARK_GROUND{36, 30, 38};
constexpr Rgb WHITE{255, 255, 255};
constexpr Rgb AMBER{255, 192, 0};
constexpr Rgb CYAN{0, 212, 255};
constexpr Rgb RED{255, 0, 0};
constexpr Rgb GREEN{0, 255, 0};
constexpr Rgb GUIDE{255, 0, 255};

// The preview's texts are written in UTF-8 here; the font's codes are ISO 8859-1.
std::string Latin1(const std::string& utf8) {
  std::string latin1;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    if ((byte & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      latin1 += static_cast<char>(((byte & 0x1F) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
    } else {
      latin1 += static_cast<char>(byte);
    }
  }
  return latin1;
}

void DrawButton(PreviewCanvas& canvas, const FontSheet& font, const std::string& caption, int x, int y,
                bool hovered) {
  canvas.FillRect(x - 192, y - 32, 384, 64, hovered ? Rgb{33, 133, 177} : Rgb{126, 117, 117});
  canvas.FillRect(x - 190, y - 30, 380, 60, hovered ? Rgb{165, 216, 238} : Rgb{168, 161, 161});
  canvas.DrawText(font, caption, static_cast<float>(x), static_cast<float>(y), 1, 0.8f, AMBER);
}

void DrawMenu(PreviewCanvas& canvas, const FontSheet& font, int top) {
  const char* names[10] = {"Player",       "Ünïcödé ÆØÅ é",      "WWWWWWWWWWWWWWWWWWWW", "gjpqy |¦ Çç ÿ",
                           "Êxtrâ Ñöñ",     "¡Olé! ¿Qué?",         "mmmmmmmmmmmmmmmmmmmm", "1234567890",
                           "«©®°±²³µ¶·¹»", "¼½¾×÷ßþðÐÞ"};
  const char* times[10] = {"12.34", "59.99", "1:05.53", "1:59.99", "2:00.00",
                           "3:17.08", "4:44.44", "9:59.99", "10:00.00", "00.00"};
  canvas.DrawText(font, "Highscore", 512, static_cast<float>(top + 64), 1, 1, WHITE);
  for (int i = 0; i < 10; ++i) {
    float y = static_cast<float>(top) + (3 + static_cast<float>(i) * 6 / 9) * 64;
    Rgb colour = i == 2 ? AMBER : WHITE;
    canvas.DrawText(font, Latin1(names[i]), 192, y, 0, 0.6f, colour);
    canvas.DrawText(font, times[i], 832, y, 2, 0.6f, colour);
  }
  DrawButton(canvas, font, "Start Game", 256, top + 704, false);
  DrawButton(canvas, font, "Quit Game", 768, top + 704, true);
}

void DrawGameOver(PreviewCanvas& canvas, const FontSheet& font, int top) {
  auto at = [top](int y) { return static_cast<float>(top + y); };
  canvas.DrawText(font, "YOU WON!", 512, at(128), 1, 1, AMBER);
  canvas.DrawText(font, "Your Time:", 512, at(256), 1, 0.8f, WHITE);
  canvas.DrawText(font, "1:05.53", 512, at(320), 1, 1, AMBER);
  canvas.DrawText(font, "New Highscore! Enter Your Name:", 512, at(448), 1, 0.8f, WHITE);
  canvas.DrawText(font, Latin1("Ünïcödé ÆØÅ é_"), 256, at(512), 0, 1, CYAN);
  canvas.DrawText(font, "WWWWWWWWWWWWWWWWWWWW", 0, at(576), 0, 1, CYAN);
  canvas.DrawText(font, "mmmmmmmmmmmmmmmmmmmm", 256, at(632), 0, 1, CYAN);
  DrawButton(canvas, font, "OK", 512, top + 704, false);
}

// In the game the texts lie over the background art: show them over light and dark ground.
void DrawInGame(PreviewCanvas& canvas, const FontSheet& font, int top) {
  canvas.FillRect(0, top + 384, SCREEN_WIDTH, 384, DARK_GROUND);
  for (int ground = 0; ground < 2; ++ground) {
    int band = top + ground * 384;
    for (int y : {band + 64, band + 160, band + 224, band + 256, band + 320}) canvas.FillRect(0, y, SCREEN_WIDTH, 1, GUIDE);
    auto at = [](int y) { return static_cast<float>(y); };
    canvas.DrawText(font, "-10", 128, at(band + 64), 1, 1, RED);
    canvas.DrawText(font, "+15", 256, at(band + 64), 1, 1, GREEN);
    canvas.DrawText(font, "-50", 384, at(band + 64), 1, 1, RED);
    canvas.DrawText(font, Latin1("HIxgÅÇ"), 512, at(band + 64), 0, 1, WHITE);
    canvas.DrawText(font, Latin1("Ünïcödé ÆØÅ é"), 64, at(band + 160), 0, 1, WHITE);
    canvas.DrawText(font, Latin1("Ünïcödé ÆØÅ é"), 960, at(band + 160), 2, 0.6f, CYAN);
    canvas.DrawText(font, "Start Game", 800, at(band + 256), 1, 0.8f, AMBER);
    canvas.DrawText(font, "AVATAR Type: \"fjord\" LTWA rv,", 64, at(band + 224), 0, 1, WHITE);
    canvas.DrawText(font, "Level 10", 64, at(band + 320), 0, 1, AMBER);
    canvas.DrawText(font, "1:05.53", 960, at(band + 320), 2, 1, AMBER);
  }
}

}  // namespace

RgbaImage RenderFontPreview(const FontSheet& font) {
  PreviewCanvas canvas(SCREEN_WIDTH, 3 * SCREEN_HEIGHT, BACKGROUND);
  DrawMenu(canvas, font, 0);
  DrawGameOver(canvas, font, SCREEN_HEIGHT);
  DrawInGame(canvas, font, 2 * SCREEN_HEIGHT);
  return canvas.Picture();
}
