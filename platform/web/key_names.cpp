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
  const std::u32string codes = DecodeUtf8(key);
  // A named key is a word; a character is one code point.
  if (codes.size() != 1 || codes[0] < 0x20 || codes[0] == 0x7F) return -1;
  return static_cast<int>(codes[0] & 0xFFFF);
}
