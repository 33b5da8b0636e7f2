// The API's answers as JSON text.
#pragma once

#include <string>
#include <vector>

#include "server/run_store.h"

// {"error": message} and, for a run the verifier did not pass, its "verdict".
std::string ErrorJson(const std::string& message, const std::string& verdict = "");
// {"id", "rank", "time_ms", "name", "sent_at", "rules_version"}: one entry.
std::string RowJson(const TableRow& row);
// {"race": code, "rows": [entry...]}; free play (race "") has no "race".
std::string TableJson(const std::vector<TableRow>& rows, const std::string& race = "");
// {"races": [{"race", "entries", "best_time_ms"}...]}
std::string RacesJson(const std::vector<RaceSummary>& races);
// ms since 1970 as "2026-12-17T12:30:05.123Z".
std::string IsoTime(int64_t ms);
