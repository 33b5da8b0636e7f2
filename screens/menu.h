// The title menu: "Start Game", "Quit Game" and the highscore list.
#pragma once

struct Menu {
  // One frame of the menu; the frame loop calls it while the menu is the screen.
  static void Run();
};
