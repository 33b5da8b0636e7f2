// monster0: the mire toad. A wide, squat, warty toad with eyes bulging from the top of
// its head, a wide grumpy mouth with two tusks, and a lily pad stuck on its head.
#include <cmath>

#include "paint.h"
#include "pictures.h"

namespace artgen {

namespace {

const Rgb SKIN = Hex(0x6d9a3c);
const Rgb BELLY = Hex(0xd8cf86);

void BodyPath(cairo_t* cr) {
  SmoothClosedPath(cr, {{42, 404}, {26, 334}, {52, 262}, {112, 214}, {210, 198}, {308, 214}, {368, 262},
                        {394, 334}, {378, 404}, {300, 420}, {210, 424}, {120, 420}});
  // The eye bulges, part of the same skin.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 134, 196, 58, 0, 2 * M_PI);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 286, 196, 58, 0, 2 * M_PI);
}

void MouthPath(cairo_t* cr) {
  cairo_move_to(cr, 88, 296);
  cairo_curve_to(cr, 150, 322, 270, 322, 332, 296);
  cairo_curve_to(cr, 300, 352, 250, 372, 210, 372);
  cairo_curve_to(cr, 170, 372, 120, 352, 88, 296);
  cairo_close_path(cr);
}

void FootPath(cairo_t* cr, double x, double flip) {
  // A flat foot with three round toes spreading outward.
  EllipsePath(cr, x, 404, 52, 24);
  for (int i = 0; i < 3; ++i) {
    const double toe_x = x + flip * (-30.0 + 30.0 * i) + flip * 10.0;
    cairo_new_sub_path(cr);
    cairo_arc(cr, toe_x, 420, 15, 0, 2 * M_PI);
  }
}

void LilyPad(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  const PathFn pad = [](cairo_t* c) {
    cairo_save(c);
    cairo_translate(c, 214, 176);
    cairo_rotate(c, -0.12);
    cairo_scale(c, 1.0, 0.42);
    cairo_move_to(c, 0, 0);
    cairo_arc(c, 0, 0, 56, 0.35, 2 * M_PI - 0.05);
    cairo_close_path(c);
    cairo_restore(c);
  };
  BodyLook look = LookOf(Hex(0x4f8d3e));
  look.softness = 6;
  look.light_shift = 5;
  look.outline = 3;
  PaintBody(canvas, pad, look);
  // Veins.
  cairo_save(cr);
  cairo_translate(cr, 214, 176);
  cairo_rotate(cr, -0.12);
  cairo_scale(cr, 1.0, 0.42);
  for (int i = 0; i < 7; ++i) {
    const double a = 0.6 + i * 0.8;
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, std::cos(a) * 48, std::sin(a) * 48);
  }
  cairo_restore(cr);
  cairo_set_line_width(cr, 1.5);
  SetColor(cr, Hex(0x2d5a26), 0.7);
  cairo_stroke(cr);
  // A small pink water flower.
  const double fx = 236, fy = 166;
  for (int i = 0; i < 6; ++i) {
    const double a = -M_PI / 2 + (i - 2.5) * 0.42;
    const PathFn petal = [&](cairo_t* c) {
      cairo_save(c);
      cairo_translate(c, fx, fy);
      cairo_rotate(c, a);
      EllipsePath(c, 14, 0, 15, 6.5);
      cairo_restore(c);
    };
    BodyLook p = LookOf(Hex(0xf08cb4));
    p.softness = 4;
    p.light_shift = 3;
    p.outline = 2;
    p.rim_strength = 0.2;
    PaintBody(canvas, petal, p);
  }
  Glow(cr, fx, fy - 2, 12, Hex(0xffe27a), 0.9);
  SetColor(cr, Hex(0xffd23c));
  cairo_new_path(cr);
  cairo_arc(cr, fx, fy - 2, 5, 0, 2 * M_PI);
  cairo_fill(cr);
}

}  // namespace

void DrawMireToad(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  BodyLook skin = LookOf(SKIN);
  skin.softness = 22;
  skin.light_shift = 18;
  PaintBody(canvas, BodyPath, skin);

  Clipped(cr, BodyPath, [&] {
    // Pale throat and belly.
    SoftOval(cr, 210, 400, 150, 70, BELLY, 0.75);
    // Dark mottling and pale warts.
    Speckle(canvas, BodyPath, 11, 34, 6, 15, Hex(0x3b5a1e), 0.55);
    Speckle(canvas, BodyPath, 12, 40, 2.5, 6, Hex(0xe8f0a0), 0.45);
    // Crease under the bulges.
    cairo_new_path(cr);
    cairo_move_to(cr, 90, 250);
    cairo_curve_to(cr, 140, 266, 180, 262, 210, 252);
    cairo_curve_to(cr, 240, 262, 280, 266, 330, 250);
    cairo_set_line_width(cr, 3);
    SetColor(cr, Hex(0x2b4014), 0.5);
    cairo_stroke(cr);
  });

  // Mouth: dark inside, a tongue, and two tusks from the lower jaw.
  DrawMouth(cr, MouthPath, Hex(0x240814), Hex(0x5a1a2a), [&] {
    BodyLook tongue = LookOf(Hex(0xd0566e));
    tongue.softness = 8;
    tongue.outline = 2.5;
    PaintBody(canvas, [](cairo_t* c) { EllipsePath(c, 214, 372, 62, 30); }, tongue);
  }, 4.5, skin.outline_color);
  DrawFang(cr, 150, 358, 22, -46, 4);
  DrawFang(cr, 270, 358, 22, -46, -4);

  // Nostrils.
  for (double x : {188.0, 232.0}) {
    SoftOval(cr, x, 276, 7, 4, Hex(0x1e2c0c), 0.9);
  }

  // Feet in front of the belly.
  for (const auto& [x, flip] : {std::pair{112.0, -1.0}, std::pair{308.0, 1.0}}) {
    BodyLook foot = LookOf(Scale(SKIN, 0.95));
    foot.softness = 10;
    foot.light_shift = 8;
    PaintBody(canvas, [x = x, flip = flip](cairo_t* c) { FootPath(c, x, flip); }, foot);
  }

  // Grumpy half-lidded eyes on top of the bulges.
  for (const auto& [x, tilt] : {std::pair{134.0, 0.32}, std::pair{286.0, -0.32}}) {
    EyeLook eye;
    eye.x = x;
    eye.y = 188;
    eye.rx = 38;
    eye.ry = 36;
    eye.iris = Hex(0xf2b418);
    eye.iris_size = 0.7;
    eye.look_x = x < 210 ? 0.35 : -0.2;
    eye.look_y = 0.3;
    eye.lid = 0.38;
    eye.lid_tilt = tilt;
    eye.lid_color = SKIN;
    DrawEye(canvas, eye);
  }
  LilyPad(canvas);
}

}  // namespace artgen
