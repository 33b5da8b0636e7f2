// Murkhollow: a mouse-driven time trial. Started without arguments it is the game; the
// command line only adds racing (--race), watching a recorded game (--replay), --help
// and --version. No settings. Where its files are is chosen when it is built: beside the program (the build folder, an install for
// one user) or, for the package installed for everyone, the pictures in a folder of the
// system and each player's highscore table in their own home.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_run.h"
#include "app/replay_watch.h"
#include "app/shell.h"
#include "platform/graphics.h"
#include "platform/program_dir.h"
#include "platform/race.h"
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

#ifndef MURKHOLLOW_VERSION
#define MURKHOLLOW_VERSION "?"
#endif

namespace {

constexpr const char* USAGE =
    "usage: murkhollow [--race daily|CODE] [--replay last|N|FILE] [--help] [--version]\n"
    "  (no arguments)       play the game\n"
    "  --race daily         play today's race (a UTC day): every game on one course\n"
    "  --race CODE          play the race CODE: daily-YYYY-MM-DD, or 1-32 of a-z 0-9 -\n"
    "  --replay last        watch the last game played\n"
    "  --replay N           watch the game of row N (1-10) of the highscore table\n"
    "  --replay FILE        watch a replay file (.mhr)\n"
    "  --help               show this help\n"
    "  --version            show the version\n";

// What the command line asks for; an empty replay is playing the game.
struct Command {
  enum { PLAY, WATCH, HELP, VERSION, WRONG } what = PLAY;
  std::string replay;  // for WATCH: "last", a row, or a file path made absolute
  std::string race;    // for PLAY: the race's code ("daily" resolved), "" = free play
  std::string error;   // for WRONG: what is wrong, "" = only the usage
};

Command ReadCommandLine(int argc, char** argv) {
  Command command;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return command;
  if (args.size() == 1 && args[0] == "--help") command.what = Command::HELP;
  else if (args.size() == 1 && args[0] == "--version") command.what = Command::VERSION;
  else if (args.size() == 2 && args[0] == "--replay" && !args[1].empty()) command.what = Command::WATCH;
  else if (args.size() == 2 && args[0] == "--race") {
    if (auto race = ParseRaceCode(args[1], &command.error)) command.race = *race;
    else command.what = Command::WRONG;
  } else command.what = Command::WRONG;
  if (command.what == Command::WATCH) {
    command.replay = args[1];
    // A file is named from where the program was started; the program then moves to its own folder.
    const bool keyword = args[1] == "last" || args[1].find_first_not_of("0123456789") == std::string::npos;
    if (!keyword) command.replay = std::filesystem::absolute(args[1]).lexically_normal().string();
  }
  return command;
}

}  // namespace

int main(int argc, char** argv) {
  const Command command = ReadCommandLine(argc, argv);
  if (command.what == Command::HELP || command.what == Command::VERSION) {
    std::fputs(command.what == Command::HELP ? USAGE : "Murkhollow " MURKHOLLOW_VERSION "\n", stdout);
    return 0;
  }
  if (command.what == Command::WRONG) {
    if (!command.error.empty()) std::fprintf(stderr, "murkhollow: %s\n", command.error.c_str());
    std::fputs(USAGE, stderr);
    return 2;
  }
  SetRace(command.race);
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
  if (command.what == Command::WATCH) {
    ReplayFile replay;
    const std::string problem = LoadReplayToWatch(command.replay, replay);
    if (!problem.empty()) {
      ShowError("Murkhollow cannot play the replay: " + problem);
      return 1;
    }
    return App::Watch(std::move(replay));
  }
  return App::Main();
}
