#include "platform/text.h"

#include <cstdint>

Text TextFromBytes(std::string_view bytes) {
  Text text;
  text.reserve(bytes.size());
  for (char byte : bytes) text.push_back(static_cast<char16_t>(static_cast<unsigned char>(byte)));
  return text;
}

std::string TextToBytes(const Text& text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char16_t ch : text) bytes.push_back(static_cast<char>(ch & 0xFF));
  return bytes;
}

Text IntToText(int value) { return TextFromBytes(std::to_string(value)); }

namespace {

// The digit's value in the given base, or -1 when it is not one of its digits.
int DigitValue(char16_t ch, int base) {
  int value = -1;
  if (ch >= u'0' && ch <= u'9') value = ch - u'0';
  else if (ch >= u'a' && ch <= u'f') value = ch - u'a' + 10;
  else if (ch >= u'A' && ch <= u'F') value = ch - u'A' + 10;
  return value < base ? value : -1;
}

bool IsBlank(char16_t ch) { return ch == u' ' || (ch >= u'\t' && ch <= u'\r'); }

}  // namespace

int TextToInt(const Text& text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && text[i] == u'%') {
    base = 2;
    ++i;
  } else if (i < text.size() && text[i] == u'$') {
    base = 16;
    ++i;
  }
  // Unsigned arithmetic wraps without undefined behaviour; the result is the low 32 bits.
  uint32_t value = 0;
  for (; i < text.size(); ++i) {
    int digit = DigitValue(text[i], base);
    if (digit < 0) break;
    value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
  }
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}
