#include "server/rate_limit.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::chrono::seconds FORGET_EVERY{60};

}  // namespace

bool RateLimit::Take(const std::string& address, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (now - last_forget_ >= FORGET_EVERY) Forget(now);
  const double full = per_minute_;
  auto [found, added] = buckets_.try_emplace(address, Bucket{full, now});
  Bucket& bucket = found->second;
  const double minutes = std::chrono::duration<double, std::ratio<60>>(now - bucket.updated).count();
  bucket.runs = std::min(full, bucket.runs + minutes * full);
  bucket.updated = now;
  if (bucket.runs < 1) return false;
  bucket.runs -= 1;
  return true;
}

void RateLimit::Forget(Clock::time_point now) {
  // A bucket that has had a minute to refill is full again: the address need not be
  // remembered, so the map holds only the addresses of the last minute.
  std::erase_if(buckets_, [now](const auto& entry) { return now - entry.second.updated >= std::chrono::minutes(1); });
  last_forget_ = now;
}

size_t RateLimit::remembered() const {
  std::lock_guard lock(mutex_);
  return buckets_.size();
}
