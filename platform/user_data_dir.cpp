#include "platform/user_data_dir.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace {

// A relative path would depend on the folder the game happens to be started from.
bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

bool IsFolder(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string UserDataDirectory(const char* xdg_data_home, const char* home) {
  if (IsAbsolute(xdg_data_home)) return xdg_data_home;
  if (!IsAbsolute(home)) return "";
  std::string base = home;
  if (base.back() != '/') base += '/';
  return base + ".local/share";
}

std::string UserDataDirectory() { return UserDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

bool MakeFolders(const std::string& path) {
  if (path.empty()) return false;
  if (IsFolder(path)) return true;
  // The folder above: "a/b/" has the parent "a", as "a/b" has.
  const size_t end = path.find_last_not_of('/');
  const size_t slash = end == std::string::npos ? std::string::npos : path.rfind('/', end);
  if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash))) return false;
  return ::mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && IsFolder(path));
}
