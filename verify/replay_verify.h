// The replay verifier: re-runs a recorded game on the headless backend, from its starting
// state, with the game's own code, and says whether it finishes in the recorded time.
// `murkhollow-sim --verify` prints its verdict; a server can link it to check results.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct ReplayVerdict {
  enum class Kind { VERIFIED, MISMATCH, REFUSED };
  Kind kind = Kind::REFUSED;
  int64_t simulated_ms = -1;  // re-simulated finishing time, -1 when the game did not finish
  int64_t recorded_ms = -1;   // finishing time written in the replay, -1 when none
  int64_t frames = 0;         // frames in the replay
  std::string name;           // the confirmed name, UTF-8 ("" when none)
  std::string reason;         // why, for MISMATCH and REFUSED
  int max_presses_per_second = 0;  // most left presses within any 1000 ms of game clock
  std::string race;           // the race the game was played in, re-run on its course; "" = free play
  int64_t rules_version = 1;  // the game's rules it was played under
};

const char* VerdictWord(ReplayVerdict::Kind kind);  // "verified", "mismatch", "refused"
// The one line of JSON that --verify prints: verdict, time_ms (re-simulated),
// recorded_ms, frames, name, max_presses_per_second, race ("" for free play), and reason
// when not verified.
std::string VerdictJson(const ReplayVerdict& verdict);

class ProgramRun;

// One per process (the game's state is global): loads the art from `dir` (the folder
// holding gfx/) on the headless backend. Throws StartupError on broken art.
class ReplayVerifier {
 public:
  explicit ReplayVerifier(const std::string& dir);
  ~ReplayVerifier();
  ReplayVerifier(const ReplayVerifier&) = delete;
  ReplayVerifier& operator=(const ReplayVerifier&) = delete;
  // Re-runs the replay headless from its starting state; not thread-safe.
  ReplayVerdict Verify(std::span<const uint8_t> bytes);

  // The fingerprint of the pictures loaded, which a replay must carry.
  uint64_t Fingerprint() const { return fingerprint_; }

 private:
  std::unique_ptr<ProgramRun> run_;
  uint64_t fingerprint_ = 0;
};
