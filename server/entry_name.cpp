#include "server/entry_name.h"

#include <cstdio>

namespace {

// The next code point of `utf8` from `at`, moving `at` past it; -1 for a malformed or
// overlong sequence (one byte is then skipped).
long NextCodePoint(std::string_view utf8, size_t& at) {
  const auto lead = static_cast<unsigned char>(utf8[at++]);
  if (lead < 0x80) return lead;
  int more = 0;
  long code = 0;
  if ((lead & 0xE0) == 0xC0) {
    more = 1, code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    more = 2, code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    more = 3, code = lead & 0x07;
  } else {
    return -1;
  }
  const size_t start = at;
  for (int i = 0; i < more; ++i) {
    if (at >= utf8.size() || (static_cast<unsigned char>(utf8[at]) & 0xC0) != 0x80) {
      at = start;
      return -1;
    }
    code = code << 6 | (static_cast<unsigned char>(utf8[at++]) & 0x3F);
  }
  constexpr long SHORTEST[] = {0, 0x80, 0x800, 0x10000};
  if (code < SHORTEST[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return -1;
  return code;
}

}  // namespace

Text TextFromUtf8(std::string_view utf8, bool* malformed) {
  Text text;
  if (malformed) *malformed = false;
  for (size_t at = 0; at < utf8.size();) {
    long code = NextCodePoint(utf8, at);
    if (code < 0) {
      if (malformed) *malformed = true;
      code = 0xFFFD;
    }
    if (code > 0xFFFF) {
      code -= 0x10000;
      text.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      text.push_back(static_cast<char16_t>(code));
    }
  }
  return text;
}

EntryName CheckEntryName(std::string_view utf8) {
  bool malformed = false;
  const Text text = TextFromUtf8(utf8, &malformed);
  if (malformed) return {std::nullopt, "the name is not UTF-8"};
  if (text.empty()) return {std::nullopt, "the run has no name: the game asks for one when the time ranks"};
  for (char16_t ch : text) {
    if (ch < 32 || ch > 255) {
      char code[8];
      std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(ch));
      return {std::nullopt, std::string("the name holds a character the game's name entry does not take: U+") + code};
    }
  }
  if (text.size() > MAX_ENTRY_NAME_LENGTH) {
    return {std::nullopt, "the name is longer than " + std::to_string(MAX_ENTRY_NAME_LENGTH) + " characters"};
  }
  return {text, ""};
}
