/*
 * Turns each request under /api/ into one answer. Handle checks the path and method, then sends
 * the request to GetTable, GetRaces, GetRun or PostRun, and turns a StoreError into a 503 and any
 * other exception into a 500. PostRun limits runs per client, reads the body once, answers a
 * replay the store already has, and otherwise hands it to the workers. The worker's callback then
 * calls EnterRun, which judges the re-run, checks the race is still open and enters it. So a reply
 * comes either at once or later from a worker's thread through the Reply callback.
 */
#include "server/world_api.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>

#include "platform/race.h"
#include "server/api_json.h"
#include "server/entry_name.h"
#include "server/replay_id.h"

namespace {

// The methods each API path takes ("" for a path that is not the API's).
std::string AllowedMethods(const std::string& path) {
  // Only the exact path /api/runs takes POST; any path starting with /api/runs/ takes GET and
  // HEAD, and GetRun checks its ID.
  if (path == "/api/runs") return "POST";
  if (path == "/api/table" || path == "/api/races" || path.starts_with("/api/runs/")) return "GET, HEAD";
  return "";
}

// A whole number in [low, high] from a query parameter, or the fallback when absent.
std::optional<int64_t> QueryNumber(const ApiRequest& request, const char* key, int64_t fallback, int64_t low,
                                   int64_t high) {
  const auto found = request.query.find(key);
  if (found == request.query.end()) return fallback;
  const std::string& text = found->second;
  // Eighteen digits at most keep the value below 10^18, under int64's maximum of about 9.2×10^18,
  // so stoll cannot overflow. Signs, spaces and empty values such as "-1", " 5" or "" are refused
  // rather than parsed.
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const int64_t value = std::stoll(text);
  // With the range [1, 100], limit=0 or limit=101 gives nullopt, and the caller answers 400.
  if (value < low || value > high) return std::nullopt;
  return value;
}

// The store's own message goes only to the server's log; the client gets a general 503 with
// Retry-After: 5.
ApiAnswer Unreachable(const StoreError& failure) {
  std::cerr << "murkhollow-server: " << failure.what() << "\n";
  ApiAnswer answer = JsonAnswer(503, ErrorJson("the table's database cannot be reached; try again later"));
  answer.headers.emplace_back("Retry-After", "5");
  return answer;
}

}  // namespace

ApiAnswer JsonAnswer(int status, std::string json) {
  ApiAnswer answer;
  answer.status = status;
  answer.body = std::move(json);
  return answer;
}

WorldApi::WorldApi(RunStore& store, RunWorkers& workers, RateLimit& limit)
    : store_(store), workers_(workers), limit_(limit) {}

void WorldApi::Handle(const ApiRequest& request, const Reply& reply) {
  const std::string allowed = AllowedMethods(request.path);
  if (allowed.empty()) {
    reply(JsonAnswer(404, ErrorJson("no such API path: the API has /api/runs, /api/table, /api/races and /api/runs/ID")));
    return;
  }
  const bool takes = allowed == "POST" ? request.method == "POST" : request.method == "GET" || request.method == "HEAD";
  if (!takes) {
    ApiAnswer answer = JsonAnswer(405, ErrorJson(request.path + " takes " + allowed));
    answer.headers.emplace_back("Allow", allowed);
    reply(answer);
    return;
  }
  try {
    if (request.path == "/api/runs") {
      PostRun(request, reply);
    } else if (request.path == "/api/table") {
      reply(GetTable(request));
    } else if (request.path == "/api/races") {
      reply(GetRaces(request));
    } else {
      reply(GetRun(request));
    }
  } catch (const StoreError& unreachable) {
    reply(Unreachable(unreachable));
  } catch (const std::exception& failure) {
    std::cerr << "murkhollow-server: " << failure.what() << "\n";
    reply(JsonAnswer(500, ErrorJson(std::string("the server failed: ") + failure.what())));
  }
}

void WorldApi::PostRun(const ApiRequest& request, const Reply& reply) {
  // The limit is taken before the body is looked at, so empty and refused bodies also count
  // against the address.
  if (!limit_.Take(request.client)) {
    ApiAnswer answer = JsonAnswer(429, ErrorJson("too many runs from one address: wait a minute"));
    answer.headers.emplace_back("Retry-After", "60");
    reply(answer);
    return;
  }
  if (request.body.empty()) {
    reply(JsonAnswer(400, ErrorJson("the body is empty: send a replay file's bytes")));
    return;
  }
  // Read once: a body that is no replay, or whose game runs too long to be worth
  // re-running, never takes a worker's time.
  SentRunReading reading = ReadSentRun(request.body);
  if (!reading.run) {
    reply(JsonAnswer(422, ErrorJson(reading.refusal, "refused")));
    return;
  }
  // The run is shared so that the worker's callback, which may run after PostRun returns, still
  // holds its bytes and id.
  auto run = std::make_shared<SentRun>(std::move(*reading.run));
  // A game without a name of its own may be sent with one, under the same rules.
  if (const auto sent = request.query.find("name"); sent != request.query.end()) run->sent_name = sent->second;
  // The same replay, or a copy of its game under another name, is the entry made before.
  if (const std::optional<TableRow> known = store_.Find(run->id, run->game)) {
    // A known run is answered 200 with its stored row and never reaches a worker.
    reply(JsonAnswer(200, RowJson(*known)));
    return;
  }
  // A game without a name of its own may be sent with one (?name=), under the same rules.
  const auto sent = request.query.find("name");
  std::optional<std::string> sent_name;
  if (sent != request.query.end()) sent_name = sent->second;
  // The callback runs on a worker's thread, so reply is captured by value and the run by shared
  // pointer, and the StoreError catch inside it stands in for Handle's.
  const bool queued = workers_.Submit(run->bytes, run->id, [this, run, reply, sent_name](RunCheck check) {
    try {
      check.name = RunName(check.name, sent_name);
      reply(EnterRun(*run, check));
    } catch (const StoreError& unreachable) {
      reply(Unreachable(unreachable));
    }
  });
  // When Submit refuses, the callback was never queued, so this is the request's only reply.
  if (!queued) {
    ApiAnswer answer =
        JsonAnswer(503, ErrorJson("too many runs are waiting to be checked: try again in a few seconds"));
    answer.headers.emplace_back("Retry-After", "5");
    reply(answer);
  }
}

ApiAnswer WorldApi::EnterRun(const SentRun& run, const RunCheck& check) {
  // The run is entered under the name confirmed in its replay or, when it has none, the
  // one sent with it, checked by JudgeRun against the names the game's name entry makes.
  RunCheck named = check;
  named.name = std::string(RunName(check.name, run.sent_name));
  // A refusal is answered 422 with its message and the word for its verdict.
  if (const std::optional<RunRefusal> refusal = JudgeRun(named)) {
    return JsonAnswer(422, ErrorJson(refusal->message, VerdictWord(refusal->verdict)));
  }
  const int64_t now = NowMs();
  if (const std::string closed = RaceClosed(named.race, now); !closed.empty()) {
    return JsonAnswer(422, ErrorJson(closed, "refused"));
  }
  // Enter says whether it added the row. When the store already held the run, the existing row is
  // answered with 200 instead of 201.
  const auto [row, added] = store_.Enter(
      {run.id, run.game, named.name, named.time_ms, named.frames, now, run.bytes, named.race, named.rules_version});
  if (added) std::cerr << "murkhollow-server: entered run " << run.id << " at rank " << row.rank << "\n";
  return JsonAnswer(added ? 201 : 200, RowJson(row));
}

ApiAnswer WorldApi::GetTable(const ApiRequest& request) {
  // The defaults are limit 10 and offset 0 when the parameters are absent.
  const std::optional<int64_t> limit = QueryNumber(request, "limit", 10, 1, 100);
  const std::optional<int64_t> offset = QueryNumber(request, "offset", 0, 0, 1000000000);
  if (!limit || !offset) {
    return JsonAnswer(400, ErrorJson("limit is a whole number from 1 to 100, offset a whole number from 0"));
  }
  const auto race = request.query.find("race");
  // An absent race gives "", which asks for the whole table; a race that is given must be a valid
  // code.
  const std::string code = race == request.query.end() ? "" : race->second;
  if (!code.empty() && !ValidRaceCode(code)) {
    return JsonAnswer(400, ErrorJson("race is a race's code: daily-YYYY-MM-DD, or 1 to 32 of a-z, 0-9 and '-'"));
  }
  ApiAnswer answer = JsonAnswer(200, TableJson(store_.Table(*limit, *offset, code), code));
  // no-store is sent because the table changes as runs are entered.
  answer.headers.emplace_back("Cache-Control", "no-store");
  return answer;
}

ApiAnswer WorldApi::GetRaces(const ApiRequest& request) {
  const std::optional<int64_t> limit = QueryNumber(request, "limit", 50, 1, 100);
  if (!limit) return JsonAnswer(400, ErrorJson("limit is a whole number from 1 to 100"));
  ApiAnswer answer = JsonAnswer(200, RacesJson(store_.Races(*limit)));
  answer.headers.emplace_back("Cache-Control", "no-store");
  return answer;
}

int64_t WorldApi::NowMs() const {
  // Zero means no test clock is set, so a test cannot pin the clock at 0 itself.
  if (test_now_ms_ != 0) return test_now_ms_;
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string RaceClosed(const std::string& race, int64_t now_ms) {
  const std::optional<RaceDay> day = DailyRaceDay(race);
  // A race that is not a day's race never closes.
  if (!day) return "";
  using namespace std::chrono;
  const sys_days start{year{day->year} / month{static_cast<unsigned>(day->month)} /
                       std::chrono::day{static_cast<unsigned>(day->day)}};
  // Closing is the race day's UTC midnight plus one day, plus 900000 ms of grace. A run at 00:14
  // UTC the next day is still taken. One at exactly 00:15 is refused, since now_ms < closes_ms
  // then fails.
  const int64_t closes_ms = duration_cast<milliseconds>((start + days{1}).time_since_epoch()).count() + DAILY_RACE_GRACE_MS;
  if (now_ms < closes_ms) return "";
  return "the race " + race + " is over: it took runs until " + IsoTime(closes_ms) +
         " (its UTC day and 15 minutes more); its table stays readable";
}

ApiAnswer WorldApi::GetRun(const ApiRequest& request) {
  const std::string id = request.path.substr(std::string("/api/runs/").size());
  // The id is checked before the store is asked, so a malformed id never reaches a query.
  if (!IsReplayId(id)) return JsonAnswer(400, ErrorJson("a run's id is 64 lower-case hex digits"));
  std::optional<std::string> replay = store_.Replay(id);
  if (!replay) return JsonAnswer(404, ErrorJson("no run with that id"));
  ApiAnswer answer;
  answer.content_type = "application/octet-stream";
  answer.body = std::move(*replay);
  // A replay never changes under its id.
  answer.headers.emplace_back("Cache-Control", "public, max-age=31536000, immutable");
  return answer;
}
