#include "font_preview.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "app/shell.h"
#include "frame/palette.h"
#include "game/game.h"
#include "headless_game.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/utf8.h"
#include "records/font.h"
#include "records/highscore.h"
#include "records/startup_error.h"
#include "screens/gameover.h"

namespace {

constexpr Colour DARK_GROUND{36, 30, 38};
constexpr Colour GUIDE{255, 0, 255};
constexpr int MAX_FRAMES = 1000;  // a bound on waiting for a transition to end

// Frames until the screen has slid in; false when the game ended or it never did.
bool Settle() {
  for (int i = 0; i < MAX_FRAMES && fade_phase != FADE_NONE; ++i) {
    if (!RunFrames(1)) return false;
  }
  return fade_phase == FADE_NONE;
}

// Names and times wide, narrow, accented and tall, the third one new.
void FillTable() {
  const char* names[HIGHSCORE_COUNT] = {"Player",       "Ünïcödé ÆØÅ é", "WWWWWWWWWWWWWWWWWWWW", "gjpqy |¦ Çç ÿ",
                                        "Êxtrâ Ñöñ",    "¡Olé! ¿Qué?",   "mmmmmmmmmmmmmmmmmmmm", "1234567890",
                                        "«©®°±²³µ¶·¹»", "¼½¾×÷ßþðÐÞ"};
  const int times[HIGHSCORE_COUNT] = {12340, 59990, 65530, 119990, 120000, 197080, 284440, 599990, 600000, 0};
  for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
    auto entry = std::make_shared<THighscore>();
    entry->Init(TextFromUtf8(names[i]), times[i]);
    entry->isnew = i == 2;
    highscores[static_cast<size_t>(i)] = entry;
  }
}

// The menu with the pointer on "Quit Game".
bool DrawMenu(HeadlessBackend& backend, FramePainter& painter) {
  FillTable();
  CurrentInput().MouseMoved(768, 704);
  if (!Settle()) return false;
  PaintLastFrame(backend, painter);
  return true;
}

void DrawText(const Colour& colour, const Text& text, float x, float y, int halign, float scale) {
  SetDrawColor(colour);
  SetScale(scale, scale);
  font->Draw(text, x, y, halign, 1);
  SetScale(1.0f, 1.0f);
}

// Name entry with a long name typed, and the widest names there can be below it.
bool DrawGameOver(HeadlessBackend& backend, FramePainter& painter) {
  Game::finish_time = 65530;
  player_name = TextFromUtf8("Ünïcödé ÆØÅ é");
  CurrentInput().MouseMoved(0, 0);
  App::ChangeState(SCREEN_NAME_ENTRY);
  if (!Settle() || app_state != SCREEN_NAME_ENTRY) return false;
  DrawText(COLOR_INPUT, u"WWWWWWWWWWWWWWWWWWWW", 0, 576, 0, 1.0f);
  DrawText(COLOR_INPUT, u"mmmmmmmmmmmmmmmmmmmm", 256, 632, 0, 1.0f);
  PaintLastFrame(backend, painter);
  return true;
}

// The in-game texts: the hit numbers and the heads-up display, over the light and the dark
// ground they can lie on.
void DrawInGame(HeadlessBackend& backend, FramePainter& painter) {
  Cls();
  SetDrawColor(DARK_GROUND);
  DrawRect(0, 384, SCREEN_WIDTH, 384);
  for (int ground = 0; ground < 2; ++ground) {
    const auto band = static_cast<float>(ground * 384);
    SetDrawColor(GUIDE);
    for (float y : {64.0f, 160.0f, 224.0f, 256.0f, 320.0f}) DrawRect(0, band + y, SCREEN_WIDTH, 1);
    DrawText(COLOR_TEXT_DAMAGE, u"-10", 128, band + 64, 1, 1.0f);
    DrawText(COLOR_TEXT_HEAL, u"+15", 256, band + 64, 1, 1.0f);
    DrawText(COLOR_TEXT_DAMAGE, u"-50", 384, band + 64, 1, 1.0f);
    DrawText(COLOR_TEXT, TextFromUtf8("HIxgÅÇ"), 512, band + 64, 0, 1.0f);
    DrawText(COLOR_TEXT, TextFromUtf8("Ünïcödé ÆØÅ é"), 64, band + 160, 0, 1.0f);
    DrawText(COLOR_INPUT, TextFromUtf8("Ünïcödé ÆØÅ é"), 960, band + 160, 2, 0.6f);
    DrawText(COLOR_BUTTON_TEXT, u"Start Game", 800, band + 256, 1, 0.8f);
    DrawText(COLOR_TEXT, u"AVATAR Type: \"fjord\" LTWA rv,", 64, band + 224, 0, 1.0f);
    DrawText(COLOR_HUD, u"Level 10", 64, band + 320, 0, 1.0f);
    DrawText(COLOR_HUD, u"1:05.53", 960, band + 320, 2, 1.0f);
  }
  PaintLastFrame(backend, painter);
}

}  // namespace

bool WriteFontPreview(const std::string& font_stem, const std::string& path) {
  HeadlessGame game;
  HeadlessBackend& backend = game.Backend();
  try {
    font = std::make_unique<TFont>();
    font->Init(font_stem);
  } catch (const StartupError& failure) {
    std::fprintf(stderr, "murkhollow-fontgen: %s\n", failure.what());
    return false;
  }
  frame_timer = std::make_unique<TTimer>(60);
  App::OpenWindow();
  FramePainter menu(SCREEN_WIDTH, SCREEN_HEIGHT), game_over(SCREEN_WIDTH, SCREEN_HEIGHT),
      in_game(SCREEN_WIDTH, SCREEN_HEIGHT);
  if (!DrawMenu(backend, menu) || !DrawGameOver(backend, game_over)) {
    std::fprintf(stderr, "murkhollow-fontgen: the game did not reach the screen to preview\n");
    return false;
  }
  DrawInGame(backend, in_game);
  return WriteFramesPng(path, {&menu, &game_over, &in_game});
}
