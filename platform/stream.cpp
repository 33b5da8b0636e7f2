#include "platform/stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

TStream::TStream(std::FILE* file, std::string final_path, std::string temp_path)
    : file_(file), final_path_(std::move(final_path)), temp_path_(std::move(temp_path)) {}

TStream::~TStream() {
  // A replacing write that was never closed is abandoned: the old file stays.
  if (file_ && !temp_path_.empty()) {
    std::fclose(file_);
    std::remove(temp_path_.c_str());
    file_ = nullptr;
  }
  Close();
}

void TStream::Fail() {
  if (error_.empty()) error_ = std::strerror(errno);
  failed_ = true;
}

bool TStream::Eof() {
  if (!file_) return true;
  int ch = std::fgetc(file_);
  if (ch == EOF) return true;
  std::ungetc(ch, file_);
  return false;
}

int TStream::ReadByte() {
  if (!file_) return 0;
  int ch = std::fgetc(file_);
  return ch == EOF ? 0 : ch;
}

Text TStream::ReadLine(size_t keep) {
  Text line;
  if (!file_) return line;
  for (int ch = std::fgetc(file_); ch != EOF && ch != 0x0A && ch != 0x00; ch = std::fgetc(file_)) {
    if (ch != 0x0D && line.size() < keep) line.push_back(static_cast<char16_t>(ch));
  }
  return line;
}

void TStream::WriteLine(const Text& line) {
  std::string bytes = TextToBytes(line);
  bytes += "\r\n";
  WriteBytes(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

void TStream::WriteBytes(std::span<const uint8_t> bytes) {
  if (!file_) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) Fail();
}

namespace {

void (*replaced_file_hook)(const std::string&) = nullptr;

std::string DirectoryOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Makes the rename itself durable.
bool SyncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

bool TStream::Close() {
  if (!file_) return !failed_;
  if (!failed_ && std::fflush(file_) != 0) Fail();
  if (!failed_ && !temp_path_.empty() && ::fsync(::fileno(file_)) != 0) Fail();
  if (std::fclose(file_) != 0) Fail();
  file_ = nullptr;
  if (!temp_path_.empty()) {
    if (!failed_ && std::rename(temp_path_.c_str(), final_path_.c_str()) != 0) Fail();
    if (!failed_) {
      SyncDirectory(DirectoryOf(final_path_));
      if (replaced_file_hook) replaced_file_hook(final_path_);
    } else {
      std::remove(temp_path_.c_str());
    }
    temp_path_.clear();
  }
  return !failed_;
}

void SetReplacedFileHook(void (*hook)(const std::string& path)) { replaced_file_hook = hook; }

std::unique_ptr<TStream> ReadFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return nullptr;
  return std::unique_ptr<TStream>(new TStream(file, "", ""));
}

std::unique_ptr<TStream> WriteFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return nullptr;
  return std::unique_ptr<TStream>(new TStream(file, "", ""));
}

std::unique_ptr<TStream> WriteFileReplacing(const std::string& path) {
  std::unique_ptr<TStream> failed(new TStream(nullptr, path, ""));
  std::string temp = path + ".XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    failed->Fail();
    return failed;
  }
  // mkstemp makes the file private; the table is an ordinary file like the one it replaces.
  ::fchmod(fd, 0644);
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    failed->Fail();
    ::close(fd);
    std::remove(temp.c_str());
    return failed;
  }
  return std::unique_ptr<TStream>(new TStream(file, path, temp));
}
