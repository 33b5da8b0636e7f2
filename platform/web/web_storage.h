// Files that outlive the page: the browser's IndexedDB, through Emscripten's IDBFS. The
// game reads and writes its files in its own folder as on the desktop; the stored copies
// are brought in before start-up and every replaced file is stored again at once.
#pragma once

#include <string>

// Makes dir (holding the packaged gfx/) the working folder, fills it with the stored
// files and stores each file replaced from now on. Waits for the browser's storage.
void OpenStoredFiles(const std::string& dir);
