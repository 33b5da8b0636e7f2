// monster2: the bog wraith. A hooded violet ghost with one huge slit eye, a jagged
// grin, clawed wisp arms and a tattered hem that frays into the fog.
#include <cmath>

#include "paint.h"
#include "pictures.h"

namespace artgen {

namespace {

const Rgb ROBE = Hex(0x9a80d8);

void BodyPath(cairo_t* cr) {
  SmoothClosedPath(cr, {{210, 34},  {286, 54},  {328, 122}, {342, 220}, {350, 310}, {378, 392}, {322, 356},
                        {306, 424}, {262, 364}, {222, 432}, {186, 366}, {140, 424}, {110, 356}, {52, 394},
                        {76, 312},  {82, 220},  {94, 124},  {134, 56}});
}

void ArmPath(cairo_t* cr, double side) {
  auto p = [side](double x, double y) { return std::pair{210 + side * x, y}; };
  LimbPath(cr, {p(92, 190), p(128, 236), p(158, 226), p(170, 186)}, 50, 28);
}

// A bony hand at the end of the sleeve: three long curved claws spread upward.
void ClawPaths(cairo_t* cr, double side) {
  auto p = [side](double x, double y) { return std::pair{210 + side * x, y}; };
  for (int i = 0; i < 3; ++i) {
    const double a = -2.1 + i * 0.5;  // fan of directions, pointing up and outward
    const double bx = 170 + std::cos(a) * 8, by = 182 + std::sin(a) * 8;
    LimbPath(cr, {p(bx, by), p(bx + std::cos(a) * 18, by + std::sin(a) * 18),
                  p(bx + std::cos(a + 0.45) * 32, by + std::sin(a + 0.45) * 30)},
             11, 2);
  }
}

}  // namespace

void DrawBogWraith(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  // A faint aura, too thin to be clicked, that makes the ghost glow against the dusk.
  Glow(cr, 210, 220, 215, Hex(0xb89cff), 0.18);

  BodyLook robe = LookOf(ROBE);
  robe.softness = 24;
  robe.light_shift = 20;
  robe.rim = Hex(0xc8fff0);
  robe.rim_strength = 0.55;
  BodyLook limb = robe;
  limb.softness = 10;
  limb.light_shift = 8;

  for (double side : {-1.0, 1.0}) {
    BodyLook bone = LookOf(Hex(0xe6dcf4));
    bone.softness = 4;
    bone.light_shift = 3;
    bone.outline = 3;
    PaintBody(canvas, [side](cairo_t* c) { ClawPaths(c, side); }, bone);
    PaintBody(canvas, [side](cairo_t* c) { ArmPath(c, side); }, limb);
  }
  PaintBody(canvas, BodyPath, robe);

  Clipped(cr, BodyPath, [&] {
    // The hood's opening: a darker face area where the eye and grin sit.
    SoftOval(cr, 210, 226, 118, 140, Hex(0x2a1a4a), 0.55);
    // Trailing streaks in the cloth.
    Random random(31);
    for (int i = 0; i < 12; ++i) {
      const double x = random.Uniform(90, 330);
      cairo_new_path(cr);
      cairo_move_to(cr, x, random.Uniform(250, 320));
      cairo_curve_to(cr, x + random.Uniform(-20, 20), 360, x + random.Uniform(-30, 30), 390,
                     x + random.Uniform(-30, 30), 440);
      cairo_set_line_width(cr, random.Uniform(2, 5));
      SetColor(cr, Hex(0x3a2464), 0.35);
      cairo_stroke(cr);
    }
    Speckle(canvas, BodyPath, 32, 26, 2, 4, Hex(0xe8ddff), 0.45);
  });

  // One great eye.
  EyeLook eye;
  eye.x = 210;
  eye.y = 176;
  eye.rx = 64;
  eye.ry = 56;
  eye.sclera = Hex(0xf0f6d8);
  eye.iris = Hex(0x9ad82a);
  eye.iris_size = 0.72;
  eye.slit = true;
  eye.look_x = 0.15;
  eye.look_y = 0.2;
  eye.lid = 0.16;
  eye.lid_tilt = 0.0;
  eye.lid_color = Scale(ROBE, 0.7);
  DrawEye(canvas, eye);

  // A jagged grin.
  const PathFn grin = [](cairo_t* c) {
    cairo_move_to(c, 128, 272);
    cairo_curve_to(c, 170, 300, 250, 300, 292, 268);
    cairo_curve_to(c, 270, 330, 240, 346, 210, 346);
    cairo_curve_to(c, 176, 346, 146, 326, 128, 272);
    cairo_close_path(c);
  };
  DrawMouth(cr, grin, Hex(0x12061e), Hex(0x12061e), [&] {
    Glow(cr, 210, 330, 60, Hex(0x8affc8), 0.35);
    for (int i = 0; i < 6; ++i) {
      const double x = 150 + i * 24;
      DrawFang(cr, x, 290 - 0.003 * (x - 210) * (x - 210), 15, 20, 0);
    }
    for (int i = 0; i < 4; ++i) {
      const double x = 172 + i * 26;
      DrawFang(cr, x, 348 - std::abs(x - 210) * 0.3, 14, -18, 0);
    }
  }, 4, Hex(0x120a1c));

  // The hem frays out: fade the lowest part of the cloth.
  cairo_save(cr);
  cairo_pattern_t* fade = cairo_pattern_create_linear(0, 376, 0, 440);
  cairo_pattern_add_color_stop_rgba(fade, 0.0, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(fade, 1.0, 0, 0, 0, 0.75);
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_set_source(cr, fade);
  cairo_paint(cr);
  cairo_pattern_destroy(fade);
  cairo_restore(cr);
}

}  // namespace artgen
