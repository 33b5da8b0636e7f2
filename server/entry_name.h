// The names the table takes: those the game's name entry could have produced.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text.h"

// The game's name entry keeps up to 20 characters, each of code 32 to 255 (the font's
// 256 cells, less the control codes below 32 that it never appends).
constexpr int MAX_ENTRY_NAME_LENGTH = 20;

// The name from a replay (UTF-8) as the game's text, or the reason it is refused: not
// UTF-8, empty, a character the name entry never appends, or too long.
struct EntryName {
  std::optional<Text> name;
  std::string refusal;
};
EntryName CheckEntryName(std::string_view utf8);

// UTF-8 as the game's 16-bit text; a code above U+FFFF becomes its two surrogates and a
// malformed sequence U+FFFD, so any bytes give some text (for messages).
Text TextFromUtf8(std::string_view utf8, bool* malformed = nullptr);
