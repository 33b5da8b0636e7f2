// A page for the browser tests of the stored table: each tab of it holds the game's
// highscore table as the game does (read from the browser's storage at start-up) and,
// when the test asks it, enters a result into it as the game-over screen does. Two tabs
// of one browser profile are two copies of the game on one table, without playing.
#include <emscripten.h>
#include <sys/stat.h>

#include <string>

#include "platform/web/web_storage.h"
#include "records/highscore.h"

namespace {

// The test's request in murkhollowTabs.pending: a name and a time; false when none.
EM_JS(int, TakeRequest, (char* name, int size, int* time), {
  const tabs = globalThis.murkhollowTabs;
  if (!tabs || !tabs.pending) return 0;
  stringToUTF8(tabs.pending.name, name, size);
  HEAP32[time >> 2] = tabs.pending.time;
  tabs.pending = null;
  return 1;
});

// The table this tab shows, one "name time" line per entry, for the test to read.
EM_JS(void, ShowTable, (const char* table), {
  const tabs = globalThis.murkhollowTabs = globalThis.murkhollowTabs || {};
  tabs.table = UTF8ToString(table);
  tabs.entered = (tabs.entered || 0) + (tabs.ready ? 1 : 0);
  tabs.ready = true;
});

void Show() {
  std::string table;
  for (const auto& entry : highscores) table += TextToBytes(entry->name) + " " + std::to_string(entry->time) + "\n";
  ShowTable(table.c_str());
}

}  // namespace

int main() {
  ::mkdir("/murkhollow", 0755);
  OpenStoredFiles("/murkhollow");
  highscores = THighscore::Load();
  Show();
  for (;;) {
    char name[64];
    int time = 0;
    if (TakeRequest(name, sizeof name, &time)) {
      THighscore::UnNewAll();
      THighscore::Enter(TextFromBytes(name), time);
      Show();
    }
    emscripten_sleep(10);
  }
}
