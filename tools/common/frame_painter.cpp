/*
 * Paints recorded draw calls into a floating-point RGB frame and writes one or more frames as a
 * PNG. Paint sends each call to PaintImage or PaintRect; each gets its screen quad from ImageQuad
 * or RectQuad, then FillCovered visits every pixel whose centre lies inside that quad and Blend
 * merges the source colour into the stored one. The frame keeps three floats per pixel in rgb_, in
 * the range 0-1, and Rgb rounds them to bytes only when asked. WriteFramesPng stacks frames of
 * equal width top to bottom into one image.
 */
#include "frame_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/draw_quad.h"
#include "png_file.h"

namespace {

// Colour channels of a texel, 0-1, straight alpha.
void Texel(const TPixmap& pixmap, int x, int y, float out[4]) {
  // Coordinates past the border fall back to the edge texel, so sampling outside the pixmap
  // repeats its outermost row or column.
  x = std::clamp(x, 0, pixmap.width - 1);
  y = std::clamp(y, 0, pixmap.height - 1);
  const uint8_t* p = &pixmap.pixels[(static_cast<size_t>(y) * static_cast<size_t>(pixmap.width) + static_cast<size_t>(x)) * 4];
  for (int c = 0; c < 4; ++c) out[c] = static_cast<float>(p[c]) / 255.0f;
}

// Bilinear sampling at texel coordinates (u, v) measured from the texel centres, the
// edges clamped like a texture with clamp-to-edge wrapping.
void Bilinear(const TPixmap& pixmap, double u, double v, float out[4]) {
  const int x = static_cast<int>(std::floor(u));
  const int y = static_cast<int>(std::floor(v));
  // fx and fy weigh the right and lower neighbours; for u = 2.25, texel 2 gets 0.75 and texel 3
  // gets 0.25.
  const auto fx = static_cast<float>(u - x);
  const auto fy = static_cast<float>(v - y);
  float corner[4][4];
  Texel(pixmap, x, y, corner[0]);
  Texel(pixmap, x + 1, y, corner[1]);
  Texel(pixmap, x, y + 1, corner[2]);
  Texel(pixmap, x + 1, y + 1, corner[3]);
  for (int c = 0; c < 4; ++c) {
    const float top = corner[0][c] * (1.0f - fx) + corner[1][c] * fx;
    const float bottom = corner[2][c] * (1.0f - fx) + corner[3][c] * fx;
    out[c] = top * (1.0f - fy) + bottom * fy;
  }
}

// The pixel columns (or rows) whose centres lie inside the span from a to b, clipped to [0, size).
void CentresInside(double a, double b, int size, int& first, int& end) {
  const double lo = std::min(a, b), hi = std::max(a, b);
  // A pixel counts when its centre lies in [lo, hi): for the span 1.2 to 3.6, first = ceil(0.7) =
  // 1 and end = ceil(3.1) = 4, so columns 1 to 3 are covered. Sorting a and b first lets a quad
  // with its edges swapped still cover its pixels.
  first = std::max(0, static_cast<int>(std::ceil(lo - 0.5)));
  end = std::min(size, static_cast<int>(std::ceil(hi - 0.5)));
}

// The drawing colour and alpha, channels 0-1: a rectangle's colour, a picture's tint.
std::array<float, 4> ColourOf(const DrawState& s) {
  return {static_cast<float>(s.r) / 255.0f, static_cast<float>(s.g) / 255.0f, static_cast<float>(s.b) / 255.0f,
          s.alpha};
}

}  // namespace

FramePainter::FramePainter(int width, int height)
    : width_(width), height_(height), rgb_(static_cast<size_t>(width) * static_cast<size_t>(height) * 3, 0.0f) {}

void FramePainter::Clear(int r, int g, int b) {
  const float colour[3] = {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                           static_cast<float>(b) / 255.0f};
  // i % 3 picks the channel, because pixels are stored as consecutive r, g, b triples.
  for (size_t i = 0; i < rgb_.size(); ++i) rgb_[i] = colour[i % 3];
}

void FramePainter::Paint(const std::vector<DrawCall>& calls) {
  for (const DrawCall& call : calls) Paint(call);
}

void FramePainter::Paint(const DrawCall& call) {
  if (call.kind == DrawCall::IMAGE) PaintImage(call);
  else PaintRect(call);
}

// The frame keeps no alpha of its own, so every mode takes alpha from the source alone. Mask keeps
// a texel only at alpha 0.5 or more, additive saturates at 1, and multiply ignores alpha, so a
// white texel leaves the ground unchanged.
void FramePainter::Blend(int x, int y, const float source[4], int blend) {
  float* d = &rgb_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 3];
  const float a = source[3];
  switch (blend) {
    case BLEND_MASK:
      if (a < 0.5f) return;
      for (int c = 0; c < 3; ++c) d[c] = source[c];
      return;
    case BLEND_ALPHA:
      for (int c = 0; c < 3; ++c) d[c] = source[c] * a + d[c] * (1.0f - a);
      return;
    case BLEND_ADDITIVE:
      for (int c = 0; c < 3; ++c) d[c] = std::min(1.0f, source[c] * a + d[c]);
      return;
    case BLEND_MULTIPLY:
      for (int c = 0; c < 3; ++c) d[c] = source[c] * d[c];
      return;
    default:  // BLEND_SOLID
      for (int c = 0; c < 3; ++c) d[c] = source[c];
      return;
  }
}

template <class Source>
void FramePainter::FillCovered(float left, float top, float right, float bottom, int blend, Source source) {
  int x0, x1, y0, y1;
  CentresInside(left, right, width_, x0, x1);
  CentresInside(top, bottom, height_, y0, y1);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      float colour[4];
      source(px, py, colour);
      Blend(px, py, colour, blend);
    }
  }
}

void FramePainter::PaintImage(const DrawCall& call) {
  // A call with no image, a frame index out of range, an empty pixmap or a zero scale draws
  // nothing.
  if (!call.image || call.frame < 0 || call.frame >= call.image->FrameCount()) return;
  const TImage& image = *call.image;
  const TPixmap& pixmap = image.frames[static_cast<size_t>(call.frame)];
  if (pixmap.width <= 0 || pixmap.height <= 0) return;
  const DrawState& s = call.state;
  if (s.sx == 0.0f || s.sy == 0.0f) return;
  const DrawQuad quad = ImageQuad(image, pixmap, call.x, call.y, s);
  const float left = quad.left, top = quad.top, right = quad.right, bottom = quad.bottom;
  const bool nearest = SamplesNearest(quad, s);
  const std::array<float, 4> tint = ColourOf(s);
  FillCovered(left, top, right, bottom, EffectiveBlend(s.blend), [&](int px, int py, float out[4]) {
    // A pixel centre is converted to texels by dividing its distance from the quad's edge by the
    // scale. Bilinear is then passed u - 0.5 because texel centres sit half a texel in from the
    // texel's edge.
    const double u = (px + 0.5 - left) / s.sx;  // texels from the frame's left edge
    const double v = (py + 0.5 - top) / s.sy;
    // Nearest sampling takes the texel that contains the pixel centre.
    if (nearest) Texel(pixmap, static_cast<int>(std::floor(u)), static_cast<int>(std::floor(v)), out);
    else Bilinear(pixmap, u - 0.5, v - 0.5, out);
    // The tint scales alpha as well as colour, so the draw state's alpha fades the whole picture.
    for (int c = 0; c < 4; ++c) out[c] *= tint[static_cast<size_t>(c)];
  });
}

void FramePainter::PaintRect(const DrawCall& call) {
  const DrawState& s = call.state;
  const DrawQuad quad = RectQuad(call.x, call.y, call.width, call.height, s);
  const float left = quad.left, top = quad.top, right = quad.right, bottom = quad.bottom;
  const std::array<float, 4> colour = ColourOf(s);
  FillCovered(left, top, right, bottom, EffectiveBlend(s.blend),
              [&](int, int, float out[4]) { std::copy(colour.begin(), colour.end(), out); });
}

std::vector<uint8_t> FramePainter::Rgb() const {
  std::vector<uint8_t> out(rgb_.size());
  for (size_t i = 0; i < rgb_.size(); ++i) {
    // Values are clamped before rounding so that every result fits in a byte.
    out[i] = static_cast<uint8_t>(std::lround(std::clamp(rgb_[i], 0.0f, 1.0f) * 255.0f));
  }
  return out;
}

bool WriteFramesPng(const std::string& path, const std::vector<const FramePainter*>& frames) {
  // An empty list, or any frame whose width differs from the first, writes nothing and returns
  // false.
  if (frames.empty()) return false;
  const int width = frames.front()->Width();
  std::vector<std::vector<uint8_t>> pictures;
  std::vector<uint8_t*> rows;
  for (const FramePainter* frame : frames) {
    if (frame->Width() != width) return false;
    pictures.push_back(frame->Rgb());
  }
  for (auto& picture : pictures) {
    // Each frame adds as many rows as its own height, so frames of different heights can still be
    // stacked.
    for (size_t row = 0; row < picture.size() / (static_cast<size_t>(width) * 3); ++row) {
      rows.push_back(&picture[row * static_cast<size_t>(width) * 3]);
    }
  }
  return WritePngFile(path, width, static_cast<int>(rows.size()), 3, rows.data(), 6);
}
