// Test support: a world table server on a free loopback port, with a real SQLite file in
// a scratch folder and a stand-in for the worker processes, so that the API, the storage
// and the limits can be tested without re-running games. A scripted run is a small
// replay whose random state is the verdict to give and whose one press count is the
// presses a second to report.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <functional>
#include <memory>
#include <thread>

#include "records/replay_file.h"
#include "server/world_server.h"
#include "support/scratch_dir.h"

// A scripted replay's bytes.
inline std::string Scripted(const std::string& verdict, int time_ms, const std::string& name, int presses = 5) {
  ReplayFile game;
  game.fingerprint = 0x1234;
  game.finish_ms = time_ms;
  game.name = name;
  game.take.rng_state = verdict == "verified" ? 0 : verdict == "mismatch" ? 1 : 2;
  game.take.frames.resize(1);
  game.take.frames[0].clock = 5000;
  game.take.frames[0].presses = presses;
  const std::vector<uint8_t> bytes = EncodeReplay(game);
  return {bytes.begin(), bytes.end()};
}

// The check a scripted replay asks for.
inline RunCheck ScriptedCheck(const std::string& replay) {
  const ReplayDecoding read = DecodeReplay({reinterpret_cast<const uint8_t*>(replay.data()), replay.size()});
  if (!read.ok) return FailedCheck(read.error);
  RunCheck check;
  check.verdict = static_cast<ReplayVerdict::Kind>(read.replay.take.rng_state);
  check.time_ms = read.replay.finish_ms;
  check.max_presses_per_second = read.replay.take.frames[0].presses;
  check.name = read.replay.name;
  if (check.verdict != ReplayVerdict::Kind::VERIFIED) check.reason = std::string("scripted ") + VerdictWord(check.verdict);
  check.frames = check.time_ms / 16;
  return check;
}

// A worker in the test's own process that answers with `check`.
class StandInWorker : public RunWorker {
 public:
  explicit StandInWorker(std::function<RunCheck(const std::string&)> check) : check_(std::move(check)) {}
  RunCheck Check(const std::string& replay) override { return check_(replay); }
  bool alive() const override { return true; }

 private:
  std::function<RunCheck(const std::string&)> check_;
};

struct ServerLimits {
  int runs_per_minute = 1000;
  int queue = 16;
};

class WorldServerTest : public ::testing::Test {
 protected:
  void Start(std::function<RunCheck(const std::string&)> check, ServerLimits limits = {}) {
    store = std::make_unique<RunStore>([this] { return OpenSqlite(scratch.Path("world.sqlite")); }, 4);
    workers = std::make_unique<RunWorkers>([check] { return std::make_unique<StandInWorker>(check); }, 1,
                                           limits.queue);
    limit = std::make_unique<RateLimit>(limits.runs_per_minute);
    api = std::make_unique<WorldApi>(*store, *workers, *limit);
    api->SetTestClock(test_now_ms);
    server = std::make_unique<WorldServer>(settings);
    std::string error;
    port = server->Bind("127.0.0.1", 0, error);
    ASSERT_GT(port, 0) << error;
    serving = std::thread([this] { server->Serve(*api); });
  }
  void Start(ServerLimits limits = {}) { Start(ScriptedCheck, limits); }
  void Stop() {
    if (!server) return;
    server->Stop();
    serving.join();
    workers->Stop();
    server.reset();
    api.reset();
    workers.reset();
    limit.reset();
    store.reset();
  }
  void TearDown() override { Stop(); }

  httplib::Client Client() {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(60, 0);
    return client;
  }
  httplib::Result Send(const std::string& replay) {
    return Client().Post("/api/runs", replay, "application/octet-stream");
  }

  ScratchDir scratch;
  ServerSettings settings;  // the connection limits, set before Start
  int64_t test_now_ms = 0;  // the API's clock, set before Start; 0 = the system's
  std::unique_ptr<RunStore> store;
  std::unique_ptr<RunWorkers> workers;
  std::unique_ptr<RateLimit> limit;
  std::unique_ptr<WorldApi> api;
  std::unique_ptr<WorldServer> server;
  std::thread serving;
  int port = 0;
};
