// A worker process: this program started again in its worker mode, with the game's art
// loaded once, fed one replay at a time over a pipe and answering each with its check.
// The server watches the worker's CPU clock while it re-runs a replay and kills it at the
// budget; the worker itself runs with a memory limit and cannot write or open files.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

#include "server/run_workers.h"

struct WorkerLimits {
  std::string game_dir;      // the folder holding gfx/
  int64_t cpu_limit_ms = 1000;  // CPU time one re-run may take
  int64_t memory_mb = 1024;     // the worker's address space; 0 for no limit
};

class WorkerProcess : public RunWorker {
 public:
  // Starts the worker and waits until its art is loaded; throws StartupError with the
  // worker's own message when it cannot start.
  explicit WorkerProcess(const WorkerLimits& limits);
  ~WorkerProcess() override;
  WorkerProcess(const WorkerProcess&) = delete;
  WorkerProcess& operator=(const WorkerProcess&) = delete;

  RunCheck Check(const std::string& replay) override;
  bool alive() const override { return pid_ > 0; }

 private:
  // Kills the worker (when it still runs) and says how it ended.
  std::string End(bool kill);

  WorkerLimits limits_;
  pid_t pid_ = -1;
  int to_worker_ = -1;    // the write end of the worker's replays
  int from_worker_ = -1;  // the read end of its answers
};

// The flag that starts this program as a worker.
inline constexpr const char* WORKER_FLAG = "--run-worker";
// The worker's main: reads replays on fd 3, answers on fd 4. Its arguments are those
// WorkerProcess passes after WORKER_FLAG.
int WorkerMain(int argc, char** argv);
