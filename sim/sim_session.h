// The simulator's command interpreter: runs the game's own frame loop on the headless
// backend, driven by one command per line, answering on an output stream.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

class HeadlessBackend;

class SimSession {
 public:
  SimSession(HeadlessBackend& backend, std::ostream& out) : backend_(backend), out_(out) {}

  // Runs one command line. False when the simulator ends: quit, or the game ended by
  // itself (after printing `exit <clock>`); the simulator's status is 0 either way.
  bool Execute(const std::string& line);

 private:
  bool RunFrames(int64_t count);
  void Error(const std::string& what);

  HeadlessBackend& backend_;
  std::ostream& out_;
  int frames_run_ = 0;
};

// The observable state as one line of JSON.
std::string SimStateJson(int frames_run);
