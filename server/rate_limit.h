// How many runs each client address may send: a bucket of `per_minute` runs per address
// that refills steadily, one run every minute / `per_minute`. Kept in this process's memory only, never stored; behind a load
// balancer each process counts its own clients.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimit {
 public:
  using Clock = std::chrono::steady_clock;
  explicit RateLimit(int per_minute) : per_minute_(per_minute) {}

  // Takes one run from the address's bucket; false when it is empty.
  bool Take(const std::string& address, Clock::time_point now = Clock::now());
  // Addresses remembered now (full buckets are forgotten).
  size_t remembered() const;

 private:
  // When the address's bucket is full again: each run moves it one share of the minute
  // later, and a run is refused while it is more than the minute, less a share, away.
  using Bucket = Clock::time_point;
  void Forget(Clock::time_point now);

  const int per_minute_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  Clock::time_point last_forget_;
};
