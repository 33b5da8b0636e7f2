// Murkhollow in the browser: the same game on the web backend. Its files live in the
// folder /murkhollow of the page's file system: gfx/ packaged with the page, the table
// kept in the browser's storage.
#include <string>

#include "app/program_run.h"
#include "app/replay_keeper.h"
#include "app/shell.h"
#include "platform/graphics.h"
#include "platform/web/web_backend.h"
#include "platform/web/web_page.h"
#include "platform/web/web_storage.h"
#include "records/startup_error.h"

int main() {
  const ProgramRun run(MakeWebBackend());
  OpenStoredFiles("/murkhollow");
  // The page's store keeps files by name in one flat folder and never deletes one: until
  // it keeps replays/ as the desktop does, the page writes no replays.
  SetKeepingReplays(false);
  try {
    App::Startup();
  } catch (const StartupError& failure) {
    ShowError(std::string("Murkhollow cannot start: ") + failure.what());
    return STARTUP_FAILURE_STATUS;
  }
  const int status = App::Main();
  if (status == 0) ShowEndPage();
  return status;
}
