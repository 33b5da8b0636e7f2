// The table's database on a PostgreSQL server, shared by every server process.
#include <libpq-fe.h>

#include "server/sql_connection.h"

namespace {

// PostgreSQL's message without its trailing newline.
std::string Message(const char* text) {
  std::string message = text ? text : "";
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  return "PostgreSQL: " + message;
}

class PostgresConnection : public SqlConnection {
 public:
  explicit PostgresConnection(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
      const std::string why = Message(conn_ ? PQerrorMessage(conn_) : "out of memory");
      PQfinish(conn_);
      throw StoreError(why);
    }
    Run("SET client_min_messages TO WARNING", {});
  }
  ~PostgresConnection() override { PQfinish(conn_); }

  SqlResult Run(const std::string& sql, const std::vector<SqlValue>& params) override {
    // A connection the server dropped (a restart, a fail-over) is made again once, outside
    // a transaction only: inside one, the statements before would be lost.
    if (PQstatus(conn_) != CONNECTION_OK && PQtransactionStatus(conn_) != PQTRANS_INTRANS) PQreset(conn_);
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size());
    std::vector<int> lengths(params.size());
    std::vector<int> formats(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
      if (const auto* number = std::get_if<int64_t>(&params[i])) {
        texts[i] = std::to_string(*number);
      } else if (const auto* text = std::get_if<std::string>(&params[i])) {
        texts[i] = *text;
      } else {
        texts[i] = std::get<SqlBytes>(params[i]).bytes;
        formats[i] = 1;  // binary: the bytes as they are
      }
      values[i] = texts[i].data();
      lengths[i] = static_cast<int>(texts[i].size());
    }
    // Results in binary form keep a replay's bytes as they are; integers then come as
    // 8-byte big-endian numbers, turned into decimal below like SQLite's.
    const std::unique_ptr<PGresult, void (*)(PGresult*)> result(
        PQexecParams(conn_, sql.c_str(), static_cast<int>(params.size()), nullptr, values.data(),
                     lengths.data(), formats.data(), 1),
        PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
      throw StoreError(Message(result ? PQresultErrorMessage(result.get()) : PQerrorMessage(conn_)));
    }
    SqlResult out;
    for (int r = 0; r < PQntuples(result.get()); ++r) {
      std::vector<std::string>& row = out.rows.emplace_back();
      for (int c = 0; c < PQnfields(result.get()); ++c) {
        const char* data = PQgetvalue(result.get(), r, c);
        const auto size = static_cast<size_t>(PQgetlength(result.get(), r, c));
        row.push_back(Column(PQftype(result.get(), c), std::string(data, size)));
      }
    }
    const char* changed = PQcmdTuples(result.get());
    out.changed = changed && *changed ? std::stoll(changed) : 0;
    return out;
  }

  SqlDialect Dialect() const override { return SqlDialect::POSTGRESQL; }

 private:
  // A binary column as SQLite would give it: integers in decimal, the rest as bytes.
  static std::string Column(Oid type, const std::string& bytes) {
    constexpr Oid INT8 = 20, INT2 = 21, INT4 = 23;
    if (type != INT8 && type != INT2 && type != INT4) return bytes;
    int64_t value = 0;
    for (unsigned char byte : bytes) value = static_cast<int64_t>(static_cast<uint64_t>(value) << 8 | byte);
    if (bytes.size() < 8 && !bytes.empty() && (static_cast<unsigned char>(bytes[0]) & 0x80)) {
      value -= int64_t{1} << (8 * bytes.size());  // sign of a shorter integer
    }
    return std::to_string(value);
  }

  PGconn* conn_;
};

}  // namespace

std::unique_ptr<SqlConnection> OpenPostgres(const std::string& url) {
  return std::make_unique<PostgresConnection>(url);
}
