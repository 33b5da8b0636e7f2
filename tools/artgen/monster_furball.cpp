// monster3: the horned furball. A shaggy indigo ball with curled ram horns, mismatched
// staring eyes, a wide grin full of small teeth and stubby clawed feet.
#include <cmath>

#include "paint.h"
#include "pictures.h"

namespace artgen {

namespace {

const Rgb FUR = Hex(0x5063c8);
const Rgb HORN = Hex(0xe6d6b0);
// For example, p(188, 144) on the right side lands at 210 + 188 × 0.9 = 379.2.
constexpr double HORN_SPREAD = 0.9;  // horizontal squeeze that keeps the horns inside the picture

// Shared by the fur fill, the strand clip and the body outline.
void BodyPath(cairo_t* cr) { ShaggyPath(cr, 210, 256, 146, 128, 24, 34, 0.7, 41); }

void HornPath(cairo_t* cr, double side) {
  // p mirrors a horn-local point to either side and squeezes it by HORN_SPREAD. The same mapping
  // is repeated for the ridges below.
  auto p = [side](double x, double y) { return std::pair{210 + side * x * HORN_SPREAD, y}; };
  LimbPath(cr, {p(84, 156), p(120, 112), p(156, 88), p(184, 104), p(188, 144), p(168, 164), p(150, 150)}, 48, 14);
}

void FootPath(cairo_t* cr, double x) { EllipsePath(cr, x, 410, 44, 22); }

void MouthPath(cairo_t* cr) {
  cairo_move_to(cr, 112, 300);
  cairo_curve_to(cr, 160, 318, 260, 318, 308, 296);
  cairo_curve_to(cr, 296, 370, 250, 392, 210, 392);
  cairo_curve_to(cr, 166, 392, 120, 368, 112, 300);
  cairo_close_path(cr);
}

}  // namespace

void DrawHornedFurball(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  BodyLook feet = LookOf(Hex(0x2a2c54));
  feet.softness = 8;
  // Three claws at x − 22, x and x + 22, set at y 424 below the foot's centre at 410.
  for (double x : {146.0, 274.0}) {
    PaintBody(canvas, [x](cairo_t* c) { FootPath(c, x); }, feet);
    for (int i = 0; i < 3; ++i) DrawFang(cr, x - 22 + i * 22, 424, 11, 12, 0);
  }

  BodyLook fur = LookOf(FUR);
  fur.softness = 26;
  fur.light_shift = 22;
  fur.outline = 4.5;
  // The body is painted after the feet so that it hides their tops.
  PaintBody(canvas, BodyPath, fur);

  Clipped(cr, BodyPath, [&] {
    // Strands of fur pointing away from the middle, light on the upper left.
    Random random(42);
    for (int i = 0; i < 260; ++i) {
      const double a = random.Uniform(0, 2 * M_PI);
      // Taking the square root spreads points evenly over the disc rather than bunching them at
      // the centre. The 0.05 floor keeps them at least about 33.5 px out.
      const double r = std::sqrt(random.Uniform(0.05, 1.0)) * 150;
      const double x = 210 + std::cos(a) * r, y = 256 + std::sin(a) * r * 0.88;
      const double len = random.Uniform(10, 22);
      const double bend = random.Uniform(-0.4, 0.4);
      cairo_new_path(cr);
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + std::cos(a + bend) * len * 0.5, y + std::sin(a + bend) * len * 0.5,
                     x + std::cos(a) * len, y + std::sin(a) * len, x + std::cos(a - bend) * len,
                     y + std::sin(a - bend) * len);
      // This compares the strand's direction with up-left against a random threshold. A strand
      // pointing straight up scores 0.8 and is always light; one pointing down scores −0.8 and is
      // always dark.
      const bool light = (std::cos(a) * -0.6 + std::sin(a) * -0.8) > random.Uniform(-0.6, 0.6);
      SetColor(cr, light ? Hex(0xa8b8ff) : Hex(0x1e2458), random.Uniform(0.25, 0.5));
      cairo_set_line_width(cr, random.Uniform(1.5, 3.0));
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
    // A lighter muzzle round the face.
    SoftOval(cr, 210, 300, 120, 90, Hex(0x8fa0f0), 0.45);
  });

  // Ridged ram horns.
  for (double side : {-1.0, 1.0}) {
    BodyLook horn = LookOf(HORN);
    horn.softness = 10;
    horn.light_shift = 8;
    horn.rim_strength = 0.25;
    PaintBody(canvas, [side](cairo_t* c) { HornPath(c, side); }, horn);
    // Growth ridges across the horn.
    Clipped(cr, [side](cairo_t* c) { HornPath(c, side); }, [&] {
      // These are the first five of the horn's seven spine points. Three ridges are drawn on each
      // of the four segments, at t = 1/6, 1/2 and 5/6.
      const std::pair<double, double> spine[] = {{84, 156}, {120, 112}, {156, 88}, {184, 104}, {188, 144}};
      for (int i = 0; i + 1 < 5; ++i) {
        for (int k = 0; k < 3; ++k) {
          const double t = (k + 0.5) / 3.0;
          const double x = spine[i].first + (spine[i + 1].first - spine[i].first) * t;
          const double y = spine[i].second + (spine[i + 1].second - spine[i].second) * t;
          const double dx = spine[i + 1].first - spine[i].first, dy = spine[i + 1].second - spine[i].second;
          const double len = std::hypot(dx, dy);
          // The unit normal to the segment, scaled to 30, so each ridge crosses the horn 60 px
          // wide before clipping.
          const double nx = -dy / len * 30, ny = dx / len * 30;
          cairo_new_path(cr);
          cairo_move_to(cr, 210 + side * (x - nx) * HORN_SPREAD, y - ny);
          cairo_line_to(cr, 210 + side * (x + nx) * HORN_SPREAD, y + ny);
          cairo_set_line_width(cr, 2.5);
          SetColor(cr, Hex(0x7a6448), 0.45);
          cairo_stroke(cr);
        }
      }
    });
  }

  // The face sits a little above the middle of the ball.
  cairo_save(cr);
  // Lifts the eyes and the mouth together. The restore at the end undoes it.
  cairo_translate(cr, 0, -12);
  // Mismatched bulging eyes.
  EyeLook left;
  left.x = 158;
  left.y = 218;
  left.rx = 42;
  left.ry = 44;
  left.iris = Hex(0xff6a2a);
  left.look_x = 0.4;
  left.look_y = 0.1;
  left.lid = 0.1;
  left.lid_tilt = 0.2;
  left.lid_color = FUR;
  DrawEye(canvas, left);
  // The right eye copies the left, so it inherits the iris colour and the lid colour.
  EyeLook right = left;
  right.x = 264;
  right.y = 224;
  right.rx = 32;
  right.ry = 32;
  right.look_x = -0.3;
  right.look_y = 0.3;
  right.lid = 0.26;
  right.lid_tilt = -0.35;
  DrawEye(canvas, right);

  // A wide grin with rows of small teeth.
  DrawMouth(cr, MouthPath, Hex(0x1c0818), Hex(0x5a1836), [&] {
    BodyLook tongue = LookOf(Hex(0xe0607a));
    tongue.softness = 8;
    tongue.outline = 2.5;
    // The tongue is drawn inside the mouth callback, before the teeth, so the teeth overlap it.
    PaintBody(canvas, [](cairo_t* c) { EllipsePath(c, 226, 398, 58, 30); }, tongue);
    for (int i = 0; i < 9; ++i) {
      const double x = 126 + i * 21;
      // The term (x − 112)/196 maps the mouth width onto 0..π. The upper teeth follow half the
      // lip's sag: y is 316 at the middle.
      const double y = 303 + 0.5 * std::sin((x - 112) / 196 * M_PI) * 26;
      DrawFang(cr, x, y - 4, 17, 20, 0);
    }
    for (int i = 0; i < 7; ++i) {
      const double x = 146 + i * 21.5;
      // The lower row rises from 392 at the middle, to about 369 at the outermost tooth.
      const double y = 392 - (1 - std::sin((x - 112) / 196 * M_PI)) * 70;
      DrawFang(cr, x, y + 6, 16, -17, 0);
    }
  }, 4.5, fur.outline_color);
  cairo_restore(cr);
}

}  // namespace artgen
