/*
 * Resolves /proc/self/exe to the executable's real path and keeps the part before its last slash.
 */
#include "platform/program_dir.h"

#include <climits>
#include <cstdlib>

std::string ExecutableDirectory() {
  char resolved[PATH_MAX];
  if (!realpath("/proc/self/exe", resolved)) return "";
  std::string path = resolved;
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  return slash == 0 ? "/" : path.substr(0, slash);
}
