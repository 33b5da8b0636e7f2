#include "server/rate_limit.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::chrono::seconds FORGET_EVERY{60};

}  // namespace

bool RateLimit::Take(const std::string& address, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (now - last_forget_ >= FORGET_EVERY) Forget(now);
  const Clock::duration share = std::chrono::duration_cast<Clock::duration>(std::chrono::minutes(1)) / per_minute_;
  Bucket& full_at = buckets_.try_emplace(address, now).first->second;
  full_at = std::max(full_at, now);
  if (full_at - now > std::chrono::minutes(1) - share) return false;
  full_at += share;
  return true;
}

void RateLimit::Forget(Clock::time_point now) {
  // An address whose bucket is full again need not be remembered, so the map holds only
  // the addresses that sent runs within the last minute.
  std::erase_if(buckets_, [now](const auto& entry) { return entry.second <= now; });
  last_forget_ = now;
}

size_t RateLimit::remembered() const {
  std::lock_guard lock(mutex_);
  return buckets_.size();
}
