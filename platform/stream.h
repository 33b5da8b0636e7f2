// Files as byte and line streams, over C-runtime file access.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/text.h"

class TStream {
 public:
  ~TStream();
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;

  // True when the position equals the file's size.
  bool Eof();
  // One byte, 0-255; 0 past the end.
  int ReadByte();
  // The bytes up to a line feed, a zero byte or the end of the file; the line feed or zero
  // byte is consumed and every carriage return is dropped. Of a longer line only the first
  // keep characters are kept: the rest is read and dropped.
  Text ReadLine(size_t keep = SIZE_MAX);
  // Each character as one byte (its low 8 bits), then CR LF.
  void WriteLine(const Text& line);
  // The bytes as they are (the game's binary files).
  void WriteBytes(std::span<const uint8_t> bytes);
  // Flushes and closes. For a stream made by WriteFileReplacing, this is where the new
  // file takes the old one's place; false when anything on the way failed.
  bool Close();
  // Why the stream failed ("No space left on device"...), from its first failure; empty
  // while nothing failed.
  const std::string& Error() const { return error_; }

 private:
  friend std::unique_ptr<TStream> ReadFile(const std::string& path);
  friend std::unique_ptr<TStream> WriteFile(const std::string& path);
  friend std::unique_ptr<TStream> WriteFileReplacing(const std::string& path);

  TStream(std::FILE* file, std::string final_path, std::string temp_path);
  // Marks the stream failed, keeping the reason of the first failure (from errno).
  void Fail();

  std::FILE* file_;
  std::string final_path_;  // where a replacing write ends up; empty for plain streams
  std::string temp_path_;   // the temporary file a replacing write goes to
  bool failed_ = false;     // a write went wrong
  std::string error_;       // the reason of the first failure
};

// An existing file opened for reading at its start, or none.
std::unique_ptr<TStream> ReadFile(const std::string& path);

// The file created or emptied for writing, or none.
std::unique_ptr<TStream> WriteFile(const std::string& path);

// Writing that never leaves a half-written file behind: the lines go to a temporary file
// in the same directory, and Close syncs it and renames it over path. Until then, and if
// anything fails, the old file stays as it was. When the temporary cannot be made the
// stream is failed from the start: writes do nothing, Close answers false, Error says why.
std::unique_ptr<TStream> WriteFileReplacing(const std::string& path);

// Called with the path each time a replacing write has taken the old file's place (the
// browser build stores the new file there); none by default.
void SetReplacedFileHook(void (*hook)(const std::string& path));

// Reads a whole file (a picture, the font's metrics) into bytes; false with error set
// ("file is missing", "file is empty"...) when it cannot be read or is larger than any
// file of the game.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);
