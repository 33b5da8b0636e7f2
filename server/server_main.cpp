// murkhollow-server: the world table. Serves the browser build's files and the table's
// JSON API, and enters a run only after re-running its replay with the game's own code.
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iostream>
#include <set>
#include <thread>

#include "platform/program_dir.h"
#include "records/replay_file.h"
#include "records/startup_error.h"
#include "server/world_server.h"
#include "verify/replay_verify.h"

namespace {

const char* USAGE =
    "usage: murkhollow-server [--listen ADDR:PORT] [--data DIR | --database postgresql://...]\n"
    "                         [--web DIR] [--game-dir DIR] [--runs-per-minute N] [--queue N]\n"
    "                         [--cpu-limit-ms N] [--client-timeout S] [--threads N] [--behind-proxy]\n"
    "  --listen ADDR:PORT   where to serve (127.0.0.1:8080); port 0 picks a free one\n"
    "  --data DIR           the folder of the SQLite table (./world-table), made when missing\n"
    "  --database URL       a PostgreSQL table instead, shared by several servers\n"
    "  --web DIR            serve the browser build's files from DIR too\n"
    "  --game-dir DIR       the folder holding the game's gfx/ (the program's own folder)\n"
    "  --runs-per-minute N  runs each client address may send a minute (10)\n"
    "  --queue N            runs that may wait to be re-run before 503 (16)\n"
    "  --cpu-limit-ms N     CPU time one re-run may take before it is refused (1000)\n"
    "  --client-timeout S   a client silent this long is dropped (5)\n"
    "  --threads N          connections served at once (64)\n"
    "  --behind-proxy       the client's address is the last of X-Forwarded-For\n"
    "  --test-now-ms MS     for tests only: the server's clock stands at MS (ms since 1970 UTC),\n"
    "                       which decides when a day's race closes and the runs' times\n";

struct Options {
  std::string host = "127.0.0.1";
  int port = 8080;
  std::string data = "world-table";
  std::string database;
  std::string game_dir;
  int runs_per_minute = 10;
  int queue = 16;
  int cpu_limit_ms = 1000;
  ServerSettings settings;
};

// A whole number in [low, high], or nothing.
std::optional<int> Number(const std::string& text, int low, int high) {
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
    if (flag == "--help") {
      std::cout << USAGE;
      std::exit(0);
    }
    static const std::set<std::string> KNOWN = {"--listen", "--data", "--database", "--web", "--game-dir",
                                                "--runs-per-minute", "--queue", "--cpu-limit-ms",
                                                "--client-timeout", "--threads", "--test-now-ms"};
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
    auto bad = [&](const char* what) {
      std::cerr << "murkhollow-server: " << flag << " " << value << ": " << what << "\n";
      return std::nullopt;
    };
    if (flag == "--listen") {
      const size_t colon = value.rfind(':');
      number = colon == std::string::npos ? std::nullopt : Number(value.substr(colon + 1), 0, 65535);
      if (!number || colon == 0) return bad("expected ADDRESS:PORT, for example 127.0.0.1:8080");
      options.host = value.substr(0, colon);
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
    } else if (flag == "--client-timeout" && (number = Number(value, 1, 3600))) {
      options.settings.client_timeout_s = *number;
    } else if (flag == "--threads" && (number = Number(value, 2, 4096))) {
      options.settings.threads = *number;
    } else if (flag == "--test-now-ms") {
      if (value.empty() || value.size() > 15 || value.find_first_not_of("0123456789") != std::string::npos) {
        return bad("expected milliseconds since 1970, a whole number");
      }
      options.settings.test_now_ms = std::stoll(value);
    } else {
      return bad("not a whole number in range");
    }
  }
  return options;
}

// The longest game the table takes: 20 minutes of 16 ms frames. Re-running costs some
// microseconds a frame, so no run holds the verifier for long; table runs are minutes.
constexpr uint32_t MAX_RUN_FRAMES = 75000;

// The game's replay verifier behind the server's interface.
class GameRunChecker : public RunChecker {
 public:
  explicit GameRunChecker(const std::string& dir) : verifier_(dir) {}
  std::string Precheck(std::span<const uint8_t> replay) override {
    const ReplayDecoding header = DecodeReplayHeader(replay);
    if (!header.ok) return header.error;
    // The frame count, a u32 at byte 36 (docs/replay-format.md).
    const uint32_t frames = replay[36] | replay[37] << 8 | replay[38] << 16 | static_cast<uint32_t>(replay[39]) << 24;
    if (frames > MAX_RUN_FRAMES) {
      return "the game lasts " + std::to_string(frames) + " frames, longer than the table takes (" +
             std::to_string(MAX_RUN_FRAMES) + ", 20 minutes)";
    }
    return "";
  }
  RunCheck Check(std::span<const uint8_t> replay) override {
    const ReplayVerdict verdict = verifier_.Verify(replay);
    RunCheck check;
    check.verdict = VerdictWord(verdict.kind);
    check.reason = verdict.reason;
    check.time_ms = verdict.simulated_ms;
    check.frames = verdict.frames;
    check.name = verdict.name;
    check.max_presses_per_second = verdict.max_presses_per_second;
    return check;
  }

 private:
  ReplayVerifier verifier_;
};

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ReadOptions(argc, argv);
  if (!options) return 2;

  // SIGINT and SIGTERM stop the server in order: every thread started below inherits
  // the mask, and one thread waits for them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  try {
    GameRunChecker checker(options->game_dir.empty() ? ExecutableDirectory() : options->game_dir);
    std::function<std::unique_ptr<SqlConnection>()> open;
    std::string where;
    if (!options->database.empty()) {
      open = [url = options->database] { return OpenPostgres(url); };
      where = "PostgreSQL";
    } else {
      std::filesystem::create_directories(options->data);
      where = (std::filesystem::path(options->data) / "world.sqlite").string();
      open = [where] { return OpenSqlite(where); };
    }
    RunStore store(open, 8);
    CheckQueue queue(checker, options->queue, options->cpu_limit_ms);
    RateLimit limit(options->runs_per_minute);
    WorldServer server(store, queue, limit, options->settings);
    const int port = server.Bind(options->host, options->port);
    if (port < 0) {
      std::cerr << "murkhollow-server: cannot listen on " << options->host << ":" << options->port
                << ": " << std::strerror(errno) << "\n";
      return 1;
    }
    std::thread stopper([&] {
      int signal_number = 0;
      sigwait(&stop_signals, &signal_number);
      server.Stop();
    });
    std::cout << "murkhollow-server: serving http://" << options->host << ":" << port << "/ with the table in "
              << where << std::endl;
    const bool served = server.Serve();
    // Serve also ends when listening fails: wake the waiting thread with a signal of its own.
    if (!served) pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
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
