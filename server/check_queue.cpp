#include "server/check_queue.h"

#include <pthread.h>

#include <ctime>

namespace {

int64_t ThreadCpuMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

}  // namespace

CheckQueue::CheckQueue(RunChecker& checker, int capacity, int64_t cpu_limit_ms)
    : checker_(checker), capacity_(static_cast<size_t>(capacity)), cpu_limit_ms_(cpu_limit_ms),
      worker_([this] { Work(); }) {}

CheckQueue::~CheckQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
}

std::optional<std::future<RunCheck>> CheckQueue::Submit(std::string replay) {
  std::lock_guard lock(mutex_);
  if (jobs_.size() >= capacity_) return std::nullopt;
  jobs_.push_back({std::move(replay), {}});
  std::future<RunCheck> result = jobs_.back().result.get_future();
  wake_.notify_one();
  return result;
}

void CheckQueue::Work() {
  // Named, so that its CPU time can be read apart from the rest (the benchmark does).
  pthread_setname_np(pthread_self(), "verifier");
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, with nobody left waiting
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    const int64_t start = ThreadCpuMicroseconds();
    RunCheck check;
    try {
      const auto* bytes = reinterpret_cast<const uint8_t*>(job.replay.data());
      check = checker_.Check({bytes, job.replay.size()});
    } catch (const std::exception& failure) {
      check = RunCheck{};
      check.verdict = "refused";
      check.reason = std::string("the replay could not be checked: ") + failure.what();
    }
    const int64_t used = ThreadCpuMicroseconds() - start;
    // The verifier cannot be stopped part-way (the game's state would be left half-run);
    // the replay's size bounds how long it can take, and a run that took longer than
    // the limit is refused all the same.
    if (used > cpu_limit_ms_ * 1000) {
      check = RunCheck{};
      check.verdict = "refused";
      check.reason = "re-running the replay took " + std::to_string(used / 1000) +
                     " ms of CPU time, more than the limit of " + std::to_string(cpu_limit_ms_) + " ms";
    }
    {
      std::lock_guard lock(mutex_);
      ++checks_;
      cpu_us_ += used;
    }
    job.result.set_value(std::move(check));
  }
}

int64_t CheckQueue::checks() const {
  std::lock_guard lock(mutex_);
  return checks_;
}

int64_t CheckQueue::cpu_us() const {
  std::lock_guard lock(mutex_);
  return cpu_us_;
}

size_t CheckQueue::waiting() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}
