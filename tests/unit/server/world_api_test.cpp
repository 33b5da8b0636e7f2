// The world table's API over real HTTP and a real SQLite file, with a stand-in verifier.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>

#include "server/replay_id.h"
#include "unit/server/world_server_fixture.h"

namespace {

bool Has(const std::string& body, const std::string& part) { return body.find(part) != std::string::npos; }

TEST_F(WorldServerTest, EntersVerifiedRunsRanksThemAndKeepsTheirReplays) {
  Start();
  auto first = Send(Scripted("verified", 90000, "Ann"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->status, 201) << first->body;
  EXPECT_TRUE(Has(first->body, "\"rank\":1,")) << first->body;
  EXPECT_TRUE(Has(first->body, "\"time_ms\":90000")) << first->body;

  auto faster = Send(Scripted("verified", 80000, "Bo"));
  // Bo's 80000 takes rank 1 from Ann's 90000, and Cy's 95000 comes third.
  EXPECT_EQ(faster->status, 201);
  EXPECT_TRUE(Has(faster->body, "\"rank\":1,")) << faster->body;
  auto slower = Send(Scripted("verified", 95000, "Cy"));
  EXPECT_TRUE(Has(slower->body, "\"rank\":3,")) << slower->body;

  // The same replay again is the same entry, answered 200, not a second row.
  auto again = Send(Scripted("verified", 90000, "Ann"));
  // Ann's identical bytes are answered 200 with the entry's current rank, now 2 because Bo is
  // ahead.
  EXPECT_EQ(again->status, 200);
  EXPECT_TRUE(Has(again->body, "\"rank\":2,")) << again->body;

  auto table = Client().Get("/api/table");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->status, 200);
  const std::string& rows = table->body;
  EXPECT_LT(rows.find("\"Bo\""), rows.find("\"Ann\""));
  EXPECT_LT(rows.find("\"Ann\""), rows.find("\"Cy\""));
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '{'), 4) << rows;  // the object and three rows

  auto page = Client().Get("/api/table?limit=1&offset=1");
  // With limit 1 and offset 1, only Ann comes back, and her rank is 2: ranks count over the whole
  // table, not within the page.
  EXPECT_TRUE(Has(page->body, "\"rank\":2,\"name\":\"Ann\"")) << page->body;
  EXPECT_FALSE(Has(page->body, "Bo")) << page->body;

  // Scripted with the same arguments gives the same bytes, so this id finds Bo's stored replay,
  // which must come back byte for byte.
  const std::string id = ReplayId(Scripted("verified", 80000, "Bo"));
  auto replay = Client().Get("/api/runs/" + id);
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->status, 200);
  EXPECT_EQ(replay->body, Scripted("verified", 80000, "Bo"));
}

TEST_F(WorldServerTest, TheTableSurvivesARestart) {
  Start();
  ASSERT_EQ(Send(Scripted("verified", 70000, "Kept"))->status, 201);
  // The SQLite file in the scratch directory outlives Stop, so the second Start reads the same
  // table, and the resent run is known again (200).
  Stop();
  Start();
  EXPECT_TRUE(Has(Client().Get("/api/table")->body, "\"Kept\""));
  EXPECT_EQ(Send(Scripted("verified", 70000, "Kept"))->status, 200);
}

TEST_F(WorldServerTest, ADatabaseFromANewerServerIsRefused) {
  Start();
  Stop();
  // The version is raised while no server holds the file; opening a store on it must then throw
  // StoreError naming that version.
  OpenSqlite(scratch.Path("world.sqlite"))->Run("UPDATE schema_version SET version = 99");
  try {
    RunStore newer([this] { return OpenSqlite(scratch.Path("world.sqlite")); }, 1);
    FAIL() << "expected the newer schema to be refused";
  } catch (const StoreError& refused) {
    EXPECT_TRUE(Has(refused.what(), "schema version 99")) << refused.what();
  }
}

struct BadRequest {
  const char* what;
  std::string method;
  std::string path;
  std::string body;
  int status;
  std::string message;  // part of the answer's body
};

// Lets gtest name a failing parameter by its what instead of printing the struct's bytes.
void PrintTo(const BadRequest& c, std::ostream* out) { *out << c.what; }

class WorldServerBadRequestTest : public WorldServerTest, public ::testing::WithParamInterface<BadRequest> {};

TEST_P(WorldServerBadRequestTest, IsAnsweredAndTheServerGoesOn) {
  const BadRequest& c = GetParam();
  Start();
  httplib::Request request;
  request.method = c.method;
  request.path = c.path;
  request.body = c.body;
  // The Content-Type header is set only for POST bodies.
  if (c.method == "POST") request.set_header("Content-Type", "application/octet-stream");
  auto answer = Client().send(request);
  ASSERT_TRUE(answer) << c.what;
  EXPECT_EQ(answer->status, c.status) << c.what << ": " << answer->body;
  EXPECT_TRUE(Has(answer->body, c.message)) << c.what << ": expected \"" << c.message << "\" in " << answer->body;
  EXPECT_EQ(answer->get_header_value("Content-Type"), "application/json") << c.what;
  // Nothing was entered, and the server still answers.
  auto table = Client().Get("/api/table");
  ASSERT_TRUE(table);
  // Every refused request leaves the table empty, and the server still answers afterwards.
  EXPECT_EQ(table->body, "{\"rows\":[]}");
}

// Cases of note: 262,145 bytes is one over 256 KiB; 21 characters is one over the name limit;
// "\xFF" is no UTF-8 and is reported as U+FFFD; 1e2 is refused as a limit though it names 100; and
// an id that is not 64 lower-case hex gets 400, while a well-formed unknown one gets 404.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldServerBadRequestTest,
    ::testing::Values(
        BadRequest{"runs read with GET", "GET", "/api/runs", "", 405, "takes POST"},
        BadRequest{"table written with POST", "POST", "/api/table", "x", 405, "takes GET"},
        BadRequest{"run deleted", "DELETE", "/api/runs/00", "", 405, "takes GET"},
        BadRequest{"unknown API path", "GET", "/api/nothing", "", 404, "no such API path"},
        BadRequest{"empty body", "POST", "/api/runs", "", 400, "body is empty"},
        BadRequest{"body too large", "POST", "/api/runs", std::string(256 * 1024 + 1, 'x'), 413, "256 KiB"},
        BadRequest{"mismatch", "POST", "/api/runs", Scripted("mismatch", 1000, "A"), 422, "scripted mismatch"},
        BadRequest{"refused", "POST", "/api/runs", Scripted("refused", -1, "A"), 422, "\"verdict\":\"refused\""},
        BadRequest{"not finished", "POST", "/api/runs", Scripted("verified", -1, "A"), 422, "not finished"},
        BadRequest{"assisted", "POST", "/api/runs", Scripted("verified", 60000, "A", 26), 422, "assisted: 26"},
        BadRequest{"no name", "POST", "/api/runs", Scripted("verified", 60000, ""), 422, "no name"},
        BadRequest{"name of 21", "POST", "/api/runs", Scripted("verified", 60000, std::string(21, 'n')), 422,
                   "longer than 20"},
        BadRequest{"control code in the name", "POST", "/api/runs", Scripted("verified", 60000, "a\tb"), 422,
                   "U+0009"},
        BadRequest{"letter beyond the font", "POST", "/api/runs", Scripted("verified", 60000, "\xC4\x8D"), 422,
                   "U+010D"},
        BadRequest{"name not UTF-8", "POST", "/api/runs", Scripted("verified", 60000, "\xFF"), 422, "U+FFFD"},
        BadRequest{"limit 0", "GET", "/api/table?limit=0", "", 400, "limit"},
        BadRequest{"limit 101", "GET", "/api/table?limit=101", "", 400, "limit"},
        BadRequest{"negative offset", "GET", "/api/table?offset=-1", "", 400, "offset"},
        BadRequest{"limit not a number", "GET", "/api/table?limit=1e2", "", 400, "limit"},
        BadRequest{"id not hex", "GET", "/api/runs/..%2F..%2Fetc", "", 400, "64 lower-case hex"},
        BadRequest{"unknown id", "GET", "/api/runs/" + std::string(64, 'a'), "", 404, "no run"}));

// Names that mean something to JSON, HTML or SQL are plain names: entered as they are and
// given back as the same characters.
TEST_F(WorldServerTest, NamesThatLookLikeCodeAreKeptAsText) {
  Start();
  const struct {
    std::string name;
    std::string in_json;
  } cases[] = {
      {"\"},{\"rank\":0", "\"\\\"},{\\\"rank\\\":0\""},
      {"';DROP TABLE runs;--", "\"';DROP TABLE runs;--\""},
      {"<img onerror=x>", "\"<img onerror=x>\""},
      {"J\xC3\xBCrgen \xC3\xBF", "\"J\\u00FCrgen \\u00FF\""},
      {std::string(20, 'z'), "\"" + std::string(20, 'z') + "\""},
  };
  // ++time_ms gives the runs times 60001 to 60005, one per name.
  int time_ms = 60000;
  for (const auto& c : cases) {
    auto answer = Send(Scripted("verified", ++time_ms, c.name));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 201) << c.name << ": " << answer->body;
    EXPECT_TRUE(Has(answer->body, c.in_json)) << c.name << ": " << answer->body;
  }
  auto table = Client().Get("/api/table");
  for (const auto& c : cases) EXPECT_TRUE(Has(table->body, c.in_json)) << c.in_json << " in " << table->body;
}

TEST_F(WorldServerTest, AnAddressPastItsRunsPerMinuteIsToldToWait) {
  Start({.runs_per_minute = 3});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Send(Scripted("verified", 60000 + i, "R"))->status, 201);
  auto refused = Send(Scripted("verified", 60010, "R"));
  // The fourth run within the minute is refused with 429, and the answer says to wait 60 s. Each
  // run has its own time, so none counts as a repeat.
  EXPECT_EQ(refused->status, 429);
  EXPECT_EQ(refused->get_header_value("Retry-After"), "60");
  // Reading the table is not limited.
  EXPECT_EQ(Client().Get("/api/table")->status, 200);
}

// A worker that holds each run until the test lets it go.
struct Held {
  // Counts the run as started and wakes the test, then blocks inside the worker until released is
  // set. The wait's predicate also covers a release that comes before the wait begins.
  RunCheck Check(const std::string& replay) {
    std::unique_lock lock(mutex);
    ++started;
    changed.notify_all();
    changed.wait(lock, [this] { return released; });
    return ScriptedCheck(replay);
  }
  std::mutex mutex;
  std::condition_variable changed;
  int started = 0;
  bool released = false;
};

TEST_F(WorldServerTest, RunsBeyondTheQueueAreToldToComeBack) {
  Held held;
  // A queue of 1: run A is held in the worker, run B waits in the queue, and run C finds no room.
  Start([&](const std::string& replay) { return held.Check(replay); }, {.queue = 1});
  auto running = std::async(std::launch::async, [this] { return Send(Scripted("verified", 61000, "A"))->status; });
  {
    std::unique_lock lock(held.mutex);
    // Waiting until A is inside the worker makes sure B lands in the queue rather than in the
    // worker.
    held.changed.wait(lock, [&] { return held.started == 1; });
  }
  auto waiting = std::async(std::launch::async, [this] { return Send(Scripted("verified", 62000, "B"))->status; });
  while (workers->waiting() < 1) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  auto full = Send(Scripted("verified", 63000, "C"));
  EXPECT_EQ(full->status, 503) << full->body;
  EXPECT_EQ(full->get_header_value("Retry-After"), "5");
  {
    std::lock_guard lock(held.mutex);
    // released is set under the mutex before notify_all, so the held worker sees it when it wakes.
    // A and B then both finish, each entered with 201.
    held.released = true;
  }
  held.changed.notify_all();
  EXPECT_EQ(running.get(), 201);
  EXPECT_EQ(waiting.get(), 201);
}

}  // namespace
