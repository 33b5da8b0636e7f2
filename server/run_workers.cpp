/*
 * Runs one thread per worker; each thread takes replays off a shared bounded queue, has its own
 * worker re-run them and calls each job's done callback with the result. One mutex guards the
 * queue, the stopping flag and the counters, and a condition variable wakes idle threads when a
 * job arrives or Stop is called. Each thread checks its worker before and after a job and makes a
 * new one when it is dead, trying again every second while making fails. Stop empties the queue,
 * refuses what was waiting and joins every thread.
 */
#include "server/run_workers.h"

#include <chrono>
#include <iostream>

#include "records/startup_error.h"

// All workers are made before any thread starts, so a throw from make_ leaves threads_ empty and
// nothing unjoined is destroyed.
RunWorkers::RunWorkers(WorkerMaker make, int workers, int capacity)
    : make_(std::move(make)), capacity_(static_cast<size_t>(capacity)) {
  std::vector<std::unique_ptr<RunWorker>> made;
  for (int i = 0; i < workers; ++i) made.push_back(make_());
  // Each thread owns its worker outright; the lambda is mutable so the worker can be moved into
  // Serve.
  for (auto& worker : made) threads_.emplace_back([this, w = std::move(worker)]() mutable { Serve(std::move(w)); });
}

RunWorkers::~RunWorkers() { Stop(); }

bool RunWorkers::Submit(std::string replay, std::string id, Done done) {
  std::lock_guard lock(mutex_);
  // Jobs already taken by a thread no longer count, so with capacity 16 and 4 workers up to 20
  // runs can be in hand at once.
  if (stopping_ || jobs_.size() >= capacity_) return false;
  jobs_.push_back({std::move(replay), std::move(id), std::move(done)});
  wake_.notify_one();
  return true;
}

void RunWorkers::Stop() {
  std::deque<Job> left;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // The waiting jobs are taken out under the lock, but their done callbacks run after it is
    // released.
    left.swap(jobs_);
  }
  wake_.notify_all();
  for (Job& job : left) job.done(FailedCheck("the server is stopping; send the run again later"));
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
}

void RunWorkers::Serve(std::unique_ptr<RunWorker> worker) {
  // A dead worker is replaced at once, so that the next run does not wait for the art to
  // load; one that cannot be started is tried again each second.
  auto replace = [&] {
    while (!worker || !worker->alive()) {
      {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
      }
      try {
        worker = make_();
        std::lock_guard lock(mutex_);
        ++replaced_;
      } catch (const std::exception& failure) {
        std::cerr << "murkhollow-server: cannot start a worker: " << failure.what() << "\n";
        worker.reset();
        std::this_thread::sleep_for(std::chrono::seconds(1));
      }
    }
  };
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Stopping wins over a queued job; any job still queued then was swapped out by Stop and
      // refused there.
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // It may have died while idle.
    replace();
    // The worker is null only when replace gave up because the store is stopping.
    RunCheck check = worker ? worker->Check(job.replay) : FailedCheck("the server is stopping; send the run again later");
    if (worker && !worker->alive()) {
      std::cerr << "murkhollow-server: the worker re-running run " << job.id << " ended (" << check.reason
                << "); starting another\n";
    }
    {
      std::lock_guard lock(mutex_);
      ++checks_;
    }
    job.done(std::move(check));
    replace();
  }
}

size_t RunWorkers::waiting() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

int64_t RunWorkers::checks() const {
  std::lock_guard lock(mutex_);
  return checks_;
}

int64_t RunWorkers::replaced() const {
  std::lock_guard lock(mutex_);
  return replaced_;
}
