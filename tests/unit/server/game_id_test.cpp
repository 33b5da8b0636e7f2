// A run's game apart from the name it was sent under: copies of one game are one entry
// in the world table, also among the rows of a table made before runs knew their game.
#include <gtest/gtest.h>

#include "records/replay_file.h"
#include "server/replay_id.h"
#include "server/run_store.h"
#include "support/scratch_dir.h"

namespace {

// The bytes of a small finished game under a name; `press` is the presses in its frame.
std::string GameBytes(const std::string& name, int press = 1) {
  ReplayFile game;
  game.fingerprint = 0x1234;
  game.finish_ms = 61000;
  game.name = name;
  game.take.rng_state = 42;
  game.take.frames.resize(1);
  game.take.frames[0].clock = 5000;
  game.take.frames[0].presses = press;
  const std::vector<uint8_t> bytes = EncodeReplay(game);
  return {bytes.begin(), bytes.end()};
}

TEST(GameIdTest, IsTheSameUnderAnyNameAndOtherForAnyOtherPlay) {
  const std::optional<std::string> ann = GameId(GameBytes("Ann"));
  ASSERT_TRUE(ann.has_value());
  EXPECT_TRUE(IsReplayId(*ann));
  EXPECT_EQ(GameId(GameBytes("Someone Else")), ann);
  EXPECT_NE(ReplayId(GameBytes("Someone Else")), ReplayId(GameBytes("Ann"))) << "expected the bytes to differ";
  EXPECT_NE(GameId(GameBytes("Ann", 2)), ann) << "expected a game with another press to be another game";
  EXPECT_FALSE(GameId("verified 60000 5 Ann").has_value()) << "expected no game in bytes that are no replay";
}

TEST(GameIdTest, ATableOfTheFirstSchemaKeepsItsRowsAndTakesEachGameOnce) {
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

}  // namespace
