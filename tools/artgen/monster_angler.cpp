// monster6: the swamp angler. A pear-shaped teal fish on webbed feet, with a huge
// underbite of needle teeth, small milky eyes, glowing spots along its flanks and a
// lure glowing at the end of its antenna.
#include <cmath>

#include "paint.h"
#include "pictures.h"

namespace artgen {

namespace {

// SKIN also colours the eyelids, so the lids blend into the head.
const Rgb SKIN = Hex(0x2f8c86);
const Rgb BELLY = Hex(0xa8d8c0);
const Rgb LURE = Hex(0xd8ff6a);

// Pear outline, narrow at the top and widest near y 320. It is shared by the body fill, the belly
// and speckle clip, and the speckle area.
void BodyPath(cairo_t* cr) {
  SmoothClosedPath(cr, {{210, 96}, {268, 112}, {312, 170}, {346, 250}, {362, 320}, {346, 380}, {290, 412},
                        {210, 420}, {130, 412}, {74, 380}, {58, 320}, {74, 250}, {108, 170}, {152, 112}});
}

// The upper lip sags from y 268 towards 300 in the middle, and the lower jaw reaches 388. The
// tooth rows in DrawAngler use the span from x 92 to 328, which is 236 wide, to follow these
// edges.
void MouthPath(cairo_t* cr) {
  cairo_move_to(cr, 92, 268);
  cairo_curve_to(cr, 150, 300, 270, 300, 328, 262);
  cairo_curve_to(cr, 346, 330, 300, 384, 210, 388);
  cairo_curve_to(cr, 120, 384, 76, 330, 92, 268);
  cairo_close_path(cr);
}

// The fin is drawn once in local coordinates and mirrored by scaling x by side. Its anchor (210 ±
// 142, 300) is also the point the fin rays in DrawAngler start from.
void FinPath(cairo_t* cr, double side) {
  cairo_save(cr);
  cairo_translate(cr, 210 + side * 142, 300);
  cairo_scale(cr, side, 1);
  cairo_move_to(cr, 0, -20);
  cairo_curve_to(cr, 30, -60, 60, -70, 66, -52);
  cairo_curve_to(cr, 76, -30, 70, 0, 58, 14);
  cairo_curve_to(cr, 48, 30, 20, 34, 0, 22);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// A dome over x ± 40, with a scalloped lower edge dipping to 430.
void FootPath(cairo_t* cr, double x) {
  cairo_move_to(cr, x - 40, 426);
  cairo_curve_to(cr, x - 40, 396, x - 14, 384, x, 384);
  cairo_curve_to(cr, x + 14, 384, x + 40, 396, x + 40, 426);
  cairo_curve_to(cr, x + 26, 418, x + 14, 430, x, 422);
  cairo_curve_to(cr, x - 14, 430, x - 26, 418, x - 40, 426);
  cairo_close_path(cr);
}

// The tip at (356, 76) lies inside the lure bulb, which spans y 71 to 113, so the bulb covers the
// end of the stalk.
void AntennaPath(cairo_t* cr) {
  LimbPath(cr, {{214, 110}, {222, 60}, {260, 24}, {314, 20}, {350, 46}, {356, 76}}, 14, 6);
}

}  // namespace

void DrawAngler(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  BodyLook skin = LookOf(SKIN);
  skin.softness = 24;
  skin.light_shift = 20;
  BodyLook fin = LookOf(Hex(0x4fb0a0));
  fin.softness = 8;
  fin.light_shift = 6;

  // Parts are painted back to front: feet, fins and antenna first, then the body covering their
  // inner ends.
  for (double x : {160.0, 260.0}) PaintBody(canvas, [x](cairo_t* c) { FootPath(c, x); }, LookOf(Scale(SKIN, 0.8)));
  for (double side : {-1.0, 1.0}) {
    PaintBody(canvas, [side](cairo_t* c) { FinPath(c, side); }, fin);
    Clipped(cr, [side](cairo_t* c) { FinPath(c, side); }, [&] {
      for (int i = 0; i < 5; ++i) {
        // Five rays fan from -1.0 to 0.6 radians in 0.4 steps. Only x is multiplied by side, so
        // the right fin's fan is mirrored onto the left.
        const double a = -1.0 + i * 0.4;
        cairo_new_path(cr);
        cairo_move_to(cr, 210 + side * 142, 300);
        cairo_line_to(cr, 210 + side * (142 + std::cos(a) * 80), 300 + std::sin(a) * 80);
        cairo_set_line_width(cr, 2);
        SetColor(cr, Hex(0x1a4a48), 0.6);
        cairo_stroke(cr);
      }
    });
  }
  PaintBody(canvas, AntennaPath, LookOf(Scale(SKIN, 0.9)));
  PaintBody(canvas, BodyPath, skin);

  Clipped(cr, BodyPath, [&] {
    SoftOval(cr, 210, 400, 150, 70, BELLY, 0.5);
    Speckle(canvas, BodyPath, 71, 28, 4, 10, Hex(0x1a4e52), 0.5);
  });
  // Glowing spots along the flanks.
  for (int i = 0; i < 6; ++i) {
    for (double side : {-1.0, 1.0}) {
      const double t = i / 5.0;
      // t runs 0 to 1 down six rows. The spots move outward from 72 to about 129 px off centre,
      // since sin(1.9) ≈ 0.95, while y goes from 150 to 270.
      const double x = 210 + side * (72 + 60 * std::sin(t * 1.9));
      const double y = 150 + t * 120;
      Glow(cr, x, y, 12, Hex(0x7affe8), 0.7);
      SetColor(cr, Hex(0xe0fff8), 0.9);
      cairo_new_path(cr);
      cairo_arc(cr, x, y, 3.2, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  }

  // The lure.
  Glow(cr, 356, 92, 70, LURE, 0.45);
  BodyLook bulb = LookOf(LURE, 0.6);
  bulb.softness = 6;
  bulb.light_shift = 5;
  bulb.outline = 3;
  // With no rim light, the glow and the white highlight alone light the bulb.
  bulb.rim_strength = 0.0;
  PaintBody(canvas, [](cairo_t* c) { EllipsePath(c, 356, 92, 19, 21); }, bulb);
  Glow(cr, 352, 88, 16, Hex(0xffffff), 0.9);

  // Small milky eyes, high on the head.
  for (double side : {-1.0, 1.0}) {
    EyeLook eye;
    eye.x = 210 + side * 52;
    eye.y = 170;
    eye.rx = 24;
    eye.ry = 26;
    eye.sclera = Hex(0xe8f2ea);
    eye.iris = Hex(0x9ad0e8);
    eye.iris_size = 0.55;
    // look_x and lid_tilt take their sign from side, so the two eyes are mirror images.
    eye.look_x = side * -0.3;
    eye.look_y = 0.4;
    eye.lid = 0.3;
    eye.lid_tilt = side * -0.4;
    eye.lid_color = SKIN;
    DrawEye(canvas, eye);
  }

  // A wide maw: needle teeth from the upper jaw and a jutting lower jaw.
  DrawMouth(cr, MouthPath, Hex(0x12040c), Hex(0x5a1a30), [&] {
    for (int i = 0; i < 11; ++i) {
      // Eleven upper teeth run from x 104 to 319. Their y follows the lip's sag, so at x 210 the
      // sine term is 1 and y is 292. Lengths alternate 34 and 46, and the tilt grows away from the
      // centre.
      const double x = 104 + i * 21.5;
      const double y = 268 + std::sin((x - 92) / 236 * M_PI) * 24;
      DrawFang(cr, x, y - 6, 12, 34 + (i % 2) * 12, (x - 210) * -0.04);
    }
    for (int i = 0; i < 9; ++i) {
      const double x = 116 + i * 23.5;
      // The lower teeth sit on the jaw: at x 210 y is 388, and at x 116 it rises to about 333.
      // They take negative lengths, opposite to the upper row.
      const double y = 388 - (1 - std::sin((x - 92) / 236 * M_PI)) * 80;
      DrawFang(cr, x, y + 6, 12, -(30 + (i % 2) * 14), (x - 210) * 0.04);
    }
  }, 4.5, skin.outline_color);
}

}  // namespace artgen
