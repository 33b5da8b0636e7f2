// monster1: the stump golem. A tall hollow tree stump walking on its roots, with
// lantern eyes glowing in two knotholes, a splintered maw, branch arms and moss.
#include <cmath>

#include "paint.h"
#include "pictures.h"

namespace artgen {

namespace {

// Bark base: the trunk uses it unchanged, while limbs, socket lips and brow ridges use it scaled
// by 0.92, 1.05 and 1.1.
const Rgb BARK = Hex(0x80583a);
const Rgb MOSS = Hex(0x6f9a3e);
// Colour of every hollow: the outer end of the socket gradient, the top of the crown hollow, and
// both fill colours of the maw.
const Rgb HOLLOW = Hex(0x1c100a);

// The trunk is used twice: it is painted, then it clips the grooves, hollow, moss and foot
// shading. The zigzag points with y between 52 and 120 make the broken top.
void TrunkPath(cairo_t* cr) {
  SmoothClosedPath(cr, {{100, 428}, {124, 386}, {128, 300}, {122, 200}, {128, 120}, {136, 80}, {160, 96},
                        {178, 58},  {204, 88},  {226, 52},  {246, 84}, {270, 66}, {288, 110}, {294, 200},
                        {290, 300}, {296, 386}, {322, 428}, {210, 436}});
}

// side sets both where the root starts and which way it spreads. At -1 it runs from x 140 to about
// 12, at 1 from 280 to about 408, and at 0.15 it is a short middle root from about 220 to 240.
void RootPath(cairo_t* cr, double side) {
  const double x = 210 + side * 70;
  LimbPath(cr, {{x, 360}, {x + side * 46, 402}, {x + side * 96, 420}, {x + side * 128, 426}}, 54, 14);
}

// The twigs start on the branch itself, so PaintBody shades the three pieces as one shape and
// draws a single contour round their union.
void LeftArmPath(cairo_t* cr) {
  LimbPath(cr, {{150, 250}, {100, 232}, {60, 190}, {46, 130}, {40, 96}}, 40, 16);
  cairo_new_sub_path(cr);
  LimbPath(cr, {{58, 150}, {26, 128}, {12, 104}}, 14, 8);
  LimbPath(cr, {{44, 110}, {62, 74}, {78, 60}}, 12, 7);
}

void RightArmPath(cairo_t* cr) {
  LimbPath(cr, {{270, 270}, {322, 262}, {360, 232}, {384, 196}, {396, 168}}, 40, 16);
  LimbPath(cr, {{378, 206}, {402, 196}, {408, 180}}, 13, 7);
  LimbPath(cr, {{392, 178}, {384, 150}, {392, 130}}, 12, 7);
}

// The lip ellipse is 8 px larger on each radius than the hole, so once the hole is filled only an
// 8 px ring of bark remains.
void Socket(Canvas& canvas, double x, double y, double rx, double ry) {
  cairo_t* cr = canvas.cr();
  const PathFn hole = [=](cairo_t* c) { EllipsePath(c, x, y, rx, ry); };
  // A raised lip of bark round the hole, then the dark hollow.
  BodyLook lip = LookOf(Scale(BARK, 1.05));
  lip.softness = 6;
  lip.light_shift = 5;
  lip.outline = 3;
  PaintBody(canvas, [=](cairo_t* c) { EllipsePath(c, x, y, rx + 8, ry + 8); }, lip);
  // Only the hole should be filled here, and EllipsePath just appends a sub-path, so the path is
  // emptied first.
  cairo_new_path(cr);
  hole(cr);
  // The bright centre sits 0.3·ry below the hole's centre. For the 30 by 36 sockets that is 10.8
  // px lower, with the outer circle at 36 px.
  SetGradient(cr, Radial(x, y + ry * 0.3, 0, x, y, std::max(rx, ry)), {{0.0, Hex(0x3a1c08)}, {1.0, HOLLOW}});
  cairo_fill(cr);
  Outline(cr, hole, 3, Hex(0x0c0604));
}

}  // namespace

// The painting order gives depth: roots and arms go first so the trunk covers their inner ends,
// then the clipped trunk detail, then the sockets, eyes, brows, maw and fungi.
void DrawStumpGolem(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  BodyLook bark = LookOf(BARK);
  bark.softness = 18;
  bark.light_shift = 16;
  BodyLook limb = LookOf(Scale(BARK, 0.92));
  limb.softness = 8;
  limb.light_shift = 7;

  PaintBody(canvas, [](cairo_t* c) { RootPath(c, -1); }, limb);
  PaintBody(canvas, [](cairo_t* c) { RootPath(c, 1); }, limb);
  PaintBody(canvas, [](cairo_t* c) { RootPath(c, 0.15); }, limb);
  PaintBody(canvas, LeftArmPath, limb);
  PaintBody(canvas, RightArmPath, limb);
  PaintBody(canvas, TrunkPath, bark);

  // Everything drawn in this callback is clipped to the trunk, so grooves, moss and shading never
  // spill onto the roots, arms or background.
  Clipped(cr, TrunkPath, [&] {
    // Bark grooves running down the trunk.
    Random random(21);
    for (int i = 0; i < 16; ++i) {
      const double x = 132 + i * 10.5 + random.Uniform(-3, 3);
      cairo_new_path(cr);
      cairo_move_to(cr, x, 60);
      double y = 60;
      // Each groove is built from 30 to 60 px curves until it passes y 440. The last curve can
      // overshoot, and the clip trims it.
      while (y < 440) {
        const double step = random.Uniform(30, 60);
        cairo_curve_to(cr, x + random.Uniform(-6, 6), y + step * 0.3, x + random.Uniform(-6, 6), y + step * 0.7,
                       x + random.Uniform(-3, 3), y + step);
        y += step;
      }
      cairo_set_line_width(cr, random.Uniform(2.0, 4.0));
      SetColor(cr, Hex(0x2c1a0e), random.Uniform(0.35, 0.6));
      cairo_stroke(cr);
    }
    // The hollow top of the stump.
    cairo_new_path(cr);
    // The hollow spans y 76 to 116, the same span as the gradient, so it shades from HOLLOW at its
    // upper edge to lighter brown at its lower edge.
    EllipsePath(cr, 212, 96, 74, 20);
    SetGradient(cr, Linear(0, 76, 0, 116), {{0.0, HOLLOW}, {1.0, Hex(0x4a2e18)}});
    cairo_fill(cr);
    // Moss draped over the rim.
    const PathFn moss = [](cairo_t* c) {
      // Lies on the front rim of the hollow and hangs down in a few strands.
      cairo_move_to(c, 124, 92);
      // This curve is the moss edge along the rim from x 124 to 300. The curves after it dip into
      // strands, the deepest reaching about y 150, before closing back at the start.
      cairo_curve_to(c, 150, 118, 270, 118, 300, 92);
      cairo_curve_to(c, 302, 112, 290, 124, 276, 120);
      cairo_curve_to(c, 262, 132, 248, 124, 240, 128);
      cairo_curve_to(c, 232, 156, 222, 158, 218, 132);
      cairo_curve_to(c, 200, 136, 186, 126, 170, 132);
      cairo_curve_to(c, 164, 146, 152, 146, 150, 126);
      cairo_curve_to(c, 136, 124, 124, 112, 124, 92);
      cairo_close_path(c);
    };
    BodyLook moss_look = LookOf(MOSS);
    moss_look.softness = 6;
    moss_look.light_shift = 5;
    moss_look.outline = 2.5;
    // PaintBody lays its layer down through cairo, so the trunk clip still applies and any moss
    // beyond the trunk's outline is cut away.
    PaintBody(canvas, moss, moss_look);
    Speckle(canvas, moss, 22, 30, 2, 5, Hex(0xc8e080), 0.5);
    // Darker foot of the trunk, in the damp.
    SetGradient(cr, Linear(0, 330, 0, 436), {{0.0, Hex(0x1a1008), 0.0}, {1.0, Hex(0x1a1008), 0.45}});
    cairo_paint(cr);
  });

  // Lantern eyes in knotholes.
  Socket(canvas, 170, 196, 30, 36);
  Socket(canvas, 254, 190, 30, 36);
  // Each eye is 15 by 17, about half its socket, and set a few px below the socket centre. A
  // glowing eye gets a halo 2.6 times its smaller radius, 39 px here.
  for (const auto& [x, y] : {std::pair{172.0, 202.0}, std::pair{252.0, 196.0}}) {
    EyeLook eye;
    eye.x = x;
    eye.y = y;
    eye.rx = 15;
    eye.ry = 17;
    eye.iris = Hex(0xffa21e);
    eye.glowing = true;
    DrawEye(canvas, eye);
  }
  // Angry brow ridges above the holes.
  const double brows[][4] = {{136, 148, 200, 166}, {224, 162, 288, 140}};  // from x, y to x, y
  for (const auto& b : brows) {
    // The spine's middle point is lifted 3 px above the midpoint of its ends, and the width tapers
    // from 16 to 12. The left brow runs through (136,148), (168,154) and (200,166).
    PaintBody(canvas,
              [&b](cairo_t* c) { LimbPath(c, {{b[0], b[1]}, {(b[0] + b[2]) / 2, (b[1] + b[3]) / 2 - 3}, {b[2], b[3]}}, 16, 12); },
              LookOf(Scale(BARK, 1.1)));
  }

  // A splintered maw with a faint glow deep inside.
  const PathFn maw = [](cairo_t* c) {
    SmoothClosedPath(c, {{156, 276}, {186, 262}, {212, 270}, {240, 258}, {270, 274}, {262, 314}, {236, 336},
                         {210, 330}, {184, 338}, {160, 314}});
  };
  // Both fill colours are HOLLOW, so the maw is flat dark. The orange glow is drawn inside the
  // maw's clip.
  DrawMouth(cr, maw, HOLLOW, HOLLOW, [&] { Glow(cr, 212, 318, 50, Hex(0xff7a1a), 0.55); }, 4, Hex(0x120a06));
  // A positive length hangs a fang from the upper lip, and a negative length points it up from the
  // lower lip.
  for (const auto& [x, y, w, l] : {std::tuple{176.0, 268.0, 14.0, 26.0}, std::tuple{206.0, 268.0, 12.0, 20.0},
                                   std::tuple{236.0, 262.0, 14.0, 28.0}, std::tuple{192.0, 336.0, 13.0, -24.0},
                                   std::tuple{226.0, 334.0, 14.0, -28.0}}) {
    DrawFang(cr, x, y, w, l, 2);
  }
  // The fangs cover parts of the contour DrawMouth already drew, so the contour is stroked again
  // on top.
  Outline(cr, maw, 4, Hex(0x120a06));

  // Shelf fungus growing out of the trunk's side.
  const double fungi[][3] = {{290, 322, 1.0}, {294, 350, 0.8}, {132, 360, 0.7}};  // x, y, size
  for (const auto& f : fungi) {
    const double x = f[0], y = f[1], s = f[2];
    BodyLook cap = LookOf(Hex(0xe2a43a));
    cap.softness = 4;
    cap.light_shift = 3;
    cap.outline = 2.5;
    // Fungi right of x 210 grow rightward, and the one at x 132 is mirrored to grow left.
    const double dir = x > 210 ? 1.0 : -1.0;
    PaintBody(canvas,
              [=](cairo_t* c) {
                cairo_save(c);
                cairo_translate(c, x, y);
                // A negative x scale mirrors the unit shape. At size 1 its control points span
                // about -5 to 29 px across and -14 to 7 px down.
                cairo_scale(c, dir * 26 * s, 12 * s);
                cairo_move_to(c, -0.2, -0.6);
                cairo_curve_to(c, 0.4, -1.2, 1.1, -0.6, 1.0, 0.1);
                cairo_curve_to(c, 0.9, 0.6, 0.2, 0.5, -0.2, 0.3);
                cairo_close_path(c);
                // Path points are fixed when they are added, so restoring the matrix keeps the
                // shape and leaves PaintBody's transform as it was.
                cairo_restore(c);
              },
              cap);
  }
}

}  // namespace artgen
