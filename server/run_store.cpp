#include "server/run_store.h"

#include <set>

#include "server/replay_id.h"

namespace {

// The schema, step by step: step N takes a database from version N-1 to N. A database
// is only ever moved forward, each step in the transaction that records its version.
std::vector<std::string> SchemaStep(int64_t version, SqlDialect dialect) {
  const std::string bytes = dialect == SqlDialect::SQLITE ? "BLOB" : "BYTEA";
  if (version == 1) {
    return {
        // id: the SHA-256 of the replay's bytes, so that a replay sent twice is one row.
        "CREATE TABLE runs (id TEXT PRIMARY KEY, name TEXT NOT NULL, time_ms BIGINT NOT NULL, "
        "frames BIGINT NOT NULL, sent_at BIGINT NOT NULL)",
        "CREATE INDEX runs_by_time ON runs (time_ms, sent_at, id)",
        // Apart from the rows, so that reading the table never reads replays.
        "CREATE TABLE replays (id TEXT PRIMARY KEY REFERENCES runs (id), bytes " + bytes + " NOT NULL)",
    };
  }
  if (version == 2) {
    // game: the run's game apart from its name (GameId), so that a copy sent under
    // another name is not a second row. Filled for the rows before it, then made unique.
    return {"ALTER TABLE runs ADD COLUMN game TEXT"};
  }
  if (version == 3) {
    // race: the race the run was played in, '' for free play, which every earlier row was.
    // rules_version: the game's rules the run was played under; every earlier row was
    // played under the first.
    return {
        "ALTER TABLE runs ADD COLUMN race TEXT NOT NULL DEFAULT ''",
        "ALTER TABLE runs ADD COLUMN rules_version BIGINT NOT NULL DEFAULT 1",
        "CREATE INDEX runs_by_race ON runs (race, time_ms, sent_at, id)",
    };
  }
  return {};
}

// Every row's game worked out from its replay: each gets its replay's game, the first
// entered of two copies of one game keeps it, and a later copy (or a replay that no
// longer reads) is known by its own id, which no game has. No row is removed. Run for the
// rows entered before runs knew their game, and again when the replay's second layout
// changed how a game is known (from its frames' input samples, not the values read).
void FillGames(SqlConnection& db) {
  // Each row's own id first, so that no two rows hold one game while they are worked out.
  db.Run("UPDATE runs SET game = id");
  const SqlResult runs = db.Run("SELECT runs.id, replays.bytes FROM runs JOIN replays ON replays.id = runs.id "
                                "ORDER BY runs.sent_at, runs.id");
  std::set<std::string> games;
  for (const auto& run : runs.rows) {
    std::string game = GameId(run[1]).value_or(run[0]);
    if (!games.insert(game).second) game = run[0];
    db.Run("UPDATE runs SET game = $1 WHERE id = $2", {game, run[0]});
  }
}

std::string Begin(SqlDialect dialect) {
  // SQLite: take the write lock at once, so two processes upgrading never deadlock.
  return dialect == SqlDialect::SQLITE ? "BEGIN IMMEDIATE" : "BEGIN";
}

TableRow RowOf(const std::vector<std::string>& columns) {
  // Columns: id, name, time_ms, sent_at, rules_version.
  return {0, columns[0], columns[1], std::stoll(columns[2]), std::stoll(columns[3]), std::stoll(columns[4])};
}

const char* ROW_COLUMNS = "SELECT id, name, time_ms, sent_at, rules_version FROM runs ";
// The entry of a replay ($1) or, sent under another name, of its game ($2): the first entered.
const std::string SAME_RUN = std::string(ROW_COLUMNS) + "WHERE id = $1 OR game = $2 ORDER BY sent_at, id LIMIT 1";

}  // namespace

// Callers get connections in the order they asked: a connection given back goes straight
// to the longest waiting caller. Otherwise a thread that has just given one back takes it
// again at once, and a few requests wait far longer than the rest whenever more requests
// than connections are under way.
std::unique_ptr<SqlConnection> RunStore::Borrow() {
  std::unique_lock lock(mutex_);
  if (waiting_.empty() && !idle_.empty()) {
    std::unique_ptr<SqlConnection> db = std::move(idle_.back());
    idle_.pop_back();
    return db;
  }
  if (waiting_.empty() && unopened_ > 0) {
    --unopened_;
    lock.unlock();
    return open_();
  }
  Waiter me;
  waiting_.push_back(&me);
  me.handed.wait(lock, [&me] { return me.served; });
  lock.unlock();
  return me.db ? std::move(me.db) : open_();
}

void RunStore::GiveBack(std::unique_ptr<SqlConnection> db) {
  std::lock_guard lock(mutex_);
  if (!waiting_.empty()) {
    // None: the waiter may make a connection of its own in place of a dropped one.
    Waiter* next = waiting_.front();
    waiting_.pop_front();
    next->db = std::move(db);
    next->served = true;
    next->handed.notify_one();
  } else if (db) {
    idle_.push_back(std::move(db));
  } else {
    ++unopened_;
  }
}

template <typename Call>
auto RunStore::WithConnection(Call call) {
  std::unique_ptr<SqlConnection> db;
  try {
    db = Borrow();
    auto result = call(*db);
    GiveBack(std::move(db));
    return result;
  } catch (...) {
    if (db) {
      // An open transaction is given up (the database does that for a dropped connection
      // anyway); the connection itself is dropped, so a broken one is not lent again.
      try { db->Run("ROLLBACK"); } catch (const StoreError&) {}
    }
    GiveBack(nullptr);
    throw;
  }
}

RunStore::RunStore(std::function<std::unique_ptr<SqlConnection>()> open, int connections)
    : open_(std::move(open)), unopened_(connections) {
  WithConnection([this](SqlConnection& db) { Upgrade(db); return 0; });
}

void RunStore::Upgrade(SqlConnection& db) {
  const SqlDialect dialect = db.Dialect();
  db.Run(Begin(dialect));
  // Two processes starting together on one PostgreSQL upgrade one after the other.
  if (dialect == SqlDialect::POSTGRESQL) db.Run("SELECT pg_advisory_xact_lock(1919)");
  db.Run("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
  const SqlResult found = db.Run("SELECT version FROM schema_version");
  const int64_t version = found.rows.empty() ? 0 : std::stoll(found.rows[0][0]);
  if (version > SCHEMA_VERSION) {
    throw StoreError("the database holds schema version " + std::to_string(version) +
                     ", newer than this server's " + std::to_string(SCHEMA_VERSION) + ": run a newer server");
  }
  for (int64_t step = version + 1; step <= SCHEMA_VERSION; ++step) {
    for (const std::string& statement : SchemaStep(step, dialect)) db.Run(statement);
    if (step == 2 || step == 3) FillGames(db);
    if (step == 2) db.Run("CREATE UNIQUE INDEX runs_by_game ON runs (game)");
  }
  if (found.rows.empty()) {
    db.Run("INSERT INTO schema_version (version) VALUES ($1)", {SCHEMA_VERSION});
  } else {
    db.Run("UPDATE schema_version SET version = $1", {SCHEMA_VERSION});
  }
  db.Run("COMMIT");
}

int64_t RunStore::RankOf(SqlConnection& db, const TableRow& row) {
  const SqlResult ahead = db.Run(
      "SELECT COUNT(*) FROM runs WHERE race = (SELECT race FROM runs WHERE id = $3) AND (time_ms < $1 OR "
      "(time_ms = $1 AND (sent_at < $2 OR (sent_at = $2 AND id < $3))))",
      {row.time_ms, row.sent_at, row.id});
  return std::stoll(ahead.rows.at(0).at(0)) + 1;
}

std::pair<TableRow, bool> RunStore::Enter(const NewRun& run) {
  return WithConnection([&](SqlConnection& db) {
    db.Run(Begin(db.Dialect()));
    const SqlResult added = db.Run(
        "INSERT INTO runs (id, name, time_ms, frames, sent_at, game, race, rules_version) "
        "VALUES ($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT DO NOTHING",
        {run.id, run.name, run.time_ms, run.frames, run.sent_at, run.game, run.race, run.rules_version});
    if (added.changed == 1) {
      db.Run("INSERT INTO replays (id, bytes) VALUES ($1, $2)", {run.id, SqlBytes{run.replay}});
    }
    const SqlResult entered = db.Run(SAME_RUN, {run.id, run.game});
    TableRow row = RowOf(entered.rows.at(0));
    row.rank = RankOf(db, row);
    db.Run("COMMIT");
    return std::make_pair(row, added.changed == 1);
  });
}

std::optional<TableRow> RunStore::Find(const std::string& id, const std::string& game) {
  return WithConnection([&](SqlConnection& db) -> std::optional<TableRow> {
    const SqlResult found = db.Run(SAME_RUN, {id, game});
    if (found.rows.empty()) return std::nullopt;
    TableRow row = RowOf(found.rows[0]);
    row.rank = RankOf(db, row);
    return row;
  });
}

std::vector<TableRow> RunStore::Table(int64_t limit, int64_t offset, const std::string& race) {
  return WithConnection([&](SqlConnection& db) {
    const SqlResult found = db.Run(
        std::string(ROW_COLUMNS) + "WHERE race = $3 ORDER BY time_ms, sent_at, id LIMIT $1 OFFSET $2",
        {limit, offset, race});
    std::vector<TableRow> rows;
    for (const auto& columns : found.rows) {
      rows.push_back(RowOf(columns));
      rows.back().rank = offset + static_cast<int64_t>(rows.size());
    }
    return rows;
  });
}

std::vector<RaceSummary> RunStore::Races(int64_t limit) {
  return WithConnection([&](SqlConnection& db) {
    // 'daily-' sorts the days' races first (a picked code may not begin with "daily"),
    // and their codes' dates sort as the days do.
    const SqlResult found = db.Run(
        "SELECT race, COUNT(*), MIN(time_ms) FROM runs WHERE race <> '' GROUP BY race "
        "ORDER BY CASE WHEN race LIKE 'daily-%' THEN 0 ELSE 1 END, "
        "CASE WHEN race LIKE 'daily-%' THEN race END DESC, race LIMIT $1",
        {limit});
    std::vector<RaceSummary> races;
    for (const auto& columns : found.rows) races.push_back({columns[0], std::stoll(columns[1]), std::stoll(columns[2])});
    return races;
  });
}

std::optional<std::string> RunStore::Replay(const std::string& id) {
  return WithConnection([&](SqlConnection& db) -> std::optional<std::string> {
    const SqlResult found = db.Run("SELECT bytes FROM replays WHERE id = $1", {id});
    if (found.rows.empty()) return std::nullopt;
    return found.rows[0][0];
  });
}
