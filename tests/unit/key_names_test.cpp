// The browser's key names as the game's keys and typed characters.
#include <gtest/gtest.h>

#include "platform/input_state.h"
#include "platform/web/key_names.h"

TEST(KeyNames, ControlKeysAreTheThreeTheGameReads) {
  EXPECT_EQ(ControlKey("Backspace"), KEY_BACKSPACE);
  EXPECT_EQ(ControlKey("Enter"), KEY_ENTER);
  EXPECT_EQ(ControlKey("Escape"), KEY_ESCAPE);
  for (const char* other : {"Tab", "a", "Delete", "Esc", ""}) EXPECT_EQ(ControlKey(other), 0) << other;
}

TEST(KeyNames, OnlySingleCharactersWithoutShortcutKeysAreTyped) {
  struct Case {
    const char* key;
    bool ctrl, alt, meta;
    int typed;
  } cases[] = {
      {"a", false, false, false, 'a'},
      {"Z", false, false, false, 'Z'},
      {" ", false, false, false, ' '},
      {"\xc3\xa4", false, false, false, 0xE4},          // a-umlaut: two bytes, one character
      {"\xe2\x82\xac", true, true, false, 0x20AC},      // the euro sign through AltGr (Ctrl+Alt)
      {"\xf0\x9f\x98\x80", false, false, false, 0xFFFD},  // beyond 16 bits: U+FFFD, as typed text on the desktop
      {"a", true, false, false, -1},                    // Ctrl+A is a shortcut
      {"v", false, false, true, -1},                    // so is Meta+V
      {"Shift", false, false, false, -1},
      {"Dead", false, false, false, -1},
      {"ArrowLeft", false, false, false, -1},
      {"Unidentified", false, false, false, -1},
      {"\x7f", false, false, false, -1},
      {"", false, false, false, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(TypedChar(c.key, c.ctrl, c.alt, c.meta), c.typed) << c.key;
}
