// The API's answers as JSON text.
#pragma once

#include <string>
#include <vector>

#include "server/run_store.h"

// {"error": message} and, for a run the verifier did not pass, its "verdict".
std::string ErrorJson(const std::string& message, const std::string& verdict = "");
// {"id", "rank", "time_ms", "name", "sent_at"}: one entry.
std::string RowJson(const TableRow& row);
// {"rows": [entry...]}
std::string TableJson(const std::vector<TableRow>& rows);
// ms since 1970 as "2026-12-17T12:30:05.123Z".
std::string IsoTime(int64_t ms);
