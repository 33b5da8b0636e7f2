// Test tool: reads the playfield from a screenshot for the bot that plays whole games in
// the real window. It finds each lane's health bar (the monster's health) and each helper
// that is down and showing, and prints where to click them, in the game's coordinates.
// Usage: playfield_probe SCREEN.rgb HELPER0.rgba HELPER1.rgba HELPER_WIDTH HELPER_HEIGHT
//   SCREEN.rgb: the game's 1024x768 picture as raw RGB bytes; HELPERn.rgba: the helpers'
//   pictures as raw RGBA bytes (side 0 the left helper, side 1 the right one).
// Prints one line per thing seen:
//   monster LANE X Y HEALTH   the monster's spot and its health read from the bar
//   helper LANE SIDE X Y      a point of the helper that shows on top, to click it away
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int SCREEN_W = 1024;
constexpr int SCREEN_H = 768;

// The game's layout: each lane's monster spot, front lane last.
struct Spot {
  int x, y;
};
constexpr Spot LANES[] = {{256, 256}, {768, 256}, {384, 304}, {640, 352}, {512, 400}};

// The health bar: 450 pixels wide at full health (100), 20 high, its top 240 above the
// monster's spot, bobbing up to 4 pixels with it.
constexpr int BAR_WIDTH = 450;
constexpr int BAR_ABOVE = 240;
constexpr int BAR_HEIGHT = 20;
constexpr int BOB = 6;

// Helpers rest 128 pixels beside the monster: the left one at a fixed height, the right one
// 128 above the spot. The left one hops up to 16 pixels, the right one sways 16 sideways
// and bobs 8; a little more is searched for the slide's last pixels.
constexpr int SIDE_OFFSET = 128;
constexpr int LEFT_REST_Y = 128;
constexpr int SLACK = 3;

// A helper counts as showing when this share of its bright, opaque pixels is seen at one
// place in its range: its monster, the lanes in front and the bars may hide much of it.
// Elsewhere on the playfield no more than about a tenth ever matches.
constexpr double SHOWING = 0.2;
constexpr int CLOSE = 40;  // per channel, for the linear filtering of a moving picture

struct Picture {
  int width = 0, height = 0, channels = 0;
  std::vector<unsigned char> bytes;
  const unsigned char* at(int x, int y) const {
    return &bytes[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                  static_cast<size_t>(channels)];
  }
};

bool Load(const char* path, int width, int height, int channels, Picture& out) {
  std::ifstream file(path, std::ios::binary);
  out.bytes.assign(std::istreambuf_iterator<char>(file), {});
  out.width = width;
  out.height = height;
  out.channels = channels;
  if (out.bytes.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels))
    return true;
  std::fprintf(stderr, "%s: expected %dx%d pixels of %d bytes\n", path, width, height, channels);
  return false;
}

bool IsBarGreen(const unsigned char* p) { return p[1] > 200 && p[0] < 60 && p[2] < 60; }

// The bar's length in its longest row, read over the whole span it may take.
void ReadBar(const Picture& screen, int lane) {
  const Spot spot = LANES[lane];
  const int left = spot.x - BAR_WIDTH / 2;
  int longest = 0;
  for (int y = spot.y - BAR_ABOVE - BOB; y <= spot.y - BAR_ABOVE + BAR_HEIGHT + BOB; ++y) {
    if (y < 0 || y >= SCREEN_H) continue;
    int green = 0;
    for (int x = left; x < left + BAR_WIDTH; ++x) {
      if (x >= 0 && x < SCREEN_W && IsBarGreen(screen.at(x, y))) ++green;
    }
    if (green > longest) longest = green;
  }
  // A bar of health 1 is 4.5 pixels; fewer is a stray green pixel, not a monster.
  if (longest < 4) return;
  std::printf("monster %d %d %d %d\n", lane, spot.x, spot.y, (longest * 100 + BAR_WIDTH / 2) / BAR_WIDTH);
}

struct Sample {
  int dx, dy;  // from the picture's centre
  const unsigned char* colour;
};

// The helper's bright, opaque pixels on a grid: the dark outline would match the night.
std::vector<Sample> Samples(const Picture& helper) {
  std::vector<Sample> samples;
  for (int y = 0; y < helper.height; y += 3) {
    for (int x = 0; x < helper.width; x += 3) {
      const unsigned char* p = helper.at(x, y);
      if (p[3] == 255 && (p[0] > 90 || p[1] > 90 || p[2] > 90))
        samples.push_back({x - helper.width / 2, y - helper.height / 2, p});
    }
  }
  return samples;
}

bool Close(const unsigned char* a, const unsigned char* b) {
  for (int c = 0; c < 3; ++c) {
    if (std::abs(a[c] - b[c]) > CLOSE) return false;
  }
  return true;
}

// Looks for the helper around its resting place; prints the matched pixel nearest its
// centre, which the bot clicks.
void FindHelper(const Picture& screen, const std::vector<Sample>& samples, int lane, int side) {
  const Spot spot = LANES[lane];
  const int rest_x = side == 0 ? spot.x - SIDE_OFFSET : spot.x + SIDE_OFFSET;
  const int rest_y = side == 0 ? LEFT_REST_Y : spot.y - SIDE_OFFSET;
  const int reach_x = (side == 0 ? 0 : 16) + SLACK;
  const int reach_up = 16 + SLACK;
  const int reach_down = (side == 0 ? 0 : 8) + SLACK;
  size_t best = 0;
  int best_x = 0, best_y = 0;
  for (int oy = -reach_up; oy <= reach_down; ++oy) {
    for (int ox = -reach_x; ox <= reach_x; ++ox) {
      size_t matched = 0;
      for (const Sample& s : samples) {
        const int x = rest_x + ox + s.dx, y = rest_y + oy + s.dy;
        if (x >= 0 && x < SCREEN_W && y >= 0 && y < SCREEN_H && Close(screen.at(x, y), s.colour)) ++matched;
      }
      if (matched > best) {
        best = matched;
        best_x = rest_x + ox;
        best_y = rest_y + oy;
      }
    }
  }
  if (static_cast<double>(best) < SHOWING * static_cast<double>(samples.size())) return;
  int click_x = best_x, click_y = best_y, nearest = -1;
  for (const Sample& s : samples) {
    const int x = best_x + s.dx, y = best_y + s.dy;
    if (x < 0 || x >= SCREEN_W || y < 0 || y >= SCREEN_H || !Close(screen.at(x, y), s.colour)) continue;
    const int distance = s.dx * s.dx + s.dy * s.dy;
    if (nearest < 0 || distance < nearest) {
      nearest = distance;
      click_x = x;
      click_y = y;
    }
  }
  std::printf("helper %d %d %d %d\n", lane, side, click_x, click_y);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::fprintf(stderr, "usage: %s SCREEN.rgb HELPER0.rgba HELPER1.rgba HELPER_WIDTH HELPER_HEIGHT\n", argv[0]);
    return 2;
  }
  const int helper_w = std::atoi(argv[4]), helper_h = std::atoi(argv[5]);
  Picture screen, helpers[2];
  if (!Load(argv[1], SCREEN_W, SCREEN_H, 3, screen) || !Load(argv[2], helper_w, helper_h, 4, helpers[0]) ||
      !Load(argv[3], helper_w, helper_h, 4, helpers[1]))
    return 1;
  const std::vector<Sample> samples[2] = {Samples(helpers[0]), Samples(helpers[1])};
  for (int lane = 0; lane < static_cast<int>(std::size(LANES)); ++lane) {
    ReadBar(screen, lane);
    for (int side = 0; side < 2; ++side) FindHelper(screen, samples[side], lane, side);
  }
  return 0;
}
