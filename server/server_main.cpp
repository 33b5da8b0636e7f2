// murkhollow-server: the world table. Serves the browser build's files and the table's
// JSON API, and enters a run only after re-running its replay with the game's own code,
// in worker processes: the same program started with WORKER_FLAG.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <thread>

#include "platform/program_dir.h"
#include "records/replay_file.h"
#include "records/startup_error.h"
#include "server/worker_process.h"
#include "server/world_server.h"

namespace {

// Printed for --help and after an unknown option.
const char* USAGE =
    "usage: murkhollow-server [--listen ADDR:PORT] [--data DIR | --database postgresql://...]\n"
    "                         [--web DIR] [--game-dir DIR] [--behind-proxy] [limits...]\n"
    "  --listen ADDR:PORT   where to serve (127.0.0.1:8080); port 0 picks a free one. A port\n"
    "                       another program listens on is refused\n"
    "  --data DIR           the folder of the SQLite table (./world-table), made when missing\n"
    "  --database URL       a PostgreSQL table instead, shared by several servers\n"
    "  --web DIR            serve the browser build's files from DIR too\n"
    "  --game-dir DIR       the folder holding the game's gfx/ (the program's own folder)\n"
    "  --behind-proxy       the client's address is the last of X-Forwarded-For\n"
    "Limits:\n"
    "  --runs-per-minute N  runs each client address may send a minute (10)\n"
    "  --workers N          processes re-running runs (the number of cores)\n"
    "  --queue N            runs that may wait to be re-run before 503 (16)\n"
    "  --cpu-limit-ms N     CPU time one re-run may take before its worker is killed (1000)\n"
    "  --worker-memory-mb N address space of one worker, 0 for no limit (1024)\n"
    "  --per-address N      connections one client address may hold (16; none behind a proxy)\n"
    "  --max-connections N  connections in all (10000, less when the file limit is lower)\n"
    "  --request-timeout S  a request's head and body must come whole within S seconds (10)\n"
    "  --idle-timeout S     a connection without a request is closed after S seconds (5)\n"
    "For tests only:\n"
    "  --test-now-ms MS     the server's clock stands at MS (ms since 1970 UTC): it decides\n"
    "                       when a day's race closes and the entries' times\n";

struct Options {
  std::string host = "127.0.0.1";
  int port = 8080;
  std::string data = "world-table";
  std::string database;
  std::string game_dir;
  int runs_per_minute = 10;
  // hardware_concurrency may return 0, hence the floor of 1.
  int workers = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  int queue = 16;
  int cpu_limit_ms = 1000;
  int worker_memory_mb = 1024;
  int64_t test_now_ms = 0;  // 0 = the system's clock
  ServerSettings settings;
};

// A whole number in [low, high], or nothing.
std::optional<int> Number(const std::string& text, int low, int high) {
  // At most nine digits, so stoi cannot overflow an int; signs, spaces and empty text are refused,
  // so "-1" or "+5" give nothing.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return {};
  const int value = std::stoi(text);
  if (value < low || value > high) return {};
  return value;
}

// Reads the command line; nothing when it is wrong (the reason is printed).
std::optional<Options> ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    // --help prints and exits at once, even when it follows other options.
    if (flag == "--help") {
      std::cout << USAGE;
      std::exit(0);
    }
    // Every option that takes a value; --behind-proxy, handled just below, is the one that takes
    // none.
    static const std::set<std::string> KNOWN = {
        "--listen", "--data", "--database", "--web", "--game-dir", "--runs-per-minute", "--workers", "--queue",
        "--cpu-limit-ms", "--worker-memory-mb", "--per-address", "--max-connections", "--request-timeout",
        "--idle-timeout", "--test-now-ms"};
    if (flag == "--behind-proxy") {
      options.settings.behind_proxy = true;
      continue;
    }
    if (!KNOWN.contains(flag)) {
      std::cerr << "murkhollow-server: unknown option " << flag << "\n" << USAGE;
      return {};
    }
    if (i + 1 >= argc) {
      std::cerr << "murkhollow-server: " << flag << " needs a value\n";
      return {};
    }
    const std::string value = argv[++i];
    std::optional<int> number;
    // Prints the reason and returns nullopt, which becomes an empty optional<Options> for the
    // caller.
    auto bad = [&](const char* what) {
      std::cerr << "murkhollow-server: " << flag << " " << value << ": " << what << "\n";
      return std::nullopt;
    };
    if (flag == "--listen") {
      // The port follows the last colon, so IPv6 addresses pass: "[::1]:8080" gives host "[::1]",
      // then "::1" once the brackets are stripped, and port 8080; ":8080" is refused for its empty
      // host.
      const size_t colon = value.rfind(':');
      number = colon == std::string::npos ? std::nullopt : Number(value.substr(colon + 1), 0, 65535);
      if (!number || colon == 0) return bad("expected ADDRESS:PORT, for example 127.0.0.1:8080");
      options.host = value.substr(0, colon);
      // More than two characters, so "[]" is kept as it is.
      if (options.host.size() > 2 && options.host.front() == '[' && options.host.back() == ']') {
        options.host = options.host.substr(1, options.host.size() - 2);
      }
      options.port = *number;
    } else if (flag == "--data") {
      options.data = value;
    } else if (flag == "--database") {
      if (!value.starts_with("postgresql://") && !value.starts_with("postgres://")) {
        return bad("expected a postgresql:// address");
      }
      options.database = value;
    } else if (flag == "--web") {
      options.settings.web_dir = value;
    } else if (flag == "--game-dir") {
      options.game_dir = value;
    } else if (flag == "--runs-per-minute" && (number = Number(value, 1, 1000000))) {
      options.runs_per_minute = *number;
    } else if (flag == "--queue" && (number = Number(value, 1, 100000))) {
      options.queue = *number;
    } else if (flag == "--cpu-limit-ms" && (number = Number(value, 1, 600000))) {
      options.cpu_limit_ms = *number;
    } else if (flag == "--workers" && (number = Number(value, 1, 256))) {
      options.workers = *number;
    } else if (flag == "--worker-memory-mb" && (number = Number(value, 0, 1 << 20))) {
      options.worker_memory_mb = *number;
    } else if (flag == "--per-address" && (number = Number(value, 1, 1000000))) {
      options.settings.connections_per_address = *number;
    } else if (flag == "--max-connections" && (number = Number(value, 1, 1000000))) {
      options.settings.max_connections = *number;
    } else if (flag == "--request-timeout" && (number = Number(value, 1, 3600))) {
      options.settings.request_timeout_s = *number;
    } else if (flag == "--idle-timeout" && (number = Number(value, 1, 3600))) {
      options.settings.idle_timeout_s = *number;
    } else if (flag == "--test-now-ms") {
      // Fifteen digits at most, so stoll cannot overflow.
      if (value.empty() || value.size() > 15 || value.find_first_not_of("0123456789") != std::string::npos) {
        return bad("expected milliseconds since 1970, a whole number");
      }
      options.test_now_ms = std::stoll(value);
    } else {
      return bad("not a whole number in range");
    }
  }
  return options;
}

// Raises the soft limit on open files to the hard one, and keeps the connections within
// it, with room for the database, the workers' pipes and the page's files.
void FitConnectionsToFileLimit(ServerSettings& settings) {
  rlimit files{};
  // When the limit cannot be read the settings stay as they were.
  if (getrlimit(RLIMIT_NOFILE, &files) != 0) return;
  files.rlim_cur = files.rlim_max;
  // Raising may fail; the limit read back next is whichever one stands.
  setrlimit(RLIMIT_NOFILE, &files);
  getrlimit(RLIMIT_NOFILE, &files);
  constexpr rlim_t SPARE = 128;
  // Room leaves 128 descriptors spare, or half of them for small limits: a limit of 1024 allows
  // 896 connections, one of 200 allows 100.
  const rlim_t room = files.rlim_cur > 2 * SPARE ? files.rlim_cur - SPARE : files.rlim_cur / 2;
  if (static_cast<rlim_t>(settings.max_connections) > room) {
    settings.max_connections = static_cast<int>(room);
    std::cerr << "murkhollow-server: the file limit (" << files.rlim_cur << ") allows " << room
              << " connections in all\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A worker process is this program started again with WORKER_FLAG first; it skips options,
  // signals and the server.
  if (argc >= 2 && std::strcmp(argv[1], WORKER_FLAG) == 0) return WorkerMain(argc - 2, argv + 2);
  std::optional<Options> options = ReadOptions(argc, argv);
  // Status 2 for a wrong command line, 1 for a failure to start.
  if (!options) return 2;
  FitConnectionsToFileLimit(options->settings);

  // SIGINT and SIGTERM stop the server in order: every thread started below inherits
  // the mask, and one thread waits for them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  // A write to a closed socket or to a dead worker's pipe then fails with an error instead of
  // killing the server.
  signal(SIGPIPE, SIG_IGN);

  try {
    WorkerLimits limits;
    limits.game_dir = options->game_dir.empty() ? ExecutableDirectory() : options->game_dir;
    limits.cpu_limit_ms = options->cpu_limit_ms;
    limits.memory_mb = options->worker_memory_mb;
    std::function<std::unique_ptr<SqlConnection>()> open;
    std::string where;
    if (!options->database.empty()) {
      // Each connection the store opens connects again with the same address.
      open = [url = options->database] { return OpenPostgres(url); };
      where = "PostgreSQL";
    } else {
      where = (std::filesystem::path(options->data) / "world.sqlite").string();
      open = [where] { return OpenSqlite(where); };
    }
    // The address first: a second server on a taken port stops before it touches a table.
    WorldServer server(options->settings);
    std::string refusal;
    // A negative port means the address was refused, with the reason in refusal; otherwise the
    // port served, which is printed below and matters for port 0.
    const int port = server.Bind(options->host, options->port, refusal);
    if (port < 0) {
      std::cerr << "murkhollow-server: " << refusal << "\n";
      return 1;
    }
    // Only SQLite needs the folder; a failure to make it throws filesystem_error, caught below.
    if (options->database.empty()) std::filesystem::create_directories(options->data);
    // The store lends at most 8 connections, whatever the number of workers.
    RunStore store(open, 8);
    RateLimit limit(options->runs_per_minute);
    // The limits are copied into the maker, so every worker, including each replacement, starts
    // with the same ones.
    RunWorkers workers([limits] { return std::make_unique<WorkerProcess>(limits); }, options->workers,
                       options->queue);
    WorldApi api(store, workers, limit);
    // 0 leaves the system's clock in use.
    api.SetTestClock(options->test_now_ms);
    // sigwait takes one of the blocked signals, which works because every thread has them blocked;
    // stopping the server makes Serve return.
    std::thread stopper([&] {
      int signal_number = 0;
      sigwait(&stop_signals, &signal_number);
      server.Stop();
    });
    std::cout << "murkhollow-server: serving http://" << options->host << ":" << port << "/ with the table in "
              << where << std::endl;
    const bool served = server.Serve(api);
    // Serve also ends when listening fails: wake the waiting thread with a signal of its own.
    if (!served) pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    // Runs still waiting are answered before the connections go.
    workers.Stop();
    return served ? 0 : 1;
  } catch (const StartupError& failure) {
    std::cerr << "murkhollow-server cannot start: " << failure.what() << "\n";
  } catch (const StoreError& failure) {
    std::cerr << "murkhollow-server cannot open the table: " << failure.what() << "\n";
  } catch (const std::filesystem::filesystem_error& failure) {
    std::cerr << "murkhollow-server cannot make the data folder: " << failure.what() << "\n";
  }
  return 1;
}
