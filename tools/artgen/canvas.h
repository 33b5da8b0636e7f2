// The generator's basic material: colours, a deterministic random source, cairo
// canvases, single-channel fields for masks and light, blurring, and PNG files.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace artgen {

// A colour with channels from 0 to 1.
struct Rgb {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
};

Rgb Hex(uint32_t rgb);                  // 0xRRGGBB
Rgb Mix(Rgb a, Rgb b, double t);        // a at t = 0, b at t = 1
Rgb Scale(Rgb c, double f);             // every channel times f, clamped to 1
void SetColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void AddStop(cairo_pattern_t* pattern, double offset, Rgb c, double alpha = 1.0);

// Gradients: where the colours run, the stops along the way, and the call that makes one
// the context's source.
struct LinearGradient {
  double x0, y0, x1, y1;  // from the point where offset 0 lies to the one of offset 1
};
struct RadialGradient {
  double cx0, cy0, r0;  // the circle of offset 0
  double cx1, cy1, r1;  // the circle of offset 1
};
struct GradientStop {
  double offset;
  Rgb color;
  double alpha = 1.0;
};
inline LinearGradient Linear(double x0, double y0, double x1, double y1) { return {x0, y0, x1, y1}; }
inline RadialGradient Radial(double cx0, double cy0, double r0, double cx1, double cy1, double r1) {
  return {cx0, cy0, r0, cx1, cy1, r1};
}
void SetGradient(cairo_t* cr, const LinearGradient& line, std::initializer_list<GradientStop> stops);
void SetGradient(cairo_t* cr, const RadialGradient& circles, std::initializer_list<GradientStop> stops);

// SplitMix64: the same numbers on every machine and compiler, unlike <random>'s
// distributions, so that every picture comes out byte for byte the same.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  double Uniform(double lo, double hi);  // lo <= value < hi
  int Int(int lo, int hi);               // lo <= value <= hi

 private:
  uint64_t state_;  // advanced by every draw
};

// Builds a path on a cairo context; shapes are passed around as these.
using PathFn = std::function<void(cairo_t*)>;

// A premultiplied ARGB32 picture with its cairo context, transparent when made.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Raw premultiplied pixels (B, G, R, A bytes on little-endian machines); callers that
  // write them call Flush before and Dirty after.
  uint32_t* Pixels();
  int Stride() const;  // in pixels
  void Flush();
  void Dirty();

 private:
  int width_;                 // pixels
  int height_;                // pixels
  cairo_surface_t* surface_;  // owned
  cairo_t* cr_;               // owned, drawing on surface_
};

// A single-channel float picture, zero outside: coverage masks, light and fog fields.
struct Field {
  Field(int w, int h) : width(w), height(h), v(static_cast<size_t>(w) * static_cast<size_t>(h), 0.0f) {}
  float At(int x, int y) const;  // 0 outside the field
  float& Ref(int x, int y) { return v[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]; }

  int width;
  int height;
  std::vector<float> v;  // rows top to bottom
};

// The anti-aliased coverage of a filled path, optionally moved by (dx, dy) and drawn
// under the context's current transformation matrix `matrix` (identity when null).
Field MaskOf(int width, int height, const PathFn& path, double dx = 0.0, double dy = 0.0,
              const cairo_matrix_t* matrix = nullptr);

// Gaussian-like blur of standard deviation sigma (three box passes), zero outside.
void Blur(Field& field, double sigma);
void BlurSurface(cairo_surface_t* surface, double sigma);

// Straight (not premultiplied) RGBA bytes of a canvas, rows top to bottom.
std::vector<uint8_t> StraightRgba(const Canvas& canvas);

// How a picture is stored.
enum class PngKind {
  kRgba,    // with alpha; invisible pixels take their neighbours' colour so that filtered
            // drawing shows no dark fringes
  kOpaque,  // RGB; pure black is lifted to (1, 1, 1), which the game would make transparent
};

// Writes a PNG with fixed settings and no time or text chunks: the same picture always
// gives the same bytes. False with *error set when the file cannot be written.
bool WritePng(const std::string& path, const Canvas& canvas, PngKind kind, std::string* error);

}  // namespace artgen
