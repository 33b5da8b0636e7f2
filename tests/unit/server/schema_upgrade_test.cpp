// The world table's schema across server versions: a table of an older schema is upgraded
// in place, its rows kept, and one of a newer schema is refused rather than misread.
#include <gtest/gtest.h>

#include "server/replay_id.h"
#include "unit/server/game_bytes.h"
#include "unit/server/world_server_fixture.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A table of the second schema knows its games by the values the first replay layout
// recorded; the upgrade knows them again from the replays, so a copy of an entered game
// is still the entry made before.
TEST(SchemaUpgradeTest, ATableOfTheSecondSchemaKnowsItsGamesAgain) {
  ScratchDir scratch;
  const std::string path = scratch.Path("world.sqlite");
  const std::string ann = GameBytes("Ann");
  {
    std::unique_ptr<SqlConnection> db = OpenSqlite(path);
    db->Run("CREATE TABLE schema_version (version BIGINT NOT NULL)");
    db->Run("INSERT INTO schema_version (version) VALUES (2)");
    db->Run("CREATE TABLE runs (id TEXT PRIMARY KEY, name TEXT NOT NULL, time_ms BIGINT NOT NULL, "
            "frames BIGINT NOT NULL, sent_at BIGINT NOT NULL, game TEXT)");
    db->Run("CREATE UNIQUE INDEX runs_by_game ON runs (game)");
    db->Run("CREATE TABLE replays (id TEXT PRIMARY KEY REFERENCES runs (id), bytes BLOB NOT NULL)");
    db->Run("INSERT INTO runs VALUES ($1, 'Ann', 61000, 1, 1000, 'the game id of the first layout')",
            {ReplayId(ann)});
    db->Run("INSERT INTO replays VALUES ($1, $2)", {ReplayId(ann), SqlBytes{ann}});
  }
  RunStore store([&] { return OpenSqlite(path); }, 1);
  const std::string copy = GameBytes("Copy");
  const std::optional<TableRow> known = store.Find(ReplayId(copy), *GameId(copy));
  ASSERT_TRUE(known.has_value()) << "expected the entered game found under another name after the upgrade";
  EXPECT_EQ(known->name, "Ann");
}

TEST(SchemaUpgradeTest, ATableOfTheFirstSchemaKeepsItsRowsAndTakesEachGameOnce) {
  ScratchDir scratch;
  const std::string path = scratch.Path("world.sqlite");
  {
    // The first schema, with a game entered twice under two names and a row whose
    // replay no longer reads.
    std::unique_ptr<SqlConnection> db = OpenSqlite(path);
    db->Run("CREATE TABLE schema_version (version BIGINT NOT NULL)");
    db->Run("INSERT INTO schema_version (version) VALUES (1)");
    db->Run("CREATE TABLE runs (id TEXT PRIMARY KEY, name TEXT NOT NULL, time_ms BIGINT NOT NULL, "
            "frames BIGINT NOT NULL, sent_at BIGINT NOT NULL)");
    db->Run("CREATE TABLE replays (id TEXT PRIMARY KEY REFERENCES runs (id), bytes BLOB NOT NULL)");
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Ann", GameBytes("Ann")}, {"Copy", GameBytes("Copy")}, {"Odd", "no longer a replay"}};
    int64_t sent_at = 1000;
    for (const auto& [name, bytes] : rows) {
      db->Run("INSERT INTO runs VALUES ($1, $2, 61000, 1, $3)", {ReplayId(bytes), name, sent_at++});
      db->Run("INSERT INTO replays VALUES ($1, $2)", {ReplayId(bytes), SqlBytes{bytes}});
    }
  }
  RunStore store([&] { return OpenSqlite(path); }, 1);
  EXPECT_EQ(store.Table(10, 0).size(), 3u) << "expected every row kept";
  EXPECT_EQ(OpenSqlite(path)->Run("SELECT version FROM schema_version").rows[0][0],
            std::to_string(RunStore::SCHEMA_VERSION));

  const std::string third = GameBytes("Third");
  const std::optional<TableRow> known = store.Find(ReplayId(third), *GameId(third));
  ASSERT_TRUE(known.has_value()) << "expected the game found under another name";
  EXPECT_EQ(known->name, "Ann") << "expected the first entry of the game";
  const auto [row, added] = store.Enter({ReplayId(third), *GameId(third), "Third", 61000, 1, 5000, third});
  EXPECT_FALSE(added) << "expected the game not entered again";
  EXPECT_EQ(row.name, "Ann");
  EXPECT_EQ(store.Table(10, 0).size(), 3u);
}

TEST_F(WorldServerTest, ADatabaseFromANewerServerIsRefused) {
  Start();
  Stop();
  OpenSqlite(scratch.Path("world.sqlite"))->Run("UPDATE schema_version SET version = 99");
  try {
    RunStore newer([this] { return OpenSqlite(scratch.Path("world.sqlite")); }, 1);
    FAIL() << "expected the newer schema to be refused";
  } catch (const StoreError& refused) {
    EXPECT_TRUE(Has(refused.what(), "schema version 99")) << refused.what();
  }
}

}  // namespace
