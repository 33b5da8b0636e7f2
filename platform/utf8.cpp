/*
 * Converts between UTF-8 bytes, code points and the game's 16-bit text. DecodeUtf8 does all the
 * checking, and TextFromUtf8 only narrows its result, so typed text, replay names and tool texts
 * share one rule for malformed input. Utf8FromText writes one, two or three bytes for each code.
 */
#include "platform/utf8.h"

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// Only bytes of the form 10xxxxxx may follow a lead byte.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra;
    char32_t code;
    char32_t smallest;  // below this the sequence is overlong
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1, code = lead & 0x1Fu, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, code = lead & 0x0Fu, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, code = lead & 0x07u, smallest = 0x10000;
    } else {
      out.push_back(REPLACEMENT);
      ++i;
      continue;
    }
    // For example, "é" is C3 A9. The lead gives extra 1 and code 0x03, and the continuation adds
    // its low six bits 0x29. That makes 0x03 << 6 | 0x29 = 0xE9, which is at least 0x80 and so is
    // kept.
    size_t next = i + 1;
    // The loop stops at the first byte that is not a continuation, and that byte is read again as
    // a lead on the next turn. Any extra left above zero marks the sequence as truncated.
    while (extra > 0 && next < text.size() && IsContinuation(static_cast<unsigned char>(text[next]))) {
      code = code << 6 | (static_cast<unsigned char>(text[next]) & 0x3Fu);
      ++next;
      --extra;
    }
    // C0 80 decodes to 0, which is below smallest 0x80, so it is overlong and gives U+FFFD.
    const bool valid = extra == 0 && code >= smallest && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
    out.push_back(valid ? code : REPLACEMENT);
    i = next;
  }
  return out;
}

Text TextFromUtf8(std::string_view utf8) {
  Text text;
  for (char32_t code : DecodeUtf8(utf8)) text.push_back(static_cast<char16_t>(code > 0xFFFF ? REPLACEMENT : code));
  return text;
}

std::string Utf8FromText(const Text& text) {
  std::string out;
  for (char16_t ch : text) {
    if (ch < 0x80) {
      out.push_back(static_cast<char>(ch));
    } else if (ch < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
      out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
      out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    }
  }
  return out;
}
