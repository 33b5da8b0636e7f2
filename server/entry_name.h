// The names the table takes: those the game's name entry could have produced.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/text.h"

// The game's name entry keeps up to 20 characters, each of code 32 to 255 (the font's
// 256 cells, less the control codes below 32 that it never appends).
constexpr size_t MAX_ENTRY_NAME_LENGTH = 20;

// The name from a replay (UTF-8) as the game's text, or the reason it is refused: empty,
// a character the name entry never appends (malformed UTF-8 among them), or too long.
struct EntryName {
  std::optional<Text> name;
  std::string refusal;
};
EntryName CheckEntryName(std::string_view utf8);

// The name a run is entered under (UTF-8), before CheckEntryName: the one confirmed in its
// replay, or, when the replay has none (the game asks for a name only when the time ranks
// in the player's own ten best), the one sent with the run. The replay's own name always
// wins, so that nobody renames a run that was entered in the game.
std::string_view RunName(std::string_view replay_name, std::optional<std::string_view> sent_name);
