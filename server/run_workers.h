// The runs waiting to be re-run and the workers that re-run them, each one run at a time:
// a worker is a process of its own (worker_process.h) so that a run can be stopped
// part-way and a broken one takes down only its worker. Runs wait in one bounded queue;
// each worker has a thread here that hands it the next run and waits for its answer.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/run_check.h"

// One worker: re-runs replays one after the other.
class RunWorker {
 public:
  virtual ~RunWorker() = default;
  // Re-runs the replay. A worker that could not finish (it died, or went over its CPU
  // time) answers with a FailedCheck and is no longer alive().
  virtual RunCheck Check(const std::string& replay) = 0;
  virtual bool alive() const = 0;
};
// Makes a ready worker; throws StartupError when it cannot.
using WorkerMaker = std::function<std::unique_ptr<RunWorker>()>;

class RunWorkers {
 public:
  // Makes `workers` workers at once (a StartupError from one is thrown here); at most
  // `capacity` runs wait beyond those being re-run.
  RunWorkers(WorkerMaker make, int workers, int capacity);
  ~RunWorkers();

  using Done = std::function<void(RunCheck)>;
  // Queues the run (`id` names it in the log); `done` is called on a worker's thread
  // with its check. False when `capacity` runs are already waiting.
  bool Submit(std::string replay, std::string id, Done done);
  // Answers the waiting runs with a refusal, lets the running ones finish and ends the
  // threads; every `done` has been called when it returns.
  void Stop();

  size_t waiting() const;
  int64_t checks() const;  // runs re-run so far
  int64_t replaced() const;  // workers replaced after they died or were stopped

 private:
  struct Job {
    std::string replay;
    std::string id;
    Done done;
  };
  void Serve(std::unique_ptr<RunWorker> worker);

  WorkerMaker make_;
  const size_t capacity_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  int64_t checks_ = 0;
  int64_t replaced_ = 0;
  std::vector<std::thread> threads_;
};
