// Any bytes as a file read line by line, as the highscore table reads it, with a keep
// limit taken from the first byte. Every byte that is not a line end or a carriage return
// comes out exactly once in order (or is dropped past the limit), and the reading ends.
#include <cstdlib>
#include <string>

#include <string_view>

#include "platform/stream.h"
#include "support/scratch_dir.h"

namespace {

// The fuzzer's own directory, in memory; removed at exit, so a crashing run leaves it
// for whoever looks into the crash.
ScratchDir& Scratch() {
  static ScratchDir dir(ScratchDir::Where::kMemory);
  return dir;
}

std::string path;

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  path = Scratch().Path("lines");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t keep = data[0] == 0xFF ? SIZE_MAX : data[0];
  Scratch().Write("lines", std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));

  // What the lines must be, worked out on the bytes directly.
  Text expected, current;
  size_t expected_lines = 0;
  for (size_t i = 1; i < size; ++i) {
    const uint8_t byte = data[i];
    if (byte == 0x0A || byte == 0x00) {
      expected += current + u'\n';
      current.clear();
      ++expected_lines;
    } else if (byte != 0x0D && current.size() < keep) {
      current.push_back(byte);
    }
  }
  if (data[size - 1] != 0x0A && data[size - 1] != 0x00 && size > 1) {
    expected += current + u'\n';
    ++expected_lines;
  }

  auto file = ReadFile(path);
  Check(file != nullptr);
  Text got;
  size_t lines = 0;
  while (!file->Eof()) {
    Check(++lines <= size);
    got += file->ReadLine(keep) + u'\n';
  }
  Check(lines == expected_lines && got == expected);
  Check(file->ReadLine().empty() && file->ReadByte() == 0 && file->Eof());
  file->Close();
  return 0;
}
