#include "platform/web/web_storage.h"

#include <emscripten.h>
#include <unistd.h>

#include <cstdio>

#include "platform/folder.h"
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

// Copies stored files into the working folder, and those of its subfolders (replays/).
EM_JS(void, BringStoredFiles, (), {
  const copy = (from, to) => {
    for (const name of FS.readdir(from)) {
      if (name == "." || name == "..") continue;
      const mode = FS.stat(from + "/" + name).mode;
      if (FS.isFile(mode)) {
        FS.writeFile(to + name, FS.readFile(from + "/" + name));
      } else if (FS.isDir(mode)) {
        try { FS.mkdir(to + name); } catch (e) {}
        copy(from + "/" + name, to + name + "/");
      }
    }
  };
  copy("/stored", "");
});

// Changes the store to match the working folder at one path (a file replaced, or deleted)
// and writes it to IndexedDB. Writes queue behind one another; murkhollowStore.written
// counts those finished, for tests that reload the page. The page's own script hears of
// every change (murkhollowShare.stored), to offer the replays it now has.
EM_JS(void, StoreChange, (const char* path_pointer, int removed), {
  const path = UTF8ToString(path_pointer);
  const cwd = FS.cwd() + "/";
  let relative = path.startsWith(cwd) ? path.substring(cwd.length) : path;
  while (relative.startsWith("/")) relative = relative.substring(1);
  const parts = relative.split("/");
  let folder = "/stored";
  for (const part of parts.slice(0, -1)) {
    folder += "/" + part;
    try { FS.mkdir(folder); } catch (e) {}
  }
  const stored = "/stored/" + relative;
  if (removed) {
    try { FS.unlink(stored); } catch (e) {}
  } else {
    FS.writeFile(stored, FS.readFile(path));
  }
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
  if (typeof murkhollowShare != "undefined") murkhollowShare.stored(relative, removed != 0);
});

void OnReplaced(const std::string& path) { StoreChange(path.c_str(), 0); }
void OnRemoved(const std::string& path) { StoreChange(path.c_str(), 1); }

}  // namespace

void OpenStoredFiles(const std::string& dir) {
  MountStore();
  if (::chdir(dir.c_str()) != 0) std::perror(dir.c_str());
  BringStoredFiles();
  SetReplacedFileHook(OnReplaced);
  SetRemovedFileHook(OnRemoved);
}
