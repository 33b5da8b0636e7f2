/*
 * Supplies the drawing primitives the generator builds pictures from: colour helpers and gradient
 * setup over cairo, a seeded SplitMix64 generator, an owning wrapper for an ARGB32 surface and its
 * context, float fields made from path coverage, a three-pass box blur shared by fields and
 * surfaces, and PNG output. Pixel data leaves a Canvas through StraightRgba, which undoes
 * premultiplication. It then goes through either colour bleeding or alpha removal before reaching
 * WritePngFile. Code that edits surface bytes directly flushes before and marks dirty after, so
 * cairo and the raw buffer stay in step.
 */
#include "canvas.h"

#include "png_file.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace artgen {

Rgb Hex(uint32_t rgb) {
  // Each byte is taken from its place in 0xRRGGBB and divided by 255, so 0xFF8000 gives (1, about
  // 0.502, 0).
  return {static_cast<double>((rgb >> 16) & 0xFF) / 255.0, static_cast<double>((rgb >> 8) & 0xFF) / 255.0,
          static_cast<double>(rgb & 0xFF) / 255.0};
}

Rgb Mix(Rgb a, Rgb b, double t) {
  // t is not clamped, so values outside 0 to 1 extrapolate past a or b.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb c, double f) {
  // Only the upper end is clamped, so a negative f gives negative channels.
  return {std::min(1.0, c.r * f), std::min(1.0, c.g * f), std::min(1.0, c.b * f)};
}

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void AddStop(cairo_pattern_t* pattern, double offset, Rgb c, double alpha) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, alpha);
}

namespace {

// Adds the stops and makes the gradient the source; the context keeps its own reference.
void UseGradient(cairo_t* cr, cairo_pattern_t* gradient, std::initializer_list<GradientStop> stops) {
  for (const GradientStop& stop : stops) AddStop(gradient, stop.offset, stop.color, stop.alpha);
  cairo_set_source(cr, gradient);
  cairo_pattern_destroy(gradient);
}

}  // namespace

void SetGradient(cairo_t* cr, const LinearGradient& line, std::initializer_list<GradientStop> stops) {
  UseGradient(cr, cairo_pattern_create_linear(line.x0, line.y0, line.x1, line.y1), stops);
}

void SetGradient(cairo_t* cr, const RadialGradient& circles, std::initializer_list<GradientStop> stops) {
  UseGradient(cr, cairo_pattern_create_radial(circles.cx0, circles.cy0, circles.r0, circles.cx1, circles.cy1, circles.r1),
              stops);
}

uint64_t Random::Next() {
  // Each call advances the state by a fixed step and then mixes a copy, so the sequence depends
  // only on the seed and the number of draws so far.
  state_ += 0x9E3779B97F4A7C15ull;
  uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double Random::Uniform(double lo, double hi) {
  // The top 53 bits of a draw are scaled into a unit value in [0, 1), so hi itself is never
  // returned.
  const double unit = static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
  return lo + (hi - lo) * unit;
}

int Random::Int(int lo, int hi) {
  // span counts both ends. Int(1, 6) gives span 6, so Next() % 6 lies in 0..5 and the result in
  // 1..6.
  const uint64_t span = static_cast<uint64_t>(hi - lo) + 1;
  return lo + static_cast<int>(Next() % span);
}

// cr_ is created from surface_, so this initialiser relies on surface_ being declared before cr_.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {}

Canvas::~Canvas() {
  // The context is destroyed before the surface it draws on.
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

uint32_t* Canvas::Pixels() { return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_)); }

// cairo reports the stride in bytes, and four bytes per ARGB32 pixel turn it into pixels; it may
// exceed width when rows are padded.
int Canvas::Stride() const { return cairo_image_surface_get_stride(surface_) / 4; }

void Canvas::Flush() { cairo_surface_flush(surface_); }

void Canvas::Dirty() { cairo_surface_mark_dirty(surface_); }

float Field::At(int x, int y) const {
  // Out-of-range reads give 0, so the outside acts as empty; Ref does no such check.
  if (x < 0 || y < 0 || x >= width || y >= height) return 0.0f;
  return v[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

Field MaskOf(int width, int height, const PathFn& path, double dx, double dy, const cairo_matrix_t* matrix) {
  // An A8 surface holds one coverage byte per pixel and starts at zero, so untouched pixels read
  // back as 0.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height);
  cairo_t* cr = cairo_create(surface);
  // With the translation set first and the matrix second, path points go through the matrix and
  // are then shifted by (dx, dy).
  cairo_translate(cr, dx, dy);
  if (matrix != nullptr) cairo_transform(cr, matrix);
  path(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_fill(cr);
  // The context is released before the flush, so all drawing is finished before the bytes are
  // read.
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  Field field(width, height);
  const uint8_t* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < height; ++y) {
    // Rows are indexed by the byte stride because A8 rows can be padded beyond width; byte 255
    // becomes full coverage 1.0.
    for (int x = 0; x < width; ++x) field.Ref(x, y) = static_cast<float>(data[y * stride + x]) / 255.0f;
  }
  cairo_surface_destroy(surface);
  return field;
}

namespace {

// Box radius for one of three passes that together approximate a Gaussian of sigma.
int BoxRadius(double sigma) {
  // A sigma of 2 gives sqrt(17) ≈ 4.12, and (4.12 − 1) / 2 rounds to radius 2. A sigma of 0.5
  // rounds to 0 and is raised to the minimum radius 1.
  const double width = std::sqrt(4.0 * sigma * sigma + 1.0);
  return std::max(1, static_cast<int>(std::lround((width - 1.0) * 0.5)));
}

// One box pass over `count` values `step` apart, zero outside, through scratch space.
void BoxLine(float* line, int count, int step, int radius, std::vector<float>& scratch) {
  // Results go to scratch because the window still needs the original values of cells it has
  // already passed.
  scratch.assign(static_cast<size_t>(count), 0.0f);
  double sum = 0.0;
  // The first window is centred on index 0, so it starts with cells 0..radius, and the cells left
  // of it count as zero.
  for (int i = 0; i <= radius && i < count; ++i) sum += line[i * step];
  // Every output divides by the full window width, even near the ends, so edges fade toward zero:
  // radius 1 over [3, 0, 0] gives [1, 1, 0].
  const double norm = 1.0 / (2.0 * radius + 1.0);
  for (int i = 0; i < count; ++i) {
    scratch[static_cast<size_t>(i)] = static_cast<float>(sum * norm);
    const int add = i + radius + 1;
    const int sub = i - radius;
    // After cell i is written, the window slides one step: the entering cell is added and the
    // leaving one subtracted, each only if it lies inside the line.
    if (add < count) sum += line[add * step];
    if (sub >= 0) sum -= line[sub * step];
  }
  for (int i = 0; i < count; ++i) line[i * step] = scratch[static_cast<size_t>(i)];
}

void BlurPlane(float* plane, int width, int height, double sigma) {
  const int radius = BoxRadius(sigma);
  std::vector<float> scratch;
  for (int pass = 0; pass < 3; ++pass) {
    // Rows are contiguous with step 1, while columns start at plane + x and step by width; three
    // horizontal-then-vertical rounds approximate the Gaussian.
    for (int y = 0; y < height; ++y) BoxLine(plane + static_cast<ptrdiff_t>(y) * width, width, 1, radius, scratch);
    for (int x = 0; x < width; ++x) BoxLine(plane + x, height, width, radius, scratch);
  }
}

}  // namespace

void Blur(Field& field, double sigma) {
  if (sigma <= 0.0) return;
  BlurPlane(field.v.data(), field.width, field.height, sigma);
}

void BlurSurface(cairo_surface_t* surface, double sigma) {
  if (sigma <= 0.0) return;
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
  std::vector<float> plane(static_cast<size_t>(width) * static_cast<size_t>(height));
  std::vector<uint32_t> out(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  // Each 8-bit channel of the premultiplied word is copied into the float plane, blurred on its
  // own and packed back into out at the same shift.
  for (int shift = 0; shift < 32; shift += 8) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        plane[static_cast<size_t>(y * width + x)] = static_cast<float>((data[y * stride + x] >> shift) & 0xFF);
      }
    }
    BlurPlane(plane.data(), width, height, sigma);
    for (size_t i = 0; i < plane.size(); ++i) {
      // Clamping to 0..255 before rounding keeps each value within its own byte, so the shift
      // cannot spill into the next channel.
      const long value = std::lround(std::clamp(plane[i], 0.0f, 255.0f));
      out[i] |= static_cast<uint32_t>(value) << shift;
    }
  }
  // Rounding may leave a colour channel above alpha; keep the pixels validly premultiplied.
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // out is packed at width per row while data uses the surface stride, hence the two
      // indexings.
      uint32_t p = out[static_cast<size_t>(y * width + x)];
      const uint32_t a = p >> 24;
      uint32_t r = std::min((p >> 16) & 0xFF, a);
      uint32_t g = std::min((p >> 8) & 0xFF, a);
      uint32_t b = std::min(p & 0xFF, a);
      data[y * stride + x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  cairo_surface_mark_dirty(surface);
}

std::vector<uint8_t> StraightRgba(const Canvas& canvas) {
  cairo_surface_flush(canvas.surface());
  const int width = canvas.width();
  const int height = canvas.height();
  const int stride = cairo_image_surface_get_stride(canvas.surface()) / 4;
  const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(canvas.surface()));
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t p = data[y * stride + x];
      const uint32_t a = p >> 24;
      uint8_t* out = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
      // Bits 16, 8 and 0 hold red, green and blue, which are written out in R, G, B order.
      const uint32_t channels[3] = {(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF};
      for (int c = 0; c < 3; ++c) {
        // Adding a/2 before dividing by alpha rounds to nearest: a = 128 and c = 64 give (16320 +
        // 64) / 128 = 128. Fully transparent pixels become black.
        out[c] = a == 0 ? 0 : static_cast<uint8_t>(std::min<uint32_t>(255, (channels[c] * 255 + a / 2) / a));
      }
      out[3] = static_cast<uint8_t>(a);
    }
  }
  return rgba;
}

namespace {

// Gives fully transparent pixels next to visible ones the average colour of those
// neighbours, twice over, so that bilinear filtering at the edges blends toward the
// picture's own colours instead of black.
void BleedColours(std::vector<uint8_t>& rgba, int width, int height) {
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  std::vector<uint8_t> known(count, 0);
  // A pixel counts as known when any alpha remains.
  for (size_t i = 0; i < count; ++i) known[i] = rgba[i * 4 + 3] != 0;
  for (int pass = 0; pass < 2; ++pass) {
    // Neighbours are read from the previous pass's set, so each pass widens the coloured band by
    // one pixel; updating known in place would let colour run on along the scan order.
    std::vector<uint8_t> next_known = known;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const size_t i = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
        if (known[i]) continue;
        int sum[3] = {0, 0, 0};
        int found = 0;
        for (int ny = std::max(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny) {
          for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
            const size_t n = static_cast<size_t>(ny) * static_cast<size_t>(width) + static_cast<size_t>(nx);
            if (!known[n]) continue;
            for (size_t c = 0; c < 3; ++c) sum[c] += rgba[n * 4 + c];
            ++found;
          }
        }
        if (found == 0) continue;
        // The average is truncated, and alpha stays 0, so only colour changes.
        for (size_t c = 0; c < 3; ++c) rgba[i * 4 + c] = static_cast<uint8_t>(sum[c] / found);
        next_known[i] = 1;
      }
    }
    known.swap(next_known);
  }
}

}  // namespace

bool WritePng(const std::string& path, const Canvas& canvas, PngKind kind, std::string* error) {
  const int width = canvas.width();
  const int height = canvas.height();
  std::vector<uint8_t> rgba = StraightRgba(canvas);
  int channels = 4;
  std::vector<uint8_t> pixels;
  if (kind == PngKind::kRgba) {
    BleedColours(rgba, width, height);
    pixels.swap(rgba);
  } else {
    channels = 3;
    pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (size_t i = 0; i < rgba.size(); i += 4) {
      // Alpha is dropped here. Transparent pixels are black after StraightRgba, so they are lifted
      // to (1, 1, 1) as well.
      const bool black = rgba[i] == 0 && rgba[i + 1] == 0 && rgba[i + 2] == 0;
      for (size_t c = 0; c < 3; ++c) pixels.push_back(black ? 1 : rgba[i + c]);
    }
  }

  // The row pointers point into pixels, which must stay alive until WritePngFile returns.
  std::vector<png_bytep> rows(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows[static_cast<size_t>(y)] =
        pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * static_cast<size_t>(channels);
  }
  if (!WritePngFile(path, width, height, channels, rows.data(), 6)) {
    // error may be null, in which case the false result alone reports the failure.
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace artgen
