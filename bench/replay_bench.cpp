// What replays cost: verifying a recorded game with the art already loaded (what a server
// pays per submitted run), reading and writing the file, and the recording's share of a
// frame against the frame timer's 16 ms. Prints the figures.
// Usage: murkhollow_replay_bench GAME_DIR REPLAY.mhr
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/clock.h"
#include "platform/game_marks.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/replay_take.h"
#include "records/replay_file.h"
#include "verify/replay_verify.h"

namespace {

double CpuMs() { return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Median and least CPU milliseconds of runs of the work.
template <typename Work>
std::pair<double, double> Measure(int runs, Work work) {
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double start = CpuMs();
    work();
    times.push_back(CpuMs() - start);
  }
  std::sort(times.begin(), times.end());
  return {times[times.size() / 2], times.front()};
}

// The reads of one frame of the game screen, as the frame loop and the game make them.
void FrameReads() {
  AppTerminate();
  Millisecs();
  MouseX();
  MouseY();
  MouseHits();
  KeyHits(KEY_ESCAPE);
}

// The same values taken straight from the input state, past the seam.
volatile int sink;
void FrameReadsPastTheSeam() {
  InputState& input = CurrentInput();
  sink = input.TakeCloseRequest() + input.MouseX() + input.MouseY() + input.TakeMouseHits() + input.TakeKeyHits(KEY_ESCAPE);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: murkhollow_replay_bench GAME_DIR REPLAY.mhr\n");
    return 2;
  }
  std::ifstream file(argv[2], std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  ReplayVerifier verifier(argv[1]);
  const ReplayVerdict verdict = verifier.Verify(bytes);
  std::printf("replay: %zu bytes, %lld frames (%.0f s at 62.5 frames a second), %.1f bytes a frame\n", bytes.size(),
              static_cast<long long>(verdict.frames), static_cast<double>(verdict.frames) / 62.5,
              static_cast<double>(bytes.size()) / static_cast<double>(std::max<int64_t>(verdict.frames, 1)));
  std::printf("verdict: %s\n", VerdictJson(verdict).c_str());

  const auto [verify_median, verify_least] = Measure(15, [&] { verifier.Verify(bytes); });
  std::printf("verifying, art loaded: %.2f ms CPU median, %.2f ms least (aim: under 20 ms); %.2f us a frame\n",
              verify_median, verify_least, 1000.0 * verify_median / static_cast<double>(verdict.frames));

  ReplayDecoding decoded = DecodeReplay(bytes);
  const auto [decode_median, decode_least] = Measure(31, [&] { decoded = DecodeReplay(bytes); });
  const auto [encode_median, encode_least] = Measure(31, [&] { EncodeReplay(decoded.replay); });
  std::printf("reading the file: %.3f ms; writing it (at the end of a game): %.3f ms\n", decode_median, encode_median);

  // The seam's share: a recorded game's reads against the same reads past the seam.
  const size_t frames = static_cast<size_t>(verdict.frames);
  constexpr int REPEATS = 20;
  const auto [recorded_ms, recorded_least] = Measure(REPEATS, [&] {
    MarkGameStart();
    for (size_t i = 0; i < frames; ++i) FrameReads();
    MarkGameEnd();
    TakeFinishedGame();
  });
  const auto [bare_ms, bare_least] = Measure(REPEATS, [&] {
    for (size_t i = 0; i < frames; ++i) FrameReadsPastTheSeam();
  });
  const double per_frame_ns = 1e6 * (recorded_ms - bare_ms) / static_cast<double>(frames);
  std::printf("recording: %.0f ns a frame more than reading past the seam (%.5f%% of the 16 ms frame)\n", per_frame_ns,
              per_frame_ns / 16e6 * 100.0);
  return 0;
}
