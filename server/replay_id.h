// A replay's id in the table: the SHA-256 of its bytes, 64 lower-case hex digits. The
// same replay sent twice has the same id; another replay cannot be made to match it.
#pragma once

#include <string>
#include <string_view>

std::string ReplayId(std::string_view replay);
// True for 64 lower-case hex digits: the only ids worth a look in the database.
bool IsReplayId(std::string_view id);
