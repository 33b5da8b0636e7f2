// Texts of the game: sequences of 16-bit character codes, and the number rules on them.
#pragma once

#include <string>
#include <string_view>

using Text = std::u16string;

// A text of the given bytes, each byte the character of that code (ISO 8859-1).
Text TextFromBytes(std::string_view bytes);

// Each character as one byte: the low 8 bits of its code.
std::string TextToBytes(const Text& text);

// Decimal, with a leading "-" when negative.
Text IntToText(int value);

// Leading white space skipped, an optional sign, then digits up to the first non-digit;
// "%" introduces binary and "$" hexadecimal digits. No digits give 0. The value wraps
// to 32 bits like the machine arithmetic it comes from, without overflowing.
int TextToInt(const Text& text);
