// monster5: the toadstool brute. A crimson cap with pale spots over a thick stalk that
// wears an angry face, stubby fists and a bulb of roots for feet.
#include <cmath>

#include "paint.h"
#include "pictures.h"

namespace artgen {

namespace {

const Rgb CAP = Hex(0xc82c40);
const Rgb STALK = Hex(0xe8dcc0);

// The dome rises from the rim at (18,214) to its top at (210,30) and back down, closed by a
// shallow underside whose controls dip to y 236.
void CapPath(cairo_t* cr) {
  cairo_move_to(cr, 18, 214);
  cairo_curve_to(cr, 24, 110, 110, 34, 210, 30);
  cairo_curve_to(cr, 310, 34, 396, 110, 402, 214);
  cairo_curve_to(cr, 330, 236, 90, 236, 18, 214);
  cairo_close_path(cr);
}

// Spans x 34 to 386 and y 192 to 252. The cap, painted later, covers its upper half and leaves a
// band of gills below the rim.
void GillsPath(cairo_t* cr) { EllipsePath(cr, 210, 222, 176, 30); }

void StalkPath(cairo_t* cr) {
  SmoothClosedPath(cr, {{140, 226}, {210, 236}, {280, 226}, {292, 300}, {312, 370}, {318, 414}, {260, 430},
                        {160, 430}, {102, 414}, {108, 370}, {128, 300}});
}

// The arm starts at x 132 or 288 and ends at 82 or 338, y 366, where FistPath centres the fist
// (210 ± 132, 372).
void ArmPath(cairo_t* cr, double side) {
  const double x = 210 + side * 78;
  LimbPath(cr, {{x, 318}, {x + side * 34, 336}, {x + side * 50, 366}}, 30, 24);
}

void FistPath(cairo_t* cr, double side) { EllipsePath(cr, 210 + side * 132, 372, 24, 22); }

}  // namespace

// Arms and fists go first so the stalk hides their roots, and the gills go before the cap for the
// same reason. The face comes last, over both.
void DrawToadstool(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  // Contrast 0.9 narrows the shadow-to-light range of the pale stalk.
  BodyLook stalk = LookOf(STALK, 0.9);
  stalk.softness = 22;
  stalk.light_shift = 18;
  BodyLook limb = LookOf(STALK, 0.9);
  limb.softness = 9;
  limb.light_shift = 7;

  for (double side : {-1.0, 1.0}) {
    PaintBody(canvas, [side](cairo_t* c) { ArmPath(c, side); }, limb);
    PaintBody(canvas, [side](cairo_t* c) { FistPath(c, side); }, limb);
  }
  PaintBody(canvas, StalkPath, stalk);
  Clipped(cr, StalkPath, [&] {
    // Fibres running down the stalk, and earth on its bulb.
    Random random(61);
    for (int i = 0; i < 14; ++i) {
      const double x = random.Uniform(130, 290);
      cairo_new_path(cr);
      cairo_move_to(cr, x, 236);
      // Ends are pushed away from x 210 by 1.3 and 1.5 times, so the fibres flare toward the bulb.
      // One starting at x 130 ends at x 90.
      cairo_curve_to(cr, x + random.Uniform(-8, 8), 300, (x - 210) * 1.3 + 210, 360, (x - 210) * 1.5 + 210, 430);
      cairo_set_line_width(cr, random.Uniform(1.5, 3));
      SetColor(cr, Hex(0x8a7456), 0.3);
      cairo_stroke(cr);
    }
    // Painted over the whole clip, this darkens only the stalk, from clear at y 380 to 80% at y
    // 432.
    SetGradient(cr, Linear(0, 380, 0, 432), {{0.0, Hex(0x4a3020), 0.0}, {1.0, Hex(0x4a3020), 0.8}});
    cairo_paint(cr);
    // The cap's shadow falls on the top of the stalk.
    SetGradient(cr, Linear(0, 230, 0, 280), {{0.0, Hex(0x3a2430), 0.6}, {1.0, Hex(0x3a2430), 0.0}});
    cairo_paint(cr);
  });

  // Gills under the cap, then the cap itself.
  BodyLook gills = LookOf(Hex(0xd8c4a0), 0.8);
  gills.softness = 8;
  // With no shift the lit mask equals the edge mask, so the gills get no directional highlight.
  gills.light_shift = 0;
  PaintBody(canvas, GillsPath, gills);
  Clipped(cr, GillsPath, [&] {
    // 41 lines fan out from (210,240) at angles 0 to π. Their ends run from x 400 through 210 to
    // 20, rising to y 200 in the middle, and the gill clip trims them.
    for (int i = 0; i <= 40; ++i) {
      const double a = M_PI * i / 40.0;
      cairo_new_path(cr);
      cairo_move_to(cr, 210, 240);
      cairo_line_to(cr, 210 - std::cos(a) * 190, 240 - std::sin(a) * 40);
      cairo_set_line_width(cr, 1.5);
      SetColor(cr, Hex(0x6a5238), 0.55);
      cairo_stroke(cr);
    }
  });
  BodyLook cap = LookOf(CAP);
  cap.softness = 26;
  cap.light_shift = 22;
  PaintBody(canvas, CapPath, cap);
  Clipped(cr, CapPath, [&] {
    // Pale spots, squashed toward the rim as the dome turns away.
    const double spots[][3] = {{210, 74, 26}, {130, 104, 22}, {292, 100, 24}, {78, 170, 18}, {344, 166, 20},
                               {176, 158, 17}, {252, 152, 15}, {44, 206, 10}, {380, 204, 11}, {160, 60, 10},
                               {264, 56, 11}, {210, 196, 12}, {118, 196, 10}, {302, 198, 10}};
    for (const auto& s : spots) {
      // A spot at x 210 keeps full width. One at x 44 gives cos(-1.048) ≈ 0.5, so squash ≈ 0.78.
      const double squash = 0.55 + 0.45 * std::cos((s[0] - 210) / 190 * 1.2);
      const PathFn spot = [&](cairo_t* c) { EllipsePath(c, s[0], s[1], s[2] * squash, s[2] * 0.8); };
      BodyLook look = LookOf(Hex(0xf6ead2), 0.6);
      look.softness = 4;
      look.light_shift = 3;
      // With outline 0 and rim strength 0, PaintBody skips the contour and the rim tint for the
      // spots.
      look.outline = 0;
      look.rim_strength = 0.0;
      PaintBody(canvas, spot, look);
    }
    // A faint highlight on the upper left, the side the key light comes from.
    SoftOval(cr, 140, 80, 60, 26, Hex(0xffe0e0), 0.35);
  });

  // Small angry eyes under a heavy frown.
  for (double side : {-1.0, 1.0}) {
    EyeLook eye;
    // The eyes sit at x 166 and 254. Each looks toward the middle, and its lid's inner end is
    // lower, so the lids form a frown.
    eye.x = 210 + side * 44;
    eye.y = 292;
    eye.rx = 24;
    eye.ry = 22;
    eye.sclera = Hex(0xfff6dc);
    eye.iris = Hex(0xe02a1a);
    eye.iris_size = 0.66;
    eye.look_x = side * -0.2;
    eye.look_y = 0.2;
    // The lid line lies at 292 − 22 + 44·0.42 ≈ 288.5, just above the eye's centre.
    eye.lid = 0.42;
    eye.lid_tilt = side * -0.5;
    eye.lid_color = Scale(STALK, 0.8);
    DrawEye(canvas, eye);
    PaintBody(canvas,
              [side](cairo_t* c) {
                // Each brow runs from its outer end (210 ± 74, 262) down to its inner end (210 ±
                // 12, 284).
                LimbPath(c, {{210 + side * 74, 262}, {210 + side * 44, 268}, {210 + side * 12, 284}}, 14, 11);
              },
              LookOf(Hex(0x6a4a3a)));
  }

  // A gritted, downturned mouth.
  const PathFn mouth = [](cairo_t* c) {
    // The top edge arches up to control y 336 while the bottom sags only to 378, which gives the
    // downturned shape.
    cairo_move_to(c, 162, 366);
    cairo_curve_to(c, 180, 336, 240, 336, 258, 366);
    cairo_curve_to(c, 240, 378, 180, 378, 162, 366);
    cairo_close_path(c);
  };
  DrawMouth(cr, mouth, Hex(0x1a060a), Hex(0x4a1420), [&] {
    // The upper teeth at x 176 to 244 point down, and the sine lifts the middle one to y 344 while
    // the ends stay at 350. The lower four point up, and the mouth clip trims them all.
    for (int i = 0; i < 5; ++i) DrawFang(cr, 176 + i * 17, 350 - std::sin(i / 4.0 * M_PI) * 6, 15, 12, 0);
    for (int i = 0; i < 4; ++i) DrawFang(cr, 184 + i * 17, 378, 14, -10, 0);
  }, 4, stalk.outline_color);
}

}  // namespace artgen
