#include "platform/web/web_storage.h"

#include <emscripten.h>
#include <unistd.h>

#include <cstdio>

#include "platform/file_lock.h"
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

// What the store's functions share: the IndexedDB key of a file of the working folder,
// the lock's open transaction, and murkhollowStore.written, the changes finished (tests
// that reload the page wait for it).
EM_JS(void, InstallStore, (), {
  globalThis.murkhollowStore = {
    written: 0,
    change: null,
    key(path) {
      const cwd = FS.cwd() + "/";
      let relative = path.startsWith(cwd) ? path.substring(cwd.length) : path;
      while (relative.startsWith("/")) relative = relative.substring(1);
      return relative;
    },
    // The mounted copy follows the working folder too, for the page's script and tests
    // that look at it; it is never synced as a whole (see StoreChange).
    mirror(relative, path, removed) {
      try {
        const parts = relative.split("/");
        for (let i = 1; i < parts.length; i++) {
          try { FS.mkdir("/stored/" + parts.slice(0, i).join("/")); } catch (e) {}
        }
        if (removed) FS.unlink("/stored/" + relative);
        else FS.writeFile("/stored/" + relative, FS.readFile(path));
      } catch (e) {}
    },
  };
});

// A locked file is read again and replaced within one read-write transaction of the
// store's IndexedDB database, in the records IDBFS reads at start-up. Two tabs of one
// browser profile are two copies of the game on one table: the browser runs their
// transactions one after the other, so the second reads what the first stored.
EM_ASYNC_JS(void, BeginStoredChange, (const char* path_pointer), {
  const path = UTF8ToString(path_pointer);
  const store = globalThis.murkhollowStore;
  const key = "/stored/" + store.key(path);
  try {
    const db = await new Promise((resolve, reject) => IDBFS.getDB("/stored", (err, db) => err ? reject(err) : resolve(db)));
    const transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
    const files = transaction.objectStore(IDBFS.DB_STORE_NAME);
    const done = new Promise(resolve => {
      transaction.oncomplete = () => resolve(null);
      transaction.onabort = transaction.onerror = () => resolve(transaction.error || "aborted");
    });
    const record = await new Promise((resolve, reject) => {
      const request = files.get(key);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    // The game reads the file again as soon as this returns, while the transaction is
    // still active; no stored copy leaves the working one as it is.
    if (record && record.contents) FS.writeFile(path, record.contents);
    store.change = {key: key, files: files, done: done};
  } catch (err) {
    console.warn("stored files cannot be read", err);
    store.change = null;
  }
});

// Waits until the locked file's transaction has finished, stored or not.
EM_ASYNC_JS(void, FinishStoredChange, (), {
  const store = globalThis.murkhollowStore;
  if (!store.change) return;
  const failure = await store.change.done;
  if (failure) console.warn("stored files cannot be written", failure);
  store.change = null;
  store.written++;
});

// Writes one change of the working folder (a file replaced, or deleted) to the store. The
// locked file goes into its open transaction; any other change is a transaction of its
// own that touches that file (and the records of its folders) alone, so a tab never
// writes its old copies of the other files over what another tab stored since. The
// page's own script hears of every change (murkhollowShare.stored), to offer the replays
// it now has.
EM_JS(void, StoreChange, (const char* path_pointer, int removed), {
  const path = UTF8ToString(path_pointer);
  const store = globalThis.murkhollowStore;
  const relative = store.key(path);
  const key = "/stored/" + relative;
  store.mirror(relative, path, removed);
  const notify = () => {
    if (typeof murkhollowShare != "undefined") murkhollowShare.stored(relative, removed != 0);
  };
  try {
    if (!removed && store.change && store.change.key == key) {
      store.change.files.put({timestamp: new Date(), mode: FS.stat(path).mode, contents: FS.readFile(path)}, key);
      notify();
      return;
    }
    const record = removed ? null : {timestamp: new Date(), mode: FS.stat(path).mode, contents: FS.readFile(path)};
    const folders = [];
    const parts = relative.split("/");
    for (let i = 1; i < parts.length; i++) {
      const folder = parts.slice(0, i).join("/");
      folders.push({key: "/stored/" + folder, entry: {timestamp: new Date(), mode: FS.stat(folder).mode}});
    }
    IDBFS.getDB("/stored", (err, db) => {
      if (err) {
        console.warn("stored files cannot be written", err);
        store.written++;
        return;
      }
      const transaction = db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
      const files = transaction.objectStore(IDBFS.DB_STORE_NAME);
      for (const folder of folders) files.put(folder.entry, folder.key);
      if (removed) files.delete(key);
      else files.put(record, key);
      transaction.oncomplete = () => store.written++;
      transaction.onabort = transaction.onerror = () => {
        console.warn("stored files cannot be written", transaction.error);
        store.written++;
      };
    });
  } catch (err) {
    console.warn("stored files cannot be written", err);
  }
  notify();
});

void OnLocked(const std::string& path) { BeginStoredChange(path.c_str()); }
void OnReleasing(const std::string&) { FinishStoredChange(); }
void OnReplaced(const std::string& path) { StoreChange(path.c_str(), 0); }
void OnRemoved(const std::string& path) { StoreChange(path.c_str(), 1); }

}  // namespace

void OpenStoredFiles(const std::string& dir) {
  MountStore();
  if (::chdir(dir.c_str()) != 0) std::perror(dir.c_str());
  BringStoredFiles();
  InstallStore();
  SetFileLockHooks(OnLocked, OnReleasing);
  SetReplacedFileHook(OnReplaced);
  SetRemovedFileHook(OnRemoved);
}
