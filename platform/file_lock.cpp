#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {

void (*locked_hook)(const std::string&) = nullptr;
void (*releasing_hook)(const std::string&) = nullptr;

}  // namespace

TFileLock::TFileLock(const std::string& path) : path_(path) {
  const std::string lock_path = path + ".lock";
  fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // A lock file that is someone else's can still be locked through a read-only handle.
  if (fd_ < 0) fd_ = ::open(lock_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ >= 0) {
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  if (locked_hook) locked_hook(path_);
}

TFileLock::~TFileLock() {
  if (releasing_hook) releasing_hook(path_);
  // Closing the handle releases the lock.
  if (fd_ >= 0) ::close(fd_);
}

void SetFileLockHooks(void (*locked)(const std::string& path), void (*releasing)(const std::string& path)) {
  locked_hook = locked;
  releasing_hook = releasing;
}
