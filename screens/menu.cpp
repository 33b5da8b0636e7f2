/*
 * Draws one frame of the main menu and handles its input. "Start Game" switches to the game screen
 * and resets the game. "Quit Game" or Escape requests the quit screen. Below the buttons it draws
 * the highscore table, with each entry's name, its formatted time, and a distinct color for
 * entries marked new.
 */
#include "screens/menu.h"

#include "frame/button.h"
#include "frame/frame_state.h"
#include "frame/palette.h"
#include "frame/time_format.h"
#include "game/game.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "records/font.h"
#include "records/highscore.h"

void Menu::Run() {
  SetSlide(0.0f);
  if (DrawButton(u"Start Game", START_BUTTON_X, MENU_BUTTONS_Y)) {
    App::ChangeState(SCREEN_GAME);
    Game::ResetGame();
  }

  SetSlide(0.1f);
  // A click on "Quit Game" leaves the Escape count unread for the next frame.
  if (DrawButton(u"Quit Game", QUIT_BUTTON_X, MENU_BUTTONS_Y) || KeyHits(KEY_ESCAPE) != 0) App::ChangeState(SCREEN_QUIT);

  SetSlide(1.0f);
  SetScale(1.0f, 1.0f);
  SetDrawColor(COLOR_TEXT);
  font->Draw(u"Highscore", 512, 64, 1, 1);

  SetScale(0.6f, 0.6f);
  // Rows run from y = 192 for i = 0 to y = 576 for i = 9, about 42.7 px apart. Each row's slide
  // falls by 0.08, from 1.0 down to 0.28. Every one of the ten table entries is dereferenced, so
  // none may be null.
  for (int i = 0; i < 10; ++i) {
    SetSlide(1.0f - static_cast<float>(i) * 0.8f / 10.0f);
    const float y = (3.0f + static_cast<float>(i) * 6.0f / 9.0f) * 64.0f;
    const THighscore& entry = *highscores[static_cast<size_t>(i)];
    SetDrawColor(entry.isnew ? COLOR_NEW_ENTRY : COLOR_TEXT);
    font->Draw(entry.name, 192, y, 0, 1);
    font->Draw(FormatTime(entry.time), 832, y, 2, 1);
  }
  SetScale(1.0f, 1.0f);
  SetOrigin(0.0f, 0.0f);
}
