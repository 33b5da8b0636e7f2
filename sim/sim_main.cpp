// murkhollow-sim: the game's own start-up and frame loop on the headless backend, driven
// by commands on standard input; docs/simulator.md describes the commands and their
// answers. With --verify it re-runs a replay instead and prints its verdict.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "app/program_run.h"
#include "app/shell.h"
#include "platform/graphics.h"
#include "platform/headless/headless_backend.h"
#include "records/startup_error.h"
#include "verify/replay_verify.h"
#include "sim/sim_session.h"

namespace {

// --verify FILE: the verdict as one line of JSON; status 0 verified, 1 mismatch, 2 refused.
int VerifyFile(const std::string& dir, const std::string& path) {
  ReplayVerdict verdict;
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes;
  if (file) bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  if (!file && !file.eof()) {
    verdict.reason = "cannot read " + path + ": " + std::strerror(errno);
  } else {
    try {
      ReplayVerifier verifier(dir);
      verdict = verifier.Verify(bytes);
    } catch (const StartupError& failure) {
      ShowError(std::string("Murkhollow cannot start: ") + failure.what());
      return 2;
    }
  }
  std::cout << VerdictJson(verdict) << "\n";
  return verdict.kind == ReplayVerdict::Kind::VERIFIED ? 0 : verdict.kind == ReplayVerdict::Kind::MISMATCH ? 1 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dir = ".";
  std::string verify;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) {
      dir = argv[++i];
    } else if (std::strcmp(argv[i], "--verify") == 0 && i + 1 < argc) {
      verify = argv[++i];
    } else {
      std::cerr << "usage: murkhollow-sim [--dir DIR] [--verify REPLAY]\n";
      return 2;
    }
  }
  if (!verify.empty()) return VerifyFile(dir, verify);
  if (::chdir(dir.c_str()) != 0) {
    std::cerr << "murkhollow-sim: cannot enter " << dir << ": " << std::strerror(errno) << "\n";
    return 2;
  }

  auto owned = std::make_unique<HeadlessBackend>(100000);
  HeadlessBackend& backend = *owned;
  const ProgramRun run(std::move(owned));
  try {
    App::Startup();
  } catch (const StartupError& failure) {
    ShowError(std::string("Murkhollow cannot start: ") + failure.what());
    return STARTUP_FAILURE_STATUS;
  }
  App::OpenWindow();

  SimSession session(backend, std::cout);
  for (std::string line; std::getline(std::cin, line);) {
    if (!session.Execute(line)) return 0;
  }
  return 0;
}
