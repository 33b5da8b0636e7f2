// Murkhollow: a mouse-driven time trial. No command line, no settings. Where its files
// are is chosen when it is built: beside the program (the build folder, an install for
// one user) or, for the package installed for everyone, the pictures in a folder of the
// system and each player's highscore table in their own home.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/program_run.h"
#include "app/shell.h"
#include "platform/graphics.h"
#include "platform/program_dir.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/user_data_dir.h"
#include "records/highscore.h"
#include "records/startup_error.h"

// The folder holding gfx/, relative to the program's folder.
#ifndef MURKHOLLOW_FILES_DIR
#define MURKHOLLOW_FILES_DIR "."
#endif
// 1: highscore.dat in the player's data folder; 0: in the folder of the files.
#ifndef MURKHOLLOW_SCORES_IN_HOME
#define MURKHOLLOW_SCORES_IN_HOME 0
#endif

int main() {
  const ProgramRun run(MakeSdlBackend());
  const std::string dir = ExecutableDirectory();
  if (dir.empty()) {
    ShowError("Murkhollow cannot find the folder it was started from.");
    return STARTUP_FAILURE_STATUS;
  }
  const bool files_beside = std::string_view(MURKHOLLOW_FILES_DIR) == ".";
  const std::string files =
      files_beside ? dir : (std::filesystem::path(dir) / MURKHOLLOW_FILES_DIR).lexically_normal().string();
  if (::chdir(files.c_str()) != 0) {
    ShowError("Murkhollow cannot start: " + files + ": " + std::strerror(errno));
    return STARTUP_FAILURE_STATUS;
  }
  if (MURKHOLLOW_SCORES_IN_HOME) {
    const std::string data = UserDataDirectory();
    highscore_path = data.empty() ? "" : data + "/murkhollow/" + HIGHSCORE_FILE;
  }
  try {
    App::Startup();
  } catch (const StartupError& failure) {
    // Beside the program a name under gfx/ says where the file is; elsewhere say the folder.
    const std::string where = files_beside ? "" : files + "/";
    ShowError("Murkhollow cannot start: " + where + failure.what());
    return STARTUP_FAILURE_STATUS;
  }
  return App::Main();
}
