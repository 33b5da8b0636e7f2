#include "platform/web/web_storage.h"

#include <emscripten.h>
#include <unistd.h>

#include <cstdio>

#include "platform/stream.h"

namespace {

// Mounts the store and reads it from IndexedDB; a browser without storage leaves it empty.
EM_ASYNC_JS(void, MountStore, (), {
  FS.mkdir("/stored");
  FS.mount(IDBFS, {}, "/stored");
  await new Promise(resolve => FS.syncfs(true, err => {
    if (err) console.warn("stored files cannot be read", err);
    resolve();
  }));
});

// Copies stored files into the working folder.
EM_JS(void, BringStoredFiles, (), {
  for (const name of FS.readdir("/stored")) {
    if (name == "." || name == "..") continue;
    if (FS.isFile(FS.stat("/stored/" + name).mode)) FS.writeFile(name, FS.readFile("/stored/" + name));
  }
});

// Stores a copy of a file and writes the store to IndexedDB. Writes queue behind one
// another; murkhollowStore.written counts those finished, for tests that reload the page.
EM_JS(void, StoreFile, (const char* path_pointer), {
  const path = UTF8ToString(path_pointer);
  const name = path.substring(path.lastIndexOf("/") + 1);
  FS.writeFile("/stored/" + name, FS.readFile(path));
  const store = globalThis.murkhollowStore = globalThis.murkhollowStore || {written: 0, busy: false, again: false};
  const write = () => {
    store.busy = true;
    FS.syncfs(false, err => {
      if (err) console.warn("stored files cannot be written", err);
      store.busy = false;
      store.written++;
      if (store.again) {
        store.again = false;
        write();
      }
    });
  };
  if (store.busy) store.again = true;
  else write();
});

void OnReplaced(const std::string& path) { StoreFile(path.c_str()); }

}  // namespace

void OpenStoredFiles(const std::string& dir) {
  MountStore();
  if (::chdir(dir.c_str()) != 0) std::perror(dir.c_str());
  BringStoredFiles();
  SetReplacedFileHook(OnReplaced);
}
