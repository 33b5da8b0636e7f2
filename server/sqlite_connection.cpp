// The table's database in one SQLite file.
#include <sqlite3.h>

#include "server/sql_connection.h"

namespace {

class SqliteConnection : public SqlConnection {
 public:
  explicit SqliteConnection(const std::string& path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw StoreError(path + ": " + why);
    }
    // Another connection of this process or another process may hold the write lock
    // for a moment: wait for it rather than fail.
    sqlite3_busy_timeout(db_, 10000);
    Run("PRAGMA journal_mode=WAL", {});
    // A run answered 201 must survive a power cut, not only a crash of the server.
    Run("PRAGMA synchronous=FULL", {});
  }
  ~SqliteConnection() override { sqlite3_close(db_); }

  SqlResult Run(const std::string& sql, const std::vector<SqlValue>& params) override {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
      throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owned(stmt, sqlite3_finalize);
    for (size_t i = 0; i < params.size(); ++i) {
      // $1 is named "$1" to SQLite; a parameter the statement does not use is skipped.
      const int index = sqlite3_bind_parameter_index(stmt, ("$" + std::to_string(i + 1)).c_str());
      if (index == 0) continue;
      int bound = SQLITE_OK;
      if (const auto* number = std::get_if<int64_t>(&params[i])) {
        bound = sqlite3_bind_int64(stmt, index, *number);
      } else if (const auto* text = std::get_if<std::string>(&params[i])) {
        bound = sqlite3_bind_text(stmt, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
      } else {
        const std::string& bytes = std::get<SqlBytes>(params[i]).bytes;
        bound = sqlite3_bind_blob(stmt, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
      }
      if (bound != SQLITE_OK) throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
    }
    SqlResult result;
    for (;;) {
      const int step = sqlite3_step(stmt);
      if (step == SQLITE_DONE) break;
      if (step != SQLITE_ROW) throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db_));
      std::vector<std::string>& row = result.rows.emplace_back();
      for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt, c));
        row.emplace_back(data ? data : "", static_cast<size_t>(sqlite3_column_bytes(stmt, c)));
      }
    }
    result.changed = sqlite3_changes64(db_);
    return result;
  }

  SqlDialect Dialect() const override { return SqlDialect::SQLITE; }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path) {
  return std::make_unique<SqliteConnection>(path);
}
