// Decoding of UTF-8 text as the window system delivers typed characters.
#pragma once

#include <string>
#include <string_view>

// The code points of the text; a malformed sequence (stray continuation byte, truncated
// or overlong sequence, surrogate, value above U+10FFFF) gives one U+FFFD and decoding
// resumes at the next byte that can start a character.
std::u32string DecodeUtf8(std::string_view text);
