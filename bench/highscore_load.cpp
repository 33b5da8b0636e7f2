// Loading broken highscore files: time and memory against the file's size, for one
// enormous name line, a line of nothing but carriage returns, and random bytes. Loading
// should take time linear in the size and memory bounded whatever the size. Prints the
// figures.
// Usage: murkhollow_highscore_load [LARGEST_MIB]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "records/highscore.h"
#include "support/scratch_dir.h"

namespace {

// Peak resident memory of this process so far, in KiB.
long PeakRssKib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

// Writes the file a MiB at a time, so that the benchmark itself holds little memory.
void WriteFileOf(const std::string& kind, size_t mib) {
  std::ofstream out(HIGHSCORE_FILE, std::ios::binary);
  std::string chunk(1 << 20, kind == "carriage rets" ? '\r' : 'n');
  std::mt19937 random(1);
  for (size_t i = 0; i < mib; ++i) {
    if (kind == "noise") {
      for (char& byte : chunk) byte = static_cast<char>(random());
    }
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const size_t largest = argc > 1 ? static_cast<size_t>(std::atol(argv[1])) : 256;
  ScratchDir dir;
  dir.Enter();
  std::printf("%-13s %8s %10s %10s %14s\n", "file", "MiB", "ms", "ns/byte", "peak RSS KiB");
  for (const char* kind : {"one line", "carriage rets", "noise"}) {
    for (size_t mib = 1; mib <= largest; mib *= 4) {
      WriteFileOf(kind, mib);
      const auto start = std::chrono::steady_clock::now();
      const HighscoreTable table = THighscore::Load();
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      std::printf("%-13s %8zu %10.1f %10.2f %14ld\n", kind, mib, ms, ms * 1e6 / static_cast<double>(mib << 20),
                  PeakRssKib());
    }
  }
  return 0;
}
