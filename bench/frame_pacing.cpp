// Frame-pacing benchmark: runs the game's loop shape on the real backend (clear, a
// window-sized background, sprites in the three blend modes the game uses, rectangles,
// the 60 Hz frame timer's wait, flip) and times every flip. Then it runs the same frames
// without the wait to measure what drawing alone costs. Prints the figures.
// With "clear" after the seconds, frames only clear the window: the timer's own precision.
// Usage: murkhollow_frame_pacing [SECONDS [clear]]
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/sdl/monotonic_clock.h"
#include "platform/sdl/sdl_backend.h"
#include "support/painted_image.h"

namespace {

constexpr int UNPACED_FRAMES = 300;

std::unique_ptr<TImage> MakeImage(int w, int h, bool round) {
  return MakePaintedImage("bench", w, h, [w, h, round](int x, int y) {
    const int dx = x - w / 2, dy = y - h / 2;
    const bool inside = !round || dx * dx + dy * dy < w * w / 4;
    return Rgba{x * 255 / w, y * 255 / h, 128, inside ? 255 : 0};
  });
}

// CPU seconds of this process (all its threads, the GL driver's included).
double CpuSeconds() {
  std::ifstream file("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Fields after the command name, which is in parentheses and may hold spaces.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::vector<std::string> fields;
  size_t at = close + 2;
  while (at < stat.size()) {
    const size_t space = stat.find(' ', at);
    fields.push_back(stat.substr(at, space - at));
    if (space == std::string::npos) break;
    at = space + 1;
  }
  if (fields.size() < 13) return 0;
  // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
  const double ticks = std::stod(fields[11]) + std::stod(fields[12]);
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Scene {
  std::unique_ptr<TImage> background = MakeImage(1024, 768, false);
  std::unique_ptr<TImage> sprite = MakeImage(128, 128, true);
  std::unique_ptr<TImage> shadow = MakeImage(96, 32, true);
};

// About what a busy game frame draws.
void DrawFrame(Scene& scene, int frame, bool clear_only) {
  Cls();
  if (clear_only) return;
  SetColor(255, 255, 255);
  DrawImage(*scene.background, 0, 0);
  SetBlend(BLEND_MULTIPLY);
  for (int i = 0; i < 5; ++i) DrawImage(*scene.shadow, static_cast<float>(120 + 180 * i), 560);
  SetBlend(BLEND_ALPHA);
  for (int i = 0; i < 12; ++i) {
    const float wobble = static_cast<float>(std::sin((frame + i * 7) * 0.1) * 20.0);
    DrawImage(*scene.sprite, static_cast<float>(100 + 70 * i), 420 + wobble);
  }
  SetBlend(BLEND_ADDITIVE);
  DrawImage(*scene.sprite, 900, 80);
  SetBlend(BLEND_ALPHA);
  for (int i = 0; i < 5; ++i) {
    SetColor(0, 255, 0);
    DrawRect(static_cast<float>(100 + 180 * i), 380, 80, 6);
  }
  SetColor(255, 192, 0);
  DrawRect(400, 20, 224, 40);
}

double Percentile(const std::vector<double>& sorted, double p) {
  const auto index = static_cast<size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size()))) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

// Statistics of the intervals between successive times (nanoseconds).
void PrintIntervals(const char* label, const std::vector<int64_t>& times) {
  std::vector<double> intervals;
  for (size_t i = 1; i < times.size(); ++i) intervals.push_back(static_cast<double>(times[i] - times[i - 1]) / 1e6);
  if (intervals.empty()) return;
  double sum = 0;
  for (double ms : intervals) sum += ms;
  std::vector<double> sorted = intervals;
  std::sort(sorted.begin(), sorted.end());
  const auto off = std::count_if(intervals.begin(), intervals.end(), [](double ms) { return std::abs(ms - 16.0) > 1.0; });
  std::printf("%s ms: mean %.3f  p50 %.3f  p99 %.3f  max %.3f  min %.3f  (%ld of %zu off 16 by more than 1 ms)\n",
              label, sum / static_cast<double>(intervals.size()), Percentile(sorted, 50), Percentile(sorted, 99),
              sorted.back(), sorted.front(), static_cast<long>(off), intervals.size());
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  const bool clear_only = argc > 2 && std::string(argv[2]) == "clear";
  SetBackend(MakeSdlBackend());
  Scene scene;
  for (auto* image : {scene.sprite.get(), scene.shadow.get()}) image->MidHandle();
  AppTitle("Murkhollow frame pacing");
  if (!Graphics(1024, 768)) return 1;
  SetClsColor(154, 147, 147);
  SetBlend(BLEND_ALPHA);

  // The game's loop: draw, wait for the tick, flip.
  TTimer timer(60);
  std::vector<int64_t> wakes, flips;
  const int64_t start_ns = MonotonicNs();
  const double start_cpu = CpuSeconds();
  for (int frame = 0; MonotonicNs() - start_ns < static_cast<int64_t>(seconds * 1e9); ++frame) {
    if (AppTerminate()) return 0;
    DrawFrame(scene, frame, clear_only);
    timer.Wait();
    wakes.push_back(MonotonicNs());
    Flip();
    flips.push_back(MonotonicNs());
  }
  const double paced_wall = static_cast<double>(flips.back() - start_ns) / 1e9;
  const double paced_cpu = CpuSeconds() - start_cpu;

  // The same frames as fast as they go: the cost of drawing and flipping alone.
  const double unpaced_cpu_start = CpuSeconds();
  const int64_t unpaced_start = MonotonicNs();
  for (int frame = 0; frame < UNPACED_FRAMES; ++frame) {
    DrawFrame(scene, frame, clear_only);
    Flip();
  }
  const double unpaced_wall = static_cast<double>(MonotonicNs() - unpaced_start) / 1e9;
  const double cpu_per_frame = (CpuSeconds() - unpaced_cpu_start) / UNPACED_FRAMES;

  if (flips.size() < 2) return 1;
  std::printf("%s\n", clear_only ? "frames that only clear the window:" : "frames drawn like a busy game frame:");
  std::printf("paced loop: %zu frames in %.2f s (%.2f fps)\n", flips.size(), paced_wall,
              static_cast<double>(flips.size()) / paced_wall);
  PrintIntervals("frame interval (flip to flip)", flips);
  // The timer alone, without the flip's copy of the picture to the X server.
  PrintIntervals("timer wake-up interval       ", wakes);
  std::printf("process CPU, paced: %.1f%% of one core\n", 100.0 * paced_cpu / paced_wall);
  std::printf("drawing alone: %.2f ms CPU and %.2f ms wall per frame unpaced, %.1f%% of one core at 62.5 fps\n",
              cpu_per_frame * 1e3, unpaced_wall / UNPACED_FRAMES * 1e3, cpu_per_frame * 62.5 * 100.0);
  return 0;
}
