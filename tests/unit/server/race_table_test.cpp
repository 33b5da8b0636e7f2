// A table per race: runs land in their race's table, a day's race closes, and the schema's
// upgrade keeps every earlier row as free play under the first rules.
#include <gtest/gtest.h>

#include "unit/server/world_server_fixture.h"

namespace {

// The answers are checked as text, so each expected part has to match the server's JSON exactly,
// key order and punctuation included; a change in how the server writes its JSON fails these
// checks even where the meaning is unchanged.
bool Has(const std::string& body, const std::string& part) { return body.find(part) != std::string::npos; }

// A scripted run of a race ("-" for free play) under the given rules.
std::string RaceRun(const std::string& race, int time_ms, const std::string& name, int rules = 1) {
  // Starts from the fixture's scripted replay and changes only its race and rules version. The
  // rest of the decoded replay is encoded again as it was, so the scripted verdict, time and name
  // still come through.
  const std::string scripted = Scripted("verified", time_ms, name);
  // The decoding is not checked for failure: this relies on Scripted giving bytes that
  // DecodeReplay reads.
  ReplayDecoding read = DecodeReplay({reinterpret_cast<const uint8_t*>(scripted.data()), scripted.size()});
  // "-" becomes the empty race, and the tests below expect runs with the empty race in the
  // free-play table at /api/table.
  read.replay.race = race == "-" ? "" : race;
  read.replay.rules_version = static_cast<uint16_t>(rules);
  const std::vector<uint8_t> bytes = EncodeReplay(read.replay);
  return {bytes.begin(), bytes.end()};
}

// The scripted check, with the race and the rules the replay names, as the verifier reports them.
RunCheck RaceCheck(const std::string& replay) {
  // ScriptedCheck gives the verdict, time and name. The race and rules are then copied from the
  // replay itself, so the server files each run under the race its bytes name.
  RunCheck check = ScriptedCheck(replay);
  const ReplayDecoding read = DecodeReplay({reinterpret_cast<const uint8_t*>(replay.data()), replay.size()});
  check.race = read.replay.race;
  check.rules_version = read.replay.rules_version;
  return check;
}

// 2026-12-17T00:00:00Z in ms since 1970.
constexpr int64_t DEC_17_MS = 1797465600000;
// Offsets below are built from this value: for example, 24 * 60 * MINUTE_MS is one day, 86,400,000
// ms.
constexpr int64_t MINUTE_MS = 60 * 1000;

class RaceTableTest : public WorldServerTest {
 protected:
  // The clock is set before Start so that the server brought up here runs at that moment. A test
  // that moves the clock has to Stop and call StartAt again.
  void StartAt(int64_t now_ms) {
    test_now_ms = now_ms;
    Start(RaceCheck);
  }
};

TEST_F(RaceTableTest, RunsOfTwoRacesAndFreePlayLandInTheirOwnTables) {
  // Noon on the race's day. The day's race is open; the day before has closed, since a day's race
  // closes a quarter hour after its day ends.
  StartAt(DEC_17_MS + 12 * 60 * MINUTE_MS);
  struct Sent {
    std::string replay;
    int status;
  };
  const Sent sent[] = {
      {RaceRun("daily-2026-12-17", 9000, "Ann"), 201},
      {RaceRun("daily-2026-12-17", 8000, "Bo"), 201},
      {RaceRun("ann-vs-bob", 9500, "Cy"), 201},
      {RaceRun("-", 12000, "Di"), 201},
      {RaceRun("-", 7000, "Ed", 2), 201},
      {RaceRun("daily-2026-12-16", 6000, "Fay"), 422},  // yesterday's race is over
  };
  for (const Sent& s : sent) {
    auto answer = Send(s.replay);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, s.status) << s.replay << ": " << answer->body;
    // Every entered run is rank 1 when it is sent, because within each table the times arrive in
    // falling order: Ann's 9000 then Bo's 8000, and Di's 12000 then Ed's 7000. If the tables were
    // shared, Di's 12000 would rank below Ann's 9000.
    EXPECT_EQ(Has(answer->body, "\"rank\":1,"), s.status == 201) << "each best in its own table: " << answer->body;
  }
  auto daily = Client().Get("/api/table?race=daily-2026-12-17")->body;
  EXPECT_TRUE(Has(daily, "\"race\":\"daily-2026-12-17\"")) << daily;
  // Bo's 8000 beats Ann's 9000, and the runs of the other race and of free play stay out of this
  // table.
  EXPECT_LT(daily.find("\"Bo\""), daily.find("\"Ann\"")) << daily;
  EXPECT_FALSE(Has(daily, "Cy") || Has(daily, "Di")) << daily;
  auto picked = Client().Get("/api/table?race=ann-vs-bob")->body;
  EXPECT_TRUE(Has(picked, "\"rank\":1,\"name\":\"Cy\"")) << picked;
  auto free = Client().Get("/api/table")->body;
  // Ed's rules-2 run and Di's rules-1 run share the free table, so rules do not split tables; each
  // row carries its own rules version instead.
  EXPECT_TRUE(Has(free, "\"rank\":1,\"name\":\"Ed\"")) << free;
  EXPECT_TRUE(Has(free, "\"rank\":2,\"name\":\"Di\"")) << free;
  EXPECT_TRUE(Has(free, "\"name\":\"Ed\",\"time_ms\":7000")) << free;
  EXPECT_TRUE(Has(free, "\"rules_version\":2")) << "expected each row marked with its rules: " << free;
  EXPECT_FALSE(Has(free, "Ann")) << free;
  // An unknown race whose name is well formed gets an empty table, not an error.
  EXPECT_TRUE(Has(Client().Get("/api/table?race=nobody-raced")->body, "\"rows\":[]"));

  auto list = Client().Get("/api/races")->body;
  // The list counts the race's entries and gives its best time, 8000 from Bo. The refused run made
  // no entry for the closed race.
  EXPECT_TRUE(Has(list, "{\"race\":\"daily-2026-12-17\",\"entries\":2,\"best_time_ms\":8000}")) << list;
  EXPECT_LT(list.find("daily-2026-12-17"), list.find("ann-vs-bob")) << "days' races first: " << list;
  EXPECT_FALSE(Has(list, "daily-2026-12-16")) << list;

  // Each of these is refused as a bad request, unlike the unknown but well-formed race above.
  for (const char* bad : {"/api/table?race=Ann", "/api/table?race=daily", "/api/table?race=daily-2026-02-30",
                          "/api/races?limit=0"}) {
    auto answer = Client().Get(bad);
    EXPECT_EQ(answer->status, 400) << bad << ": " << answer->body;
  }
}

TEST_F(RaceTableTest, ADaysRaceTakesRunsUntilItsDayEndsAndAQuarterHour) {
  struct Case {
    int64_t now_ms;
    int status;
  };
  // The race opens at the first moment of its day and takes runs until 00:15 the next day. The
  // closing minute itself is refused: 00:14 is taken, 00:15 is not.
  const Case cases[] = {
      {DEC_17_MS, 201},                                     // its first moment
      {DEC_17_MS + 24 * 60 * MINUTE_MS + 14 * MINUTE_MS, 201},  // 00:14 the next day
      {DEC_17_MS + 24 * 60 * MINUTE_MS + 15 * MINUTE_MS, 422},  // 00:15: over
  };
  int n = 0;
  for (const Case& c : cases) {
    StartAt(c.now_ms);
    // n++ gives each send its own time (9000, then 9001), so each is a new replay. A repeat of the
    // first would be answered as the same entry instead.
    auto answer = Send(RaceRun("daily-2026-12-17", 9000 + n++, "Ann"));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, c.status) << "at " << c.now_ms << ": " << answer->body;
    if (c.status == 422) {
      EXPECT_TRUE(Has(answer->body, "the race daily-2026-12-17 is over")) << answer->body;
      EXPECT_TRUE(Has(answer->body, "2026-12-18T00:15:00.000Z")) << answer->body;
    }
    // The table file outlives each Stop, so the two runs entered in the first two cases are both
    // there for the check after the loop.
    Stop();
  }
  // Thirty days on, the race is long closed, yet its table is still served; its two entered runs
  // make a rank-2 row.
  StartAt(DEC_17_MS + 30 * 24 * 60 * MINUTE_MS);
  auto table = Client().Get("/api/table?race=daily-2026-12-17")->body;
  EXPECT_TRUE(Has(table, "\"rank\":2,")) << "expected the closed race's table readable: " << table;
  EXPECT_EQ(Send(RaceRun("my-course", 8000, "Ann"))->status, 201) << "a picked race never closes";
}

TEST_F(RaceTableTest, TheUpgradeKeepsEveryRowAsFreePlayUnderTheFirstRules) {
  {
    // A table as the previous schema left it.
    auto db = OpenSqlite(scratch.Path("world.sqlite"));
    // The version-2 layout has a game column but no race or rules columns. After the upgrade, both
    // rows should read as free play under rules 1, ranked by time: 50000 before 60000.
    for (const char* statement : {
             "CREATE TABLE schema_version (version BIGINT NOT NULL)",
             "INSERT INTO schema_version (version) VALUES (2)",
             "CREATE TABLE runs (id TEXT PRIMARY KEY, name TEXT NOT NULL, time_ms BIGINT NOT NULL, "
             "frames BIGINT NOT NULL, sent_at BIGINT NOT NULL, game TEXT)",
             "CREATE INDEX runs_by_time ON runs (time_ms, sent_at, id)",
             "CREATE UNIQUE INDEX runs_by_game ON runs (game)",
             "CREATE TABLE replays (id TEXT PRIMARY KEY REFERENCES runs (id), bytes BLOB NOT NULL)",
             "INSERT INTO runs VALUES ('a1', 'Old', 50000, 3000, 1000, 'g1')",
             "INSERT INTO runs VALUES ('a2', 'Older', 60000, 3600, 900, 'g2')",
         }) {
      db->Run(statement);
    }
  }
  StartAt(DEC_17_MS);
  auto free = Client().Get("/api/table")->body;
  EXPECT_TRUE(Has(free, "\"rank\":1,\"name\":\"Old\"")) << free;
  EXPECT_TRUE(Has(free, "\"rank\":2,\"name\":\"Older\"")) << free;
  // Three braces: the answer's object and its two rows.
  EXPECT_EQ(std::count(free.begin(), free.end(), '{'), 3) << free;
  EXPECT_TRUE(Has(free, "\"rules_version\":1")) << free;
  EXPECT_TRUE(Has(Client().Get("/api/races")->body, "\"races\":[]"));
  // Opening the store upgrades the file in place, so the schema version stored in it changes as
  // well.
  EXPECT_EQ(OpenSqlite(scratch.Path("world.sqlite"))->Run("SELECT version FROM schema_version").rows.at(0).at(0), "3");
  auto raced = Send(RaceRun("daily-2026-12-17", 40000, "New"));
  EXPECT_TRUE(Has(raced->body, "\"rank\":1,")) << "expected the race ranked apart from the old rows: " << raced->body;
}

}  // namespace
