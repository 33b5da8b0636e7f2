// Ground shadows. The game multiplies them into the picture, colour by colour, without
// looking at alpha: white leaves the ground as it is, so the pictures are white with a
// soft grey-violet ellipse, and pure white all along their borders.
#include <algorithm>
#include <cmath>

#include "pictures.h"

namespace artgen {

namespace {

// Fills the canvas: white outside an ellipse of half axes (rx, ry) round the centre,
// darkening smoothly toward its middle.
void ShadowEllipse(Canvas& canvas, double rx, double ry, double darkness) {
  const Rgb core = Hex(0x4a4262);  // the colour the ground is multiplied by at the middle
  canvas.Flush();
  uint32_t* pixels = canvas.Pixels();
  const double cx = canvas.width() * 0.5;
  const double cy = canvas.height() * 0.5;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const double dx = (x + 0.5 - cx) / rx;
      const double dy = (y + 0.5 - cy) / ry;
      const double r = std::sqrt(dx * dx + dy * dy);
      const double s = std::clamp((1.0 - r) / 0.75, 0.0, 1.0);
      const double t = darkness * s * s * (3.0 - 2.0 * s);  // smoothstep falloff
      const Rgb c = Mix(Hex(0xffffff), core, t);
      uint32_t p = 0xFF000000u;
      p |= static_cast<uint32_t>(std::lround(c.r * 255.0)) << 16;
      p |= static_cast<uint32_t>(std::lround(c.g * 255.0)) << 8;
      p |= static_cast<uint32_t>(std::lround(c.b * 255.0));
      pixels[y * canvas.Stride() + x] = p;
    }
  }
  canvas.Dirty();
}

}  // namespace

void DrawShadow(Canvas& canvas) { ShadowEllipse(canvas, 160, 32, 1.0); }

void DrawTokenShadow(Canvas& canvas) { ShadowEllipse(canvas, 28, 9, 0.85); }

}  // namespace artgen
