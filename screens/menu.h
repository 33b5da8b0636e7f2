// The title menu: "Start Game", "Quit Game" and the highscore list.
#pragma once

// Where the buttons are centred; the simulator's bots and the previews click there too.
constexpr int START_BUTTON_X = 256;
constexpr int QUIT_BUTTON_X = 768;
constexpr int MENU_BUTTONS_Y = 704;

struct Menu {
  // One frame of the menu; the frame loop calls it while the menu is the screen.
  static void Run();
};
