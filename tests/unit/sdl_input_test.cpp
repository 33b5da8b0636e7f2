// The real backend's input: F11 and Alt+Enter switch full screen and never reach the
// game, whatever order the keys are let go in; mouse positions arrive in the game's
// coordinates wherever the picture sits in the window.
#include "platform/sdl/sdl_input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int GAME_WIDTH = 1024, GAME_HEIGHT = 768;
// 1280x720 full screen: the picture 960x720 between bars of 160.
const PictureMap FULL_SCREEN(GAME_WIDTH, GAME_HEIGHT, PixelRect{160, 0, 960, 720});

struct Key {
  Uint32 type;  // SDL_KEYDOWN or SDL_KEYUP
  SDL_Keycode sym;
  Uint16 mod;
  bool repeat;
};

constexpr Key Down(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return {SDL_KEYDOWN, sym, mod, false}; }
constexpr Key Repeat(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return {SDL_KEYDOWN, sym, mod, true}; }
constexpr Key Up(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { return {SDL_KEYUP, sym, mod, false}; }

SDL_Event KeyEvent(const Key& key) {
  SDL_Event event{};
  event.type = key.type;
  event.key.type = key.type;
  event.key.state = key.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = key.repeat ? 1 : 0;
  event.key.keysym.sym = key.sym;
  event.key.keysym.mod = key.mod;
  return event;
}

struct KeyCase {
  const char* name;
  std::vector<Key> keys;
  int toggles;       // full-screen switches asked for
  int enter_hits;    // Enter as the game sees it
  int enter_chars;   // Enter queued as a typed character (a repeat queues one too)
};

class SdlInputKeysTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlInputKeysTest, SwitchKeysStayOutOfTheGame) {
  const KeyCase& c = GetParam();
  SdlInput sdl_input;
  InputState input;
  int toggles = 0;
  for (const Key& key : c.keys) {
    sdl_input.Handle(KeyEvent(key), FULL_SCREEN, input);
    if (sdl_input.TakeFullScreenToggle()) ++toggles;
  }
  int enter_chars = 0;
  for (int code = input.TakeChar(); code != 0; code = input.TakeChar()) {
    EXPECT_EQ(code, KEY_ENTER) << c.name << ": expected only Enter among the typed characters";
    ++enter_chars;
  }
  EXPECT_EQ(toggles, c.toggles) << c.name;
  EXPECT_EQ(input.TakeKeyHits(KEY_ENTER), c.enter_hits) << c.name;
  EXPECT_EQ(enter_chars, c.enter_chars) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SdlInputKeysTest,
    ::testing::Values(
        KeyCase{"Enter reaches the game", {Down(SDLK_RETURN), Up(SDLK_RETURN)}, 0, 1, 1},
        KeyCase{"Enter with Ctrl is still Enter", {Down(SDLK_RETURN, KMOD_LCTRL)}, 0, 1, 1},
        KeyCase{"Alt+Enter switches", {Down(SDLK_RETURN, KMOD_LALT), Up(SDLK_RETURN, KMOD_LALT)}, 1, 0, 0},
        KeyCase{"right Alt and the keypad's Enter switch", {Down(SDLK_KP_ENTER, KMOD_RALT)}, 1, 0, 0},
        KeyCase{"F11 switches", {Down(SDLK_F11), Up(SDLK_F11)}, 1, 0, 0},
        KeyCase{"F11 held switches once", {Down(SDLK_F11), Repeat(SDLK_F11), Repeat(SDLK_F11), Up(SDLK_F11)}, 1, 0,
                0},
        KeyCase{"Alt let go before Enter: Enter's repeats are not typed",
                {Down(SDLK_RETURN, KMOD_LALT), Repeat(SDLK_RETURN, KMOD_LALT), Repeat(SDLK_RETURN),
                 Up(SDLK_RETURN)},
                1, 0, 0},
        KeyCase{"a repeat of Alt+Enter alone is the window's too", {Repeat(SDLK_RETURN, KMOD_LALT)}, 0, 0, 0},
        KeyCase{"Enter after Alt+Enter is let go reaches the game",
                {Down(SDLK_RETURN, KMOD_LALT), Up(SDLK_RETURN, KMOD_LALT), Down(SDLK_RETURN)}, 1, 1, 1},
        KeyCase{"twice Alt+Enter switches there and back",
                {Down(SDLK_RETURN, KMOD_LALT), Up(SDLK_RETURN, KMOD_LALT), Down(SDLK_RETURN, KMOD_LALT)}, 2, 0,
                0}));

TEST(SdlInput, MousePositionsArriveInTheGamesCoordinates) {
  SdlInput sdl_input;
  InputState input;
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 400;  // the Start button, seen through the bars
  motion.motion.y = 660;
  sdl_input.Handle(motion, FULL_SCREEN, input);
  EXPECT_EQ(input.MouseX(), 256);
  EXPECT_EQ(input.MouseY(), 704);

  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 100;  // on the left bar
  press.button.y = 0;
  sdl_input.Handle(press, FULL_SCREEN, input);
  EXPECT_LT(input.MouseX(), 0) << "expected a click on the bar left of the game, got x " << input.MouseX();
  EXPECT_EQ(input.TakeMouseHits(), 1);
}

}  // namespace
