// One connection to the table's database, SQLite or PostgreSQL behind the same small
// interface, so that the table's statements are written once for both.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

// The database cannot be opened or a statement failed; the message says which and why.
class StoreError : public std::runtime_error {
 public:
  explicit StoreError(const std::string& what) : std::runtime_error(what) {}
};

// Bytes kept as a binary value (a replay), as opposed to text.
struct SqlBytes {
  std::string bytes;
};

// A statement's parameter: $1, $2... in the statement text, bound by position, never
// spliced into the text.
using SqlValue = std::variant<int64_t, std::string, SqlBytes>;

// What a statement returned: each column's value as bytes (integers in decimal), and the
// number of rows an INSERT, UPDATE or DELETE changed.
struct SqlResult {
  std::vector<std::vector<std::string>> rows;
  int64_t changed = 0;
};

// Where the two databases' SQL differs, each connection says its own form.
enum class SqlDialect { SQLITE, POSTGRESQL };

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  // Runs one statement; throws StoreError when it fails.
  virtual SqlResult Run(const std::string& sql, const std::vector<SqlValue>& params = {}) = 0;
  virtual SqlDialect Dialect() const = 0;
};

// Opens (making it when missing) the SQLite file in WAL mode, with every commit flushed
// to the disk before it returns. Throws StoreError.
std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path);
// Connects to PostgreSQL with a postgresql:// address. Throws StoreError (its message
// never repeats the address, which may hold a password).
std::unique_ptr<SqlConnection> OpenPostgres(const std::string& url);
