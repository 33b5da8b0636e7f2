/*
 * Checks a name against what the game's name entry could produce, and picks the name a run is
 * entered under.
 */
#include "server/entry_name.h"

#include <cstdio>

#include "platform/utf8.h"

EntryName CheckEntryName(std::string_view utf8) {
  const std::u32string codes = DecodeUtf8(utf8);
  if (codes.empty()) {
    return {std::nullopt,
            "the run has no name: the game asks for one when the time ranks; send one with the run (?name=)"};
  }
  // The characters are checked before the length, so a long name that holds a bad character
  // reports the character.
  for (char32_t code : codes) {
    if (code < 32 || code > 255) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(code));
      return {std::nullopt, std::string("the name holds a character the game's name entry does not take: ") + hex};
    }
  }
  // This counts decoded characters, not UTF-8 bytes: "é" is two bytes but one character.
  if (codes.size() > MAX_ENTRY_NAME_LENGTH) {
    return {std::nullopt, "the name is longer than " + std::to_string(MAX_ENTRY_NAME_LENGTH) + " characters"};
  }
  return {TextFromUtf8(utf8), ""};
}

std::string_view RunName(std::string_view replay_name, std::optional<std::string_view> sent_name) {
  return replay_name.empty() && sent_name ? *sent_name : replay_name;
}
