// Murkhollow: a mouse-driven time trial. No command line, no settings: the game's files
// live beside the program.
#include <unistd.h>

#include <cstring>
#include <string>

#include "app/program_run.h"
#include "app/shell.h"
#include "platform/graphics.h"
#include "platform/program_dir.h"
#include "platform/sdl/sdl_backend.h"
#include "records/startup_error.h"

int main() {
  const ProgramRun run(MakeSdlBackend());
  const std::string dir = ExecutableDirectory();
  if (dir.empty() || ::chdir(dir.c_str()) != 0) {
    ShowError("Murkhollow cannot find the folder it was started from.");
    return 1;
  }
  try {
    App::Startup();
  } catch (const StartupError& failure) {
    ShowError(std::string("Murkhollow cannot start: ") + failure.what());
    return 1;
  }
  return App::Main();
}
