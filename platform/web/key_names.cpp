#include "platform/web/key_names.h"

#include <cstring>
#include <string>

#include "platform/input_state.h"
#include "platform/utf8.h"

int ControlKey(const char* key) {
  if (std::strcmp(key, "Backspace") == 0) return KEY_BACKSPACE;
  if (std::strcmp(key, "Enter") == 0) return KEY_ENTER;
  if (std::strcmp(key, "Escape") == 0) return KEY_ESCAPE;
  return 0;
}

int TypedChar(const char* key, bool ctrl, bool alt, bool meta) {
  // Ctrl with Alt is AltGr on some systems, which types characters.
  if (meta || (ctrl && !alt)) return -1;
  // A named key is a word; a character is one code of the game's text, U+FFFD beyond
  // 16 bits, as typed text on the desktop.
  const Text typed = TextFromUtf8(key);
  if (typed.size() != 1 || typed[0] < 0x20 || typed[0] == 0x7F) return -1;
  return typed[0];
}
