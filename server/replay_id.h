// A replay's id in the table: the SHA-256 of its bytes, 64 lower-case hex digits. The
// same replay sent twice has the same id; another replay cannot be made to match it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

std::string ReplayId(std::string_view replay);
// The game a replay holds apart from the name it was sent under: the SHA-256, hex, of the
// pictures' fingerprint, the starting state, the frames and the finishing time. A copy of
// a run sent again under another name is the same game. None for bytes that are no replay.
std::optional<std::string> GameId(std::string_view replay);
struct ReplayFile;
std::string GameId(const ReplayFile& game);  // of a replay already read
// True for 64 lower-case hex digits: the only ids worth a look in the database.
bool IsReplayId(std::string_view id);
