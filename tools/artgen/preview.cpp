// A game frame composed from the finished picture files, drawn the way the game draws
// them (centred handles, bilinear sampling, the game's three blend modes and tints),
// so that the art can be judged in place without the game.
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "pictures.h"

namespace artgen {

namespace {

constexpr int SCREEN_W = 1024;
constexpr int SCREEN_H = 768;

struct TPic {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // straight alpha
};

enum class TBlend { kAlpha, kAdditive, kMultiply };

struct TColor {
  int r = 255, g = 255, b = 255;
};

// The frame being composed, floating-point RGB.
class TScreen {
 public:
  TScreen() : rgb_(static_cast<size_t>(SCREEN_W) * SCREEN_H * 3, 0.0f) {}

  // Draws cell `frame` (cells of cell_w x cell_h, left to right, then top to bottom) with
  // its handle at (x, y).
  void Draw(const TPic& pic, double x, double y, bool centred, TColor tint = {}, double alpha = 1.0,
            TBlend blend = TBlend::kAlpha, double scale = 1.0, int frame = 0, int cell_w = 0, int cell_h = 0) {
    const int cw = cell_w > 0 ? cell_w : pic.width;
    const int ch = cell_h > 0 ? cell_h : pic.height;
    const int columns = std::max(1, pic.width / cw);
    const int cx0 = (frame % columns) * cw;
    const int cy0 = (frame / columns) * ch;
    const double hx = centred ? cw * 0.5 : 0.0;
    const double hy = centred ? ch * 0.5 : 0.0;
    const double left = x - hx * scale;
    const double top = y - hy * scale;
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int x1 = std::min(SCREEN_W, static_cast<int>(std::ceil(left + cw * scale)));
    const int y1 = std::min(SCREEN_H, static_cast<int>(std::ceil(top + ch * scale)));
    for (int py = y0; py < y1; ++py) {
      for (int px = x0; px < x1; ++px) {
        const double u = (px + 0.5 - left) / scale;  // position inside the cell, pixels
        const double v = (py + 0.5 - top) / scale;
        if (u < 0.0 || v < 0.0 || u >= cw || v >= ch) continue;
        float s[4];
        Sample(pic, cx0, cy0, cw, ch, u - 0.5, v - 0.5, s);
        const float a = static_cast<float>(s[3] * alpha);
        const float src[3] = {s[0] * static_cast<float>(tint.r) / 255.0f, s[1] * static_cast<float>(tint.g) / 255.0f,
                              s[2] * static_cast<float>(tint.b) / 255.0f};
        float* d = &rgb_[(static_cast<size_t>(py) * SCREEN_W + static_cast<size_t>(px)) * 3];
        for (int c = 0; c < 3; ++c) {
          if (blend == TBlend::kAlpha) d[c] = src[c] * a + d[c] * (1.0f - a);
          if (blend == TBlend::kAdditive) d[c] = std::min(1.0f, src[c] * a + d[c]);
          if (blend == TBlend::kMultiply) d[c] = src[c] * d[c];
        }
      }
    }
  }

  void Rect(double x, double y, double w, double h, TColor color) {
    for (int py = std::max(0, static_cast<int>(y)); py < std::min(SCREEN_H, static_cast<int>(y + h)); ++py) {
      for (int px = std::max(0, static_cast<int>(x)); px < std::min(SCREEN_W, static_cast<int>(x + w)); ++px) {
        float* d = &rgb_[(static_cast<size_t>(py) * SCREEN_W + static_cast<size_t>(px)) * 3];
        d[0] = static_cast<float>(color.r) / 255.0f;
        d[1] = static_cast<float>(color.g) / 255.0f;
        d[2] = static_cast<float>(color.b) / 255.0f;
      }
    }
  }

  void CopyTo(TCanvas& canvas) const {
    canvas.Flush();
    uint32_t* pixels = canvas.Pixels();
    for (int y = 0; y < SCREEN_H; ++y) {
      for (int x = 0; x < SCREEN_W; ++x) {
        const float* s = &rgb_[(static_cast<size_t>(y) * SCREEN_W + static_cast<size_t>(x)) * 3];
        uint32_t p = 0xFF000000u;
        for (int c = 0; c < 3; ++c) {
          p |= static_cast<uint32_t>(std::lround(std::clamp(s[c], 0.0f, 1.0f) * 255.0f)) << (16 - 8 * c);
        }
        pixels[y * canvas.Stride() + x] = p;
      }
    }
    canvas.Dirty();
  }

 private:
  // Bilinear sampling with the edges of the cell clamped, as a texture of that cell.
  static void Sample(const TPic& pic, int cx0, int cy0, int cw, int ch, double u, double v, float out[4]) {
    const int ix = static_cast<int>(std::floor(u));
    const int iy = static_cast<int>(std::floor(v));
    const double fx = u - ix;
    const double fy = v - iy;
    for (int c = 0; c < 4; ++c) out[c] = 0.0f;
    for (int k = 0; k < 4; ++k) {
      const int sx = std::clamp(ix + (k & 1), 0, cw - 1) + cx0;
      const int sy = std::clamp(iy + (k >> 1), 0, ch - 1) + cy0;
      const double w = ((k & 1) ? fx : 1.0 - fx) * ((k >> 1) ? fy : 1.0 - fy);
      const uint8_t* p = &pic.rgba[(static_cast<size_t>(sy) * static_cast<size_t>(pic.width) + static_cast<size_t>(sx)) * 4];
      for (int c = 0; c < 4; ++c) out[c] += static_cast<float>(w * p[c] / 255.0);
    }
  }

  std::vector<float> rgb_;  // SCREEN_W * SCREEN_H * 3
};

// The game's bitmap font, when gfx/ has it: 256 square cells and their metrics.
struct TFont {
  TPic pic;
  std::vector<int> numbers;  // widths[256], cellsize, offset_x, offset_y, spacing, fontheight

  bool Load(const std::string& gfx_dir) {
    std::string error;
    if (!ReadPng(gfx_dir + "/font.png", &pic.width, &pic.height, &pic.rgba, &error)) return false;
    std::ifstream in(gfx_dir + "/font.dat", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int value = 0;
    bool in_number = false;
    for (char ch : text + " ") {
      if (std::isdigit(static_cast<unsigned char>(ch))) {
        value = value * 10 + (ch - '0');
        in_number = true;
      } else if (in_number) {
        numbers.push_back(value);
        value = 0;
        in_number = false;
      }
    }
    return numbers.size() >= 261 && numbers[256] > 0;
  }

  int Advance(unsigned char c) const { return numbers[c] - numbers[257] + numbers[259]; }

  // The game's text layout with vertical alignment 1, at scale 1.
  void Draw(TScreen& screen, const std::string& text, double x, double y, int halign, TColor color) const {
    int width = -numbers[259];
    for (unsigned char c : text) width += Advance(c);
    double px = x - numbers[257];
    if (halign == 1) px -= width * 0.5;
    if (halign == 2) px -= width;
    const double py = y - numbers[258] + numbers[260] * 0.5;
    for (unsigned char c : text) {
      screen.Draw(pic, px, py, false, color, 1.0, TBlend::kAlpha, 1.0, c, numbers[256], numbers[256]);
      px += Advance(c);
    }
  }
};

// Stand-in lettering for when gfx/ has no font yet: outlined like the game's font.
void Text(cairo_t* cr, const std::string& text, double x, double y, int halign, TColor color, double size) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  const double left = halign == 0 ? x : halign == 1 ? x - ext.x_advance * 0.5 : x - ext.x_advance;
  const double base = y + size * 0.36;
  cairo_new_path(cr);
  cairo_move_to(cr, left, base);
  cairo_text_path(cr, text.c_str());
  cairo_set_line_width(cr, 4.0);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_source_rgb(cr, 0.05, 0.03, 0.06);
  cairo_stroke_preserve(cr);
  cairo_set_source_rgb(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0);
  cairo_fill(cr);
}

struct TMonsterAt {
  int lane;
  int face;
  int health;
  double fine_x;  // sway, pixels
  double fine_y;
  bool helper_left;
  bool helper_right;
};

constexpr double LANE_X[5] = {256, 768, 384, 640, 512};
constexpr double LANE_Y[5] = {256, 256, 304, 352, 400};
constexpr TColor HUD = {255, 192, 0};

}  // namespace

bool WritePreview(const std::string& gfx_dir, const std::string& scene, const std::string& out_path,
                  std::string* error) {
  std::map<std::string, TPic> pics;
  for (const TPicture& picture : Catalogue()) {
    if (picture.file.find('/') != std::string::npos) continue;
    TPic& pic = pics[picture.file.substr(0, picture.file.size() - 4)];
    if (!ReadPng(gfx_dir + "/" + picture.file, &pic.width, &pic.height, &pic.rgba, error)) return false;
  }

  std::vector<TMonsterAt> monsters;
  struct TTokenAt {
    int lane, face;
    double fine_x, fine_y;
  };
  std::vector<TTokenAt> tokens;
  int slots[3] = {-1, -1, -1};
  bool special = false;
  bool countdown = false;
  std::string level = "Level 7";
  std::string clock = "1:23.45";
  if (scene == "play") {
    monsters = {{1, 6, 60, -9, 3, false, true}, {2, 1, 100, 12, -2, false, false}, {4, 3, 40, -4, 3, true, true}};
    tokens = {{3, 0, 141.6, -70.6}, {0, 2, -193.7, -26.0}};
    slots[0] = 1;
    slots[1] = 1;
    slots[2] = 2;
    special = true;
  } else if (scene == "lanes") {
    monsters = {{0, 0, 100, 0, 0, true, true},  {1, 1, 80, 0, 0, true, false}, {2, 2, 70, 0, 0, false, false},
                {3, 3, 50, 0, 0, false, true}, {4, 4, 30, 0, 0, false, false}};
    slots[0] = 0;
  } else if (scene == "lanes2") {
    monsters = {{0, 5, 100, 0, 0, false, false}, {1, 6, 90, 0, 0, false, false}, {3, 2, 90, 0, 0, true, false},
                {4, 0, 20, 0, 0, false, true}};
    tokens = {{2, 0, 50, 0}, {2, 1, -90, -30}, {2, 2, 190, -3}};
    slots[0] = 2;
    slots[1] = 0;
  } else if (scene == "countdown") {
    countdown = true;
    level = "Level 0";
    clock = "0.00";
  } else {
    if (error) *error = "unknown scene " + scene;
    return false;
  }

  TScreen screen;
  screen.Draw(pics["background"], 0, 0, false);
  for (const TMonsterAt& m : monsters) {
    const double x = LANE_X[m.lane] + m.fine_x;
    const double y = LANE_Y[m.lane] + m.fine_y;
    screen.Draw(pics["shadow"], x, y + 224, true, {}, 1.0, TBlend::kMultiply);
  }
  for (const TTokenAt& t : tokens) {
    screen.Draw(pics["shadow_token"], LANE_X[t.lane] + t.fine_x, LANE_Y[t.lane] + 192 + 32, true, {}, 1.0,
                TBlend::kMultiply);
  }
  for (int lane = 0; lane < 5; ++lane) {
    for (const TMonsterAt& m : monsters) {
      if (m.lane != lane) continue;
      const double mx = LANE_X[lane];
      const double my = LANE_Y[lane];
      if (m.helper_left) screen.Draw(pics["helper0"], mx - 128, 128 - 9, true);
      if (m.helper_right) screen.Draw(pics["helper1"], mx + 128 + 10, my - 128 + 4, true);
      screen.Draw(pics["monster" + std::to_string(m.face)], mx + m.fine_x, my + m.fine_y, true);
      screen.Rect(mx - 225, my + m.fine_y - 240, m.health / 100.0 * 450.0, 20, {0, 255, 0});
    }
    for (const TTokenAt& t : tokens) {
      if (t.lane != lane) continue;
      screen.Draw(pics["token" + std::to_string(t.face)], LANE_X[lane] + t.fine_x, LANE_Y[lane] + 192 + t.fine_y, true);
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (slots[i] >= 0) screen.Draw(pics["token" + std::to_string(slots[i])], (i + 7) * 64, 704, true);
  }
  if (special) screen.Draw(pics["special"], 512, 704, true, {192, 160, 0}, 1.0, TBlend::kAdditive, 0.95);
  if (countdown) screen.Draw(pics["countdown"], 512, 448, true, {0, 212, 255}, 1.0, TBlend::kAlpha, 1.0, 2, 128);

  struct TLine {
    std::string text;
    double x, y;
    int halign;
    TColor color;
  };
  std::vector<TLine> lines = {{level, 64, 704, 0, HUD}, {clock, 960, 704, 2, HUD}};
  if (scene == "play") {
    lines.push_back({"20", LANE_X[4], LANE_Y[4] - 230, 1, {255, 0, 0}});
    lines.push_back({"15", LANE_X[1], LANE_Y[1] - 290 + 110, 1, {0, 255, 0}});
  }
  TFont font;
  const bool have_font = font.Load(gfx_dir);
  if (have_font) {
    for (const TLine& line : lines) font.Draw(screen, line.text, line.x, line.y, line.halign, line.color);
  }
  TCanvas canvas(SCREEN_W, SCREEN_H);
  screen.CopyTo(canvas);
  if (!have_font) {
    for (const TLine& line : lines) Text(canvas.cr(), line.text, line.x, line.y, line.halign, line.color, 40);
  }
  return WritePng(out_path, canvas, TPngKind::kOpaque, error);
}

}  // namespace artgen
