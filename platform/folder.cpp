/*
 * Reads whole files in 64 KiB chunks up to a byte limit, lists the plain files of a folder and
 * deletes files. Failures come back as strerror text or a size message. The folder listing uses
 * error codes, so it never throws. A settable hook hears of each deletion that succeeded.
 */
#include "platform/folder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

bool ReadWholeFile(const std::string& path, size_t limit, std::vector<uint8_t>& out, std::string& error) {
  // The unique_ptr's deleter closes the file on every return below.
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  out.clear();
  uint8_t chunk[65536];
  for (size_t got; (got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;) {
    // Checked before appending, so a file of exactly limit bytes passes; with limit 100000, a
    // second chunk of 65536 gives 131072 and fails, leaving out partly filled.
    if (out.size() + got > limit) {
      error = "larger than " + std::to_string(limit) + " bytes";
      return false;
    }
    out.insert(out.end(), chunk, chunk + got);
  }
  // fread gives 0 both at end and on error; only ferror tells them apart.
  if (std::ferror(file.get())) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code failed;
  // With error codes, a missing folder or a failing step ends the loop with the names gathered so
  // far instead of throwing.
  for (std::filesystem::directory_iterator it(folder, failed), end; !failed && it != end; it.increment(failed)) {
    if (it->is_regular_file(failed)) names.push_back(it->path().filename().string());
  }
  return names;
}

namespace {
void (*removed_file_hook)(const std::string&) = nullptr;
}  // namespace

void SetRemovedFileHook(void (*hook)(const std::string& path)) { removed_file_hook = hook; }

bool RemoveFile(const std::string& path, std::string& error) {
  if (std::remove(path.c_str()) == 0) {
    // The hook runs only after a deletion that succeeded.
    if (removed_file_hook) removed_file_hook(path);
    return true;
  }
  error = std::strerror(errno);
  return false;
}
