#include "screens/gameover.h"

#include "frame/button.h"
#include "frame/frame_state.h"
#include "frame/palette.h"
#include "frame/time_format.h"
#include "game/game.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "records/font.h"
#include "records/highscore.h"
#include "screens/name_char.h"

Text player_name = u"Player";

namespace {

// Applies one typed character to the name: Backspace removes, codes from 32 append.
void EditName(int ch) {
  if (ch == KEY_BACKSPACE && !player_name.empty()) {
    player_name.pop_back();
  } else if (ch >= 32 && static_cast<int>(player_name.size()) < MAX_NAME_LENGTH) {
    player_name.push_back(static_cast<char16_t>(ch));
  }
}

// After the first confirmation the screen fades out toward the menu; a double click or
// Enter followed by Escape must not put the same result into the table twice.
bool AlreadyConfirmed() { return fade_phase == FADE_OUT && next_state == SCREEN_MENU; }

}  // namespace

void Gameover::Run(int flag) {
  int ch = 0;
  if (flag == 1) {
    ch = NameChar(GetChar());
    EditName(ch);
  }

  SetSlide(1.0f);
  SetScale(1.0f, 1.0f);
  SetDrawColor(COLOR_HEADING);
  font->Draw(u"YOU WON!", 512, 128, 1, 1);

  SetSlide(0.9f);
  SetDrawColor(COLOR_TEXT);
  SetScale(0.8f, 0.8f);
  font->Draw(u"Your Time:", 512, 256, 1, 1);

  SetSlide(0.8f);
  SetDrawColor(COLOR_HEADING);
  SetScale(1.0f, 1.0f);
  font->Draw(FormatTime(Game::finish_time), 512, 320, 1, 1);

  if (flag == 1) {
    SetSlide(0.6f);
    SetScale(0.8f, 0.8f);
    SetDrawColor(COLOR_TEXT);
    font->Draw(u"New Highscore! Enter Your Name:", 512, 448, 1, 1);

    SetSlide(0.5f);
    SetScale(1.0f, 1.0f);
    SetDrawColor(COLOR_INPUT);
    Text shown = player_name;
    if (static_cast<int>(player_name.size()) < MAX_NAME_LENGTH) shown += u"_";
    font->Draw(shown, 256, 512, 0, 1);
  }

  SetSlide(0.0f);
  // A click on "OK" leaves the Escape count unread for the next frame.
  const bool confirmed = DrawButton(u"OK", 512, 704) || ch == KEY_ENTER || KeyHits(KEY_ESCAPE) != 0;
  if (confirmed && !AlreadyConfirmed()) {
    THighscore::Enter(player_name, Game::finish_time);
    App::ChangeState(SCREEN_MENU);
  }
}
