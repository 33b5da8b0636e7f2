// UTF-8, the text of files, the window system and the network, and the game's 16-bit text.
#pragma once

#include <string>
#include <string_view>

#include "platform/text.h"

// The code points of the text; a malformed sequence (stray continuation byte, truncated
// or overlong sequence, surrogate, value above U+10FFFF) gives one U+FFFD and decoding
// resumes at the next byte that can start a character.
std::u32string DecodeUtf8(std::string_view text);

// UTF-8 as the game's text, one 16-bit code for each character. A character beyond
// 16 bits becomes one U+FFFD: the game counts, draws and stores a text one code a
// character, and no key the game reads and no name it kept ever had such a character.
// Used for typed text, names read from replays and the tools' texts.
Text TextFromUtf8(std::string_view utf8);

// The game's text as UTF-8, each code as the character of that code: for replay files
// and every other place a name leaves the game.
std::string Utf8FromText(const Text& text);
