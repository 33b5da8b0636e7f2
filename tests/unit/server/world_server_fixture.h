// Test support: a world table server on a free loopback port, with a real SQLite file in
// a scratch folder and a stand-in for the game's verifier, so that the API, the storage
// and the limits can be tested without replays. The stand-in reads a "replay" of the
// form "verdict time_ms presses name" (the name is the rest of the line).
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <sstream>
#include <thread>

#include "server/world_server.h"
#include "support/scratch_dir.h"

class ScriptedChecker : public RunChecker {
 public:
  std::string Precheck(std::span<const uint8_t>) override { return ""; }
  RunCheck Check(std::span<const uint8_t> replay) override {
    std::istringstream in(std::string(replay.begin(), replay.end()));
    RunCheck check;
    in >> check.verdict >> check.time_ms >> check.max_presses_per_second;
    in.get();
    std::getline(in, check.name);
    if (check.verdict != "verified") check.reason = "scripted " + check.verdict;
    check.frames = check.time_ms / 16;
    return check;
  }
};

// A scripted replay's bytes.
inline std::string Scripted(const std::string& verdict, int time_ms, const std::string& name, int presses = 5) {
  return verdict + " " + std::to_string(time_ms) + " " + std::to_string(presses) + " " + name;
}

struct ServerLimits {
  int runs_per_minute = 1000;
  int queue = 16;
};

class WorldServerTest : public ::testing::Test {
 protected:
  void Start(RunChecker& checker, ServerLimits limits = {}) {
    store = std::make_unique<RunStore>([this] { return OpenSqlite(scratch.Path("world.sqlite")); }, 4);
    queue = std::make_unique<CheckQueue>(checker, limits.queue, 5000);
    limit = std::make_unique<RateLimit>(limits.runs_per_minute);
    server = std::make_unique<WorldServer>(*store, *queue, *limit, settings);
    port = server->Bind("127.0.0.1", 0);
    ASSERT_GT(port, 0);
    serving = std::thread([this] { server->Serve(); });
  }
  void Start() { Start(scripted); }
  void Stop() {
    if (!server) return;
    server->Stop();
    serving.join();
    server.reset();
    queue.reset();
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
  ScriptedChecker scripted;
  ServerSettings settings;  // what the next Start serves with
  std::unique_ptr<RunStore> store;
  std::unique_ptr<CheckQueue> queue;
  std::unique_ptr<RateLimit> limit;
  std::unique_ptr<WorldServer> server;
  std::thread serving;
  int port = 0;
};
