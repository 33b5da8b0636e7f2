// What the server checks of a sent run itself, before and after it is re-run: the bytes
// are read once into a SentRun (its ids and the pre-check), and a re-run's RunCheck is
// judged against the table's rules. No HTTP and no storage here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "verify/replay_verify.h"

// The longest game the table takes: 20 minutes of 16 ms frames.
constexpr uint32_t MAX_RUN_FRAMES = 75000;
// A hand clicks at most this many times in one second; a run with more is assisted.
constexpr int MAX_PRESSES_PER_SECOND = 25;

// A run as sent, read once for everything the server decides without re-running it.
struct SentRun {
  std::string bytes;  // the replay file, as sent; what a worker re-runs
  std::string id;     // ReplayId of the bytes
  std::string game;   // GameId of the game in it
  uint32_t frames = 0;
  std::optional<std::string> sent_name;  // a name sent with the run (?name=), UTF-8
};

// A sent body read as a run, or why it cannot be one (not a replay, or a game longer
// than the table takes): such a run never waits for a worker.
struct SentRunReading {
  std::optional<SentRun> run;
  std::string refusal;
};
SentRunReading ReadSentRun(std::string bytes);

// What the server learns from re-running a replay.
struct RunCheck {
  ReplayVerdict::Kind verdict = ReplayVerdict::Kind::REFUSED;
  std::string reason;               // why, when not verified
  int64_t time_ms = -1;             // the re-simulated finishing time, -1 when unfinished
  int64_t frames = 0;               // frames in the replay
  std::string name;                 // the confirmed name, UTF-8
  int max_presses_per_second = 0;   // most presses within any 1000 ms of game clock
  std::string race;                 // the race the game was played in; "" = free play
  int64_t rules_version = 1;        // the version of the game's rules it was played under
};
RunCheck RunCheckFrom(const ReplayVerdict& verdict);
// A run that could not be re-run to its end (its worker died, or ran out of time).
RunCheck FailedCheck(std::string reason);

// Why a re-run run is not entered: the verifier's verdict, an unfinished game, an
// assisted one, a name the game's name entry could not have made. Nothing when it is
// entered.
struct RunRefusal {
  std::string message;
  ReplayVerdict::Kind verdict = ReplayVerdict::Kind::REFUSED;
};
std::optional<RunRefusal> JudgeRun(const RunCheck& check);
