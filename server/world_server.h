// The world table's HTTP server: the JSON API on /api/ and the browser build's files.
#pragma once

#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "server/check_queue.h"
#include "server/rate_limit.h"
#include "server/run_store.h"

struct ServerSettings {
  std::string web_dir;             // the browser build's files; "" serves none
  int threads = 64;                // connections served at once
  int client_timeout_s = 5;        // a client silent this long is dropped
  bool behind_proxy = false;       // the client's address is the last of X-Forwarded-For
  int64_t test_now_ms = 0;         // for tests only: the server's clock stands at this
                                   // (ms since 1970 UTC); 0 = the system's clock
};

// A day's race takes runs until its UTC day ends and this long after, for a game
// finished just before midnight.
constexpr int64_t DAILY_RACE_GRACE_MS = 15 * 60 * 1000;

// The largest replay taken: a two-minute game's replay is a few kilobytes.
constexpr size_t MAX_REPLAY_BYTES = 256 * 1024;
// A hand clicks at most this many times in one second; a run with more is assisted.
constexpr int MAX_PRESSES_PER_SECOND = 25;

class WorldServer {
 public:
  WorldServer(RunStore& store, CheckQueue& queue, RateLimit& limit, const ServerSettings& settings);
  // Binds the address; port 0 picks a free one. The port bound, or -1.
  int Bind(const std::string& host, int port);
  // Serves until Stop; false when serving failed.
  bool Serve();
  // Ends Serve from any thread; connections being answered are finished first.
  void Stop();

 private:
  void PostRun(const httplib::Request& request, httplib::Response& response,
               const httplib::ContentReader& read_body);
  void GetTable(const httplib::Request& request, httplib::Response& response);
  void GetRaces(const httplib::Request& request, httplib::Response& response);
  // Why a verified run of this race is not taken now ("" when it is): a day's race closes.
  std::string RaceClosed(const std::string& race, int64_t now_ms) const;
  int64_t NowMs() const;
  void GetRun(const httplib::Request& request, httplib::Response& response);
  std::string ClientAddress(const httplib::Request& request) const;

  RunStore& store_;
  CheckQueue& queue_;
  RateLimit& limit_;
  ServerSettings settings_;
  httplib::Server http_;
  int listening_socket_ = -1;
  int port_ = -1;  // the port bound
  std::atomic<bool> stopping_ = false;  // Stop has been called
  std::atomic<bool> serving_ = false;   // Serve has been called
  std::atomic<bool> served_ = false;    // and has returned
};
