// Any bytes as "highscore.dat", loaded through the game's own path. The table always has
// ten entries, no line is longer than what is kept, and whatever loaded saves and loads
// back unchanged (the game writes back what it read after every result).
#include <unistd.h>

#include <cstdlib>

#include <string_view>

#include "records/highscore.h"
#include "support/scratch_dir.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string scratch, home;

// The fuzzer's own directory, in memory; removed at exit, so a crashing run leaves it
// for whoever looks into the crash.
ScratchDir& Scratch() {
  static ScratchDir dir(ScratchDir::Where::kMemory);
  return dir;
}

// The game reads and writes its table in the current directory; the fuzzer's own files
// (corpus, crash reports) may be given relative to where it started.
struct InScratch {
  InScratch() { Check(::chdir(scratch.c_str()) == 0); }
  ~InScratch() { Check(::chdir(home.c_str()) == 0); }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  scratch = Scratch().Dir().string();
  home = std::filesystem::current_path();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  InScratch in_scratch;
  Scratch().Write(HIGHSCORE_FILE, std::string_view(reinterpret_cast<const char*>(data), size));
  const HighscoreTable loaded = THighscore::Load();
  for (const auto& entry : loaded) {
    Check(entry != nullptr && !entry->isnew && entry->name.size() <= HIGHSCORE_LINE_KEPT);
    for (char16_t ch : entry->name) Check(ch <= 0xFF && ch != 0x0A && ch != 0x0D && ch != 0x00);
  }
  highscores = loaded;
  THighscore::Save();
  const HighscoreTable reloaded = THighscore::Load();
  for (size_t i = 0; i < loaded.size(); ++i) {
    Check(reloaded[i]->name == loaded[i]->name && reloaded[i]->time == loaded[i]->time);
  }
  return 0;
}
