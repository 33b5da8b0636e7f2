// What the server needs to know of a replay it re-ran: the verifier's verdict, as the
// request threads see it. The program fills it from the game's own replay verifier.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct RunCheck {
  std::string verdict;              // "verified", "mismatch" or "refused"
  std::string reason;               // why, for "mismatch" and "refused"
  int64_t time_ms = -1;             // the re-simulated finishing time, -1 when unfinished
  int64_t frames = 0;               // frames in the replay
  std::string name;                 // the confirmed name, UTF-8
  int max_presses_per_second = 0;   // most presses within any 1000 ms of game clock
  std::string race;                 // the race the game was played in; "" = free play
  int64_t rules_version = 1;        // the version of the game's rules it was played under
};

// Re-runs replays, one at a time: the game behind it has one global state.
class RunChecker {
 public:
  virtual ~RunChecker() = default;
  // Why the replay is refused without re-running it, or "": a cheap look at its header,
  // safe on any thread, so that a run that cannot pass never waits for the verifier.
  virtual std::string Precheck(std::span<const uint8_t> replay) = 0;
  // Re-runs the replay; one call at a time.
  virtual RunCheck Check(std::span<const uint8_t> replay) = 0;
};
