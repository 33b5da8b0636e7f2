#include "platform/web/web_storage.h"

#include <emscripten.h>
#include <unistd.h>

#include <cstdio>

#include "platform/file_lock.h"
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

// A locked file is read again and replaced within one read-write transaction of the
// store's IndexedDB database, in the records IDBFS reads at start-up. Two tabs of one
// browser profile are two copies of the game on one table: the browser runs their
// transactions one after the other, so the second reads what the first stored.
// murkhollowStore.written counts the changes finished, for tests that reload the page.
EM_ASYNC_JS(void, BeginStoredChange, (const char* path_pointer), {
  const path = UTF8ToString(path_pointer);
  const store = globalThis.murkhollowStore = globalThis.murkhollowStore || {written: 0, change: null};
  const key = "/stored/" + path.substring(path.lastIndexOf("/") + 1);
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

// Puts the new file into the open transaction (the game does so right after reading).
EM_JS(void, StoreReplacedFile, (const char* path_pointer), {
  const store = globalThis.murkhollowStore;
  const path = UTF8ToString(path_pointer);
  if (!store || !store.change) return;
  try {
    store.change.files.put({timestamp: new Date(), mode: FS.stat(path).mode, contents: FS.readFile(path)},
                           store.change.key);
  } catch (err) {
    console.warn("stored files cannot be written", err);
  }
});

// Waits until the transaction has finished, stored or not.
EM_ASYNC_JS(void, FinishStoredChange, (), {
  const store = globalThis.murkhollowStore;
  if (!store || !store.change) return;
  const failure = await store.change.done;
  if (failure) console.warn("stored files cannot be written", failure);
  store.change = null;
  store.written++;
});

void OnLocked(const std::string& path) { BeginStoredChange(path.c_str()); }
void OnReplaced(const std::string& path) { StoreReplacedFile(path.c_str()); }
void OnReleasing(const std::string&) { FinishStoredChange(); }

}  // namespace

void OpenStoredFiles(const std::string& dir) {
  MountStore();
  if (::chdir(dir.c_str()) != 0) std::perror(dir.c_str());
  BringStoredFiles();
  SetFileLockHooks(OnLocked, OnReleasing);
  SetReplacedFileHook(OnReplaced);
}
