// Test support: a directory of a test's own, made empty and removed with everything in
// it when the object goes. Tests of the game's relative file paths make it the current
// directory for a while. Header-only: the unit tests and the fuzz targets both use it.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

class ScratchDir {
 public:
  enum class Where {
    kTemp,    // the system's temporary directory
    kMemory,  // /dev/shm where there is one: no disk time for a fuzzer's file per run
  };

  explicit ScratchDir(Where where = Where::kTemp) {
    const std::filesystem::path base = where == Where::kMemory && std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "murkhollow-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory in " + base.string());
    dir_ = pattern;
  }

  // Leaves the directory first when it is the current one; permissions a test took away
  // are given back so that everything can be removed.
  ~ScratchDir() {
    std::error_code ignored;
    if (!home_.empty()) std::filesystem::current_path(home_, ignored);
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(dir_, ignored);
  }

  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // Makes the directory the current one until the object goes.
  void Enter() {
    if (home_.empty()) home_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }

  const std::filesystem::path& Dir() const { return dir_; }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Replaces the file with exactly these bytes; throws when it cannot be written.
  void Write(const std::string& name, std::string_view bytes) const {
    std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + Path(name));
  }

  // The file's bytes, empty when it cannot be read.
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path dir_;
  std::filesystem::path home_;  // the current directory before Enter; empty when not entered
};
