// A directory of the fuzzer's own for the files it writes: in shared memory where there
// is some, so that writing and syncing a file costs no disk time per run.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string MakeScratchDir() {
  const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
  std::string path = std::string(base) + "/murkhollow-fuzz-XXXXXX";
  if (!::mkdtemp(path.data())) {
    std::perror("mkdtemp");
    std::abort();
  }
  // Removed at exit; a crashing run leaves it for whoever looks into the crash.
  static std::string removed_at_exit;
  removed_at_exit = path;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(removed_at_exit, ignored);
  });
  return path;
}

// Replaces the file with exactly these bytes.
inline void WriteWholeFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || (size && std::fwrite(data, 1, size, file) != size) || std::fclose(file) != 0) {
    std::perror(path.c_str());
    std::abort();
  }
}
