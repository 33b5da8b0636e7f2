// Writes the numbers of the game that the simulator's bots need (screen states, helper
// states, where the menu's Start Game button is) as JSON, from the game's own headers, so that
// tests/sim/bot.py reads them instead of copying them. The build runs it.
//     murkhollow_game_numbers OUT.json
#include <cstdio>
#include <fstream>

#include "frame/frame_state.h"
#include "playfield/helper.h"
#include "screens/menu.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: murkhollow_game_numbers OUT.json\n");
    return 2;
  }
  const struct {
    const char* name;
    int value;
  } numbers[] = {
      {"SCREEN_MENU", SCREEN_MENU},
      {"SCREEN_GAME", SCREEN_GAME},
      {"SCREEN_NAME_ENTRY", SCREEN_NAME_ENTRY},
      {"SCREEN_RESULT", SCREEN_RESULT},
      {"FADE_NONE", FADE_NONE},
      {"HELPER_STATE_LIVE", THelper::STATE_LIVE},
      {"START_BUTTON_X", START_BUTTON_X},
      {"MENU_BUTTONS_Y", MENU_BUTTONS_Y},
  };
  std::ofstream out(argv[1]);
  out << "{";
  const char* separator = "";
  for (const auto& number : numbers) {
    out << separator << "\"" << number.name << "\": " << number.value;
    separator = ", ";
  }
  out << "}\n";
  if (!out.flush()) {
    std::fprintf(stderr, "murkhollow_game_numbers: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
