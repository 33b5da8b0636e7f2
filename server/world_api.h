// What the table's API answers: GET /api/table, GET /api/races, GET /api/runs/ID and POST /api/runs,
// apart from how requests come and go (world_server.h carries them over HTTP).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "server/rate_limit.h"
#include "server/run_store.h"
#include "server/run_workers.h"

// The largest replay taken: a two-minute game's replay is a few kilobytes.
constexpr size_t MAX_REPLAY_BYTES = 256 * 1024;
// A day's race takes runs until its UTC day ends and this long after, for a game
// finished just before midnight.
constexpr int64_t DAILY_RACE_GRACE_MS = 15 * 60 * 1000;

struct ApiRequest {
  std::string method;                        // "GET", "HEAD", "POST", ...
  std::string path;                          // percent-decoded, without the query
  std::map<std::string, std::string> query;  // the query's parameters, decoded
  std::string body;
  std::string client;                        // the client's address, for the run limit
};

struct ApiAnswer {
  int status = 200;
  std::string content_type = "application/json";
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // beyond Content-Type
};

class WorldApi {
 public:
  WorldApi(RunStore& store, RunWorkers& workers, RateLimit& limit);

  using Reply = std::function<void(ApiAnswer)>;
  // Answers a request to a path under /api/, once: at once, or from a worker's thread
  // when a sent run has been re-run.
  void Handle(const ApiRequest& request, const Reply& reply);

  ApiAnswer GetTable(const ApiRequest& request);
  ApiAnswer GetRaces(const ApiRequest& request);
  ApiAnswer GetRun(const ApiRequest& request);
  void PostRun(const ApiRequest& request, const Reply& reply);

  // For tests only: the API's clock stands at this (ms since 1970 UTC); 0 = the system's.
  // It decides when a day's race closes and the entries' times.
  void SetTestClock(int64_t now_ms) { test_now_ms_ = now_ms; }

 private:
  int64_t NowMs() const;
  // Enters a re-run run that passes the table's rules, or says why not.
  ApiAnswer EnterRun(const SentRun& run, const RunCheck& check);

  RunStore& store_;
  RunWorkers& workers_;
  RateLimit& limit_;
  int64_t test_now_ms_ = 0;
};

// Why a verified run of this race is not taken at now_ms ("" when it is): a day's race
// closes when its UTC day ends plus DAILY_RACE_GRACE_MS.
std::string RaceClosed(const std::string& race, int64_t now_ms);

// An answer with a JSON body.
ApiAnswer JsonAnswer(int status, std::string json);
