#include "server/world_server.h"

#include <sys/socket.h>

#include <chrono>
#include <iostream>
#include <thread>

#include "server/api_json.h"
#include "server/connection_drop.h"
#include "server/entry_name.h"
#include "server/replay_id.h"
#include "platform/race.h"

namespace {

using httplib::Request;
using httplib::Response;

const char* JSON = "application/json";

void Answer(Response& response, int status, const std::string& json) {
  response.status = status;
  response.set_content(json, JSON);
}

// The methods each API path takes ("" for a path that is not the API's).
std::string AllowedMethods(const std::string& path) {
  if (path == "/api/runs") return "POST";
  if (path == "/api/table" || path == "/api/races" || path.starts_with("/api/runs/")) return "GET, HEAD";
  return "";
}

// A whole number in [low, high] from a query parameter, or the fallback when absent.
std::optional<int64_t> QueryNumber(const Request& request, const char* key, int64_t fallback, int64_t low,
                                   int64_t high) {
  if (!request.has_param(key)) return fallback;
  const std::string text = request.get_param_value(key);
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const int64_t value = std::stoll(text);
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

WorldServer::WorldServer(RunStore& store, CheckQueue& queue, RateLimit& limit, const ServerSettings& settings)
    : store_(store), queue_(queue), limit_(limit), settings_(settings) {
  http_.set_socket_options([this](socket_t sock) {
    httplib::default_socket_options(sock);
    listening_socket_ = sock;  // the library sets options on its listening socket only
  });
  // An answer goes out in two writes (head, body): without this, the body waits for the
  // client's delayed acknowledgement of the head, 40 ms on Linux.
  http_.set_tcp_nodelay(true);
  const int threads = settings_.threads;
  http_.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  // A client that sends nothing for this long is dropped; its thread serves others.
  http_.set_read_timeout(settings_.client_timeout_s, 0);
  http_.set_write_timeout(settings_.client_timeout_s, 0);
  http_.set_keep_alive_timeout(settings_.client_timeout_s);
  http_.set_keep_alive_max_count(1000);
  http_.set_payload_max_length(MAX_REPLAY_BYTES);

  http_.set_pre_routing_handler([](const Request& request, Response& response) {
    if (!request.path.starts_with("/api/")) return httplib::Server::HandlerResponse::Unhandled;
    const std::string allowed = AllowedMethods(request.path);
    if (allowed.empty()) {
      Answer(response, 404, ErrorJson("no such API path: the API has /api/runs, /api/table, /api/races and /api/runs/ID"));
      return httplib::Server::HandlerResponse::Handled;
    }
    if (allowed.find(request.method) == std::string::npos) {
      response.set_header("Allow", allowed);
      Answer(response, 405, ErrorJson(request.path + " takes " + allowed));
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  http_.Post("/api/runs", [this](const Request& request, Response& response, const httplib::ContentReader& read) {
    PostRun(request, response, read);
  });
  http_.Get("/api/table", [this](const Request& request, Response& response) { GetTable(request, response); });
  http_.Get("/api/races", [this](const Request& request, Response& response) { GetRaces(request, response); });
  http_.Get("/api/runs/(.*)", [this](const Request& request, Response& response) { GetRun(request, response); });

  // Errors the library answers itself (a malformed request, a body too large) get a JSON
  // body saying so too.
  http_.set_error_handler([](const Request&, Response& response) {
    if (response.body.empty()) {
      std::string what = "the request is malformed (HTTP status " + std::to_string(response.status) + ")";
      if (response.status == 413) what = "the body is larger than a replay can be (256 KiB)";
      response.set_content(ErrorJson(what), JSON);
    }
  });
  http_.set_exception_handler([](const Request&, Response& response, std::exception_ptr failure) {
    std::string what = "unknown";
    try {
      std::rethrow_exception(failure);
    } catch (const StoreError& unreachable) {
      std::cerr << "murkhollow-server: " << unreachable.what() << "\n";
      Answer(response, 503, ErrorJson("the table's database cannot be reached; try again later"));
      return;
    } catch (const std::exception& other) {
      what = other.what();
    } catch (...) {
    }
    std::cerr << "murkhollow-server: " << what << "\n";
    Answer(response, 500, ErrorJson("the server failed: " + what));
  });

  if (!settings_.web_dir.empty()) {
    http_.set_mount_point("/", settings_.web_dir);
    http_.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
  }
}

int WorldServer::Bind(const std::string& host, int port) {
  const int bound = port == 0 ? http_.bind_to_any_port(host) : http_.bind_to_port(host, port) ? port : -1;
  // The library listens with a backlog of 5: a burst of new connections beyond that waits
  // a second for the client's retry. Listening again on the socket only enlarges it.
  if (bound > 0 && listening_socket_ >= 0) ::listen(listening_socket_, SOMAXCONN);
  port_ = bound;
  return bound;
}

bool WorldServer::Serve() {
  serving_ = true;
  if (stopping_) return true;
  // However slowly it comes, a request is over within a few read time-outs.
  const ConnectionReaper reaper(port_, std::chrono::seconds(6 * settings_.client_timeout_s));
  const bool served = http_.listen_after_bind();
  served_ = true;
  return served;
}

void WorldServer::Stop() {
  // The library's stop does nothing before its loop has started: a Serve that has not
  // begun sees `stopping_`, one that has is waited for.
  stopping_ = true;
  while (serving_ && !served_ && !http_.is_running()) std::this_thread::yield();
  http_.stop();
}

std::string WorldServer::ClientAddress(const Request& request) const {
  if (settings_.behind_proxy && request.has_header("X-Forwarded-For")) {
    // The proxy appends the address it saw last; earlier ones come from the client.
    std::string forwarded = request.get_header_value("X-Forwarded-For");
    const size_t comma = forwarded.rfind(',');
    if (comma != std::string::npos) forwarded.erase(0, comma + 1);
    const size_t start = forwarded.find_first_not_of(' ');
    return start == std::string::npos ? request.remote_addr : forwarded.substr(start);
  }
  return request.remote_addr;
}

void WorldServer::PostRun(const Request& request, Response& response, const httplib::ContentReader& read_body) {
  if (!limit_.Take(ClientAddress(request))) {
    response.set_header("Retry-After", "60");
    Answer(response, 429, ErrorJson("too many runs from one address: wait a minute"));
    return;
  }
  if (request.get_header_value<uint64_t>("Content-Length") > MAX_REPLAY_BYTES) {
    // The library reads a body of up to a few times the limit past; a larger one is not
    // read at all, and the connection is closed after the answer.
    if (request.get_header_value<uint64_t>("Content-Length") > 4 * MAX_REPLAY_BYTES) {
      DropAfterAnswer(request);
    } else {
      read_body([](const char*, size_t) { return true; });
    }
    Answer(response, 413, ErrorJson("the body is larger than a replay can be (256 KiB)"));
    return;
  }
  // The whole body must come within a few read timeouts, so that a client sending a byte
  // now and then cannot hold a thread for long.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3 * settings_.client_timeout_s);
  std::string replay;
  bool late = false;
  const bool whole = read_body([&](const char* data, size_t size) {
    if (std::chrono::steady_clock::now() > deadline) return !(late = true);
    replay.append(data, size);
    return true;
  });
  if (late) {
    DropAfterAnswer(request);
    Answer(response, 408, ErrorJson("the body came too slowly"));
    return;
  }
  if (!whole) {
    Answer(response, 400, ErrorJson("the body could not be read whole"));
    return;
  }
  if (replay.empty()) {
    Answer(response, 400, ErrorJson("the body is empty: send a replay file's bytes"));
    return;
  }

  // The same replay, or a copy of its game under another name, is the entry made before.
  const std::string id = ReplayId(replay);
  const std::string game = GameId(replay).value_or(id);
  if (const std::optional<TableRow> known = store_.Find(id, game)) {
    Answer(response, 200, RowJson(*known));
    return;
  }
  // A replay that is no replay, or whose game runs too long to be worth re-running, never
  // takes the verifier's time.
  const std::string refusal = queue_.checker().Precheck({reinterpret_cast<const uint8_t*>(replay.data()), replay.size()});
  if (!refusal.empty()) {
    Answer(response, 422, ErrorJson(refusal, "refused"));
    return;
  }
  std::optional<std::future<RunCheck>> pending = queue_.Submit(replay);
  if (!pending) {
    response.set_header("Retry-After", "5");
    Answer(response, 503, ErrorJson("too many runs are waiting to be checked: try again in a few seconds"));
    return;
  }
  const RunCheck check = pending->get();
  if (check.verdict != "verified") {
    Answer(response, 422, ErrorJson(check.reason.empty() ? check.verdict : check.reason, check.verdict));
    return;
  }
  if (check.time_ms < 0) {
    Answer(response, 422, ErrorJson("the game was not finished", "refused"));
    return;
  }
  if (check.max_presses_per_second > MAX_PRESSES_PER_SECOND) {
    Answer(response, 422,
           ErrorJson("assisted: " + std::to_string(check.max_presses_per_second) +
                         " presses within one second, more than a hand makes (" +
                         std::to_string(MAX_PRESSES_PER_SECOND) + ")",
                     "refused"));
    return;
  }
  const EntryName name = CheckEntryName(check.name);
  if (!name.name) {
    Answer(response, 422, ErrorJson(name.refusal, "refused"));
    return;
  }
  const int64_t now = NowMs();
  if (const std::string closed = RaceClosed(check.race, now); !closed.empty()) {
    Answer(response, 422, ErrorJson(closed, "refused"));
    return;
  }
  const auto [row, added] = store_.Enter(
      {id, game, check.name, check.time_ms, check.frames, now, replay, check.race, check.rules_version});
  if (added) std::cerr << "murkhollow-server: entered run " << id << " at rank " << row.rank << "\n";
  Answer(response, added ? 201 : 200, RowJson(row));
}

void WorldServer::GetTable(const Request& request, Response& response) {
  const std::optional<int64_t> limit = QueryNumber(request, "limit", 10, 1, 100);
  const std::optional<int64_t> offset = QueryNumber(request, "offset", 0, 0, 1000000000);
  if (!limit || !offset) {
    Answer(response, 400, ErrorJson("limit is a whole number from 1 to 100, offset a whole number from 0"));
    return;
  }
  const std::string race = request.has_param("race") ? request.get_param_value("race") : "";
  if (!race.empty() && !ValidRaceCode(race)) {
    Answer(response, 400, ErrorJson("race is a race's code: daily-YYYY-MM-DD, or 1 to 32 of a-z, 0-9 and '-'"));
    return;
  }
  response.set_header("Cache-Control", "no-store");
  Answer(response, 200, TableJson(store_.Table(*limit, *offset, race), race));
}

void WorldServer::GetRaces(const Request& request, Response& response) {
  const std::optional<int64_t> limit = QueryNumber(request, "limit", 50, 1, 100);
  if (!limit) {
    Answer(response, 400, ErrorJson("limit is a whole number from 1 to 100"));
    return;
  }
  response.set_header("Cache-Control", "no-store");
  Answer(response, 200, RacesJson(store_.Races(*limit)));
}

int64_t WorldServer::NowMs() const {
  if (settings_.test_now_ms != 0) return settings_.test_now_ms;
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string WorldServer::RaceClosed(const std::string& race, int64_t now_ms) const {
  const std::optional<RaceDay> day = DailyRaceDay(race);
  if (!day) return "";
  using namespace std::chrono;
  const sys_days start{year{day->year} / month{static_cast<unsigned>(day->month)} / ::std::chrono::day{static_cast<unsigned>(day->day)}};
  const int64_t closes_ms = duration_cast<milliseconds>((start + days{1}).time_since_epoch()).count() + DAILY_RACE_GRACE_MS;
  if (now_ms < closes_ms) return "";
  return "the race " + race + " is over: it took runs until " + IsoTime(closes_ms) +
         " (its UTC day and 15 minutes more); its table stays readable";
}

void WorldServer::GetRun(const Request& request, Response& response) {
  const std::string id = request.matches[1];
  if (!IsReplayId(id)) {
    Answer(response, 400, ErrorJson("a run's id is 64 lower-case hex digits"));
    return;
  }
  const std::optional<std::string> replay = store_.Replay(id);
  if (!replay) {
    Answer(response, 404, ErrorJson("no run with that id"));
    return;
  }
  // A replay never changes under its id.
  response.set_header("Cache-Control", "public, max-age=31536000, immutable");
  response.status = 200;
  response.set_content(*replay, "application/octet-stream");
}
