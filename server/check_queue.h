// The replays waiting to be re-run, and the one thread that re-runs them: the game's
// state is global, so runs are checked one after the other. Request threads wait for
// their own run's result.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "server/run_check.h"

class CheckQueue {
 public:
  // At most `capacity` runs wait; a run that takes more than `cpu_limit_ms` of the
  // thread's CPU time is refused.
  CheckQueue(RunChecker& checker, int capacity, int64_t cpu_limit_ms);
  ~CheckQueue();

  // The future result of the run, or nothing when `capacity` runs are already waiting.
  std::optional<std::future<RunCheck>> Submit(std::string replay);

  RunChecker& checker() { return checker_; }
  // Checks made so far and the CPU time they took, for the benchmark's figures.
  int64_t checks() const;
  size_t waiting() const;
  int64_t cpu_us() const;

 private:
  struct Job {
    std::string replay;
    std::promise<RunCheck> result;
  };
  void Work();

  RunChecker& checker_;
  const size_t capacity_;
  const int64_t cpu_limit_ms_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  int64_t checks_ = 0;
  int64_t cpu_us_ = 0;
  std::thread worker_;
};
