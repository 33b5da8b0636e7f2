// The world table: verified runs with their replays, in SQLite or PostgreSQL. Every
// request thread shares one store; it lends each statement a connection of its own.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/sql_connection.h"

// One row of the table as the API shows it.
struct TableRow {
  int64_t rank = 0;     // 1 for the best time
  std::string id;       // the replay's SHA-256, hex
  std::string name;     // UTF-8, checked before it was entered
  int64_t time_ms = 0;  // the re-simulated finishing time
  int64_t sent_at = 0;  // ms since 1970-01-01 UTC, when it was entered
  int64_t rules_version = 1;  // the game's rules it was played under; older runs stay listed
};

// A race with runs, as GET /api/races lists it.
struct RaceSummary {
  std::string race;         // its code
  int64_t entries = 0;      // runs entered
  int64_t best_time_ms = 0;
};

// A run to enter: what the verifier confirmed, and the replay it came from.
struct NewRun {
  std::string id;
  std::string game;  // GameId, or the id for bytes that are no replay file
  std::string name;
  int64_t time_ms = 0;
  int64_t frames = 0;
  int64_t sent_at = 0;
  std::string replay;
  std::string race{};  // "" = free play
  int64_t rules_version = 1;
};

class RunStore {
 public:
  // The schema version this server writes; a database with a newer one is refused.
  static constexpr int64_t SCHEMA_VERSION = 3;

  // `open` makes one connection; the store makes up to `connections` of them. Creates or
  // upgrades the schema at once. Throws StoreError.
  RunStore(std::function<std::unique_ptr<SqlConnection>()> open, int connections);

  // Enters the run in one transaction, replay and row together. The row as entered with
  // its rank, and whether it was new (false: that replay, or its game under another
  // name, was entered before, and that row is returned instead).
  std::pair<TableRow, bool> Enter(const NewRun& run);
  // The entry of that replay or of the same game, when one was entered before.
  std::optional<TableRow> Find(const std::string& id, const std::string& game);
  // The rows of one race ("" = free play) best first: the fastest time, then the earlier
  // entry. A run's rank is its place in its race's table.
  std::vector<TableRow> Table(int64_t limit, int64_t offset, const std::string& race = "");
  // The races with runs: the days' races newest first, then the others by code.
  std::vector<RaceSummary> Races(int64_t limit);
  // The replay's bytes.
  std::optional<std::string> Replay(const std::string& id);

 private:
  // Lends a connection for one call; a connection whose call threw is dropped, so a
  // broken one is not lent again.
  template <typename Call>
  auto WithConnection(Call call);
  void Upgrade(SqlConnection& db);
  int64_t RankOf(SqlConnection& db, const TableRow& row);

  // A caller waiting for a connection; handed one (or, in place of a dropped one, none:
  // it opens its own) in turn.
  struct Waiter {
    std::condition_variable handed;
    std::unique_ptr<SqlConnection> db;
    bool served = false;
  };
  std::unique_ptr<SqlConnection> Borrow();
  // A connection back to the store, or none for one that was dropped.
  void GiveBack(std::unique_ptr<SqlConnection> db);

  std::function<std::unique_ptr<SqlConnection>()> open_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<SqlConnection>> idle_;
  std::deque<Waiter*> waiting_;  // the longest waiting first
  int unopened_ = 0;             // connections the store may still make
};
