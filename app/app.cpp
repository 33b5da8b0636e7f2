// Start-up and the frame loop.
#include "app/replay_keeper.h"
#include "app/shell.h"
#include "frame/palette.h"
#include "game/game.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/race.h"
#include "platform/random.h"
#include "records/font.h"
#include "records/highscore.h"
#include "screens/gameover.h"
#include "screens/menu.h"

std::unique_ptr<TTimer> frame_timer;

void App::Startup() {
  frame_timer = std::make_unique<TTimer>(60);
  font = std::make_unique<TFont>();
  font->Init("gfx/font");
  highscores = THighscore::Load();
  AppTitle("Murkhollow");
  Game::Load();
}

void App::Shutdown() {
  Game::Unload();
  font.reset();
  frame_timer.reset();
}

bool App::OpenWindow() {
  // A run in a race names it in the title: every game of the run is on its course.
  if (!CurrentRace().empty()) AppTitle("Murkhollow: race " + CurrentRace());
  SeedRnd(static_cast<uint32_t>(Millisecs()));
  // The icon is decoration: without a usable picture the window just has none. The
  // image is gone again before the window opens, so it never becomes a texture.
  AppIcon(LoadImage(ICON_FILE).get());
  if (!Graphics(SCREEN_WIDTH, SCREEN_HEIGHT)) return false;
  SetClsColor(COLOR_BACKGROUND[0], COLOR_BACKGROUND[1], COLOR_BACKGROUND[2]);
  SetBlend(BLEND_ALPHA);
  return true;
}

int App::Main() {
  if (!OpenWindow()) {
    ShowError("Murkhollow cannot open its 1024x768 window.");
    return STARTUP_FAILURE_STATUS;
  }
  while (Frame()) {
  }
  return 0;
}

bool App::Frame() {
  const ReplayShellStart frame_start = ShellAtFrameStart();
  if (AppTerminate()) return false;
  Cls();
  time_now = Millisecs();
  mouse_x = MouseX();
  mouse_y = MouseY();
  mouse_hits = MouseHits();
  UpdateStates();
  switch (app_state) {
    case SCREEN_MENU:
      Menu::Run();
      break;
    case SCREEN_GAME:
      Game::Run();
      break;
    case SCREEN_NAME_ENTRY:
      Gameover::Run(GAMEOVER_NAME_ENTRY);
      break;
    case SCREEN_RESULT:
      Gameover::Run(GAMEOVER_RESULT_ONLY);
      break;
    case SCREEN_QUIT:
      // The cleared frame is never shown.
      Delay(200);
      return false;
    default:
      break;
  }
  frame_timer->Wait();
  Flip();
  KeepReplays(frame_start);
  return true;
}

void App::Reset() {
  app_state = SCREEN_MENU;
  next_state = SCREEN_MENU;
  fade_phase = FADE_IN;
  fade = 1.0f;
  time_now = mouse_x = mouse_y = mouse_hits = 0;
  player_name = u"Player";
}
