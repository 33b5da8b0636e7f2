// murkhollow-sim: the game's own start-up and frame loop on the headless backend, driven
// by commands on standard input. docs/simulator.md describes the commands and their answers.
#include <unistd.h>

#include <cstring>
#include <iostream>
#include <string>

#include "app/program_run.h"
#include "app/shell.h"
#include "platform/graphics.h"
#include "platform/headless/headless_backend.h"
#include "records/startup_error.h"
#include "sim/sim_session.h"

int main(int argc, char** argv) {
  std::string dir = ".";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc) {
      dir = argv[++i];
    } else {
      std::cerr << "usage: murkhollow-sim [--dir DIR]\n";
      return 2;
    }
  }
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
