// An advisory lock that copies of the game running at once take on a file they read and
// replace, so that one copy's read-and-replace never interleaves with another's.
#pragma once

#include <string>

class TFileLock {
 public:
  // Waits until no other copy holds the lock of path, which lives in the file path +
  // ".lock" beside it (made when missing, never removed: removing it would let two copies
  // lock two different files). Without a lock file of its own (a read-only folder) the
  // copy goes on unlocked: its save then fails and says why, as it would anyway.
  explicit TFileLock(const std::string& path);
  // Releases the lock.
  ~TFileLock();
  TFileLock(const TFileLock&) = delete;
  TFileLock& operator=(const TFileLock&) = delete;

 private:
  std::string path_;  // the locked file
  int fd_ = -1;       // the open lock file, -1 when unlocked
};

// Called with the path right after a lock is taken and right before it is released (the
// browser build brings in the stored copy, then waits for the new one to be stored);
// none by default.
void SetFileLockHooks(void (*locked)(const std::string& path), void (*releasing)(const std::string& path));
