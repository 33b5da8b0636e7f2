// Files that outlive the page: the browser's IndexedDB, through Emscripten's IDBFS. The
// game reads and writes its files in its own folder as on the desktop; the stored copies
// are brought in before start-up, and a file read again and replaced under its lock
// (the table, when a result is entered) is so within one IndexedDB transaction.
#pragma once

#include <string>

// Makes dir (holding the packaged gfx/) the working folder, fills it with the stored
// files and stores each file replaced under its lock from now on. Waits for the browser's storage.
void OpenStoredFiles(const std::string& dir);
