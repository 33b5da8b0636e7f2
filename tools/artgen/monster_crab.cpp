// monster4: the mud crab. A wide orange shell on six jointed legs, two huge pincers
// raised to strike, beady eyes on stalks and a toothy scowl.
#include <cmath>

#include "paint.h"
#include "pictures.h"

namespace artgen {

namespace {

const Rgb SHELL = Hex(0xe2682c);
const Rgb TIP = Hex(0x3a1a14);

void ShellPath(cairo_t* cr) {
  SmoothClosedPath(cr, {{60, 286}, {78, 228}, {130, 192}, {210, 180}, {290, 192}, {342, 228}, {360, 286},
                        {334, 334}, {270, 360}, {210, 366}, {150, 360}, {86, 334}});
}

void LegPath(cairo_t* cr, double side, int i) {
  const double x = 210 + side * (70 + i * 28);
  const double knee_x = 210 + side * (124 + i * 22);
  LimbPath(cr, {{x, 320}, {knee_x, 312 + i * 10}, {knee_x + side * 14, 380 + i * 6}, {knee_x + side * 4, 426}}, 26,
           8);
}

void ArmPath(cairo_t* cr, double side) {
  const double x = 210 + side * 120;
  LimbPath(cr, {{x, 250}, {x + side * 44, 224}, {x + side * 66, 178}, {x + side * 62, 146}}, 34, 26);
}

// The claw in its own frame: palm round (0, 0), fingers pointing up.
void ClawFrame(cairo_t* cr, double side) {
  cairo_translate(cr, 210 + side * 148, 118);
  cairo_scale(cr, side, 1.0);
  cairo_rotate(cr, 0.25);
}

void ClawPath(cairo_t* cr, double side) {
  cairo_save(cr);
  ClawFrame(cr, side);
  // The palm and the fixed (inner) finger curving up and outward.
  EllipsePath(cr, 0, 12, 42, 36);
  cairo_restore(cr);
  cairo_save(cr);
  ClawFrame(cr, side);
  LimbPath(cr, {{-22, 0}, {-30, -40}, {-18, -78}, {2, -92}}, 40, 8);
  cairo_restore(cr);
}

void FingerPath(cairo_t* cr, double side) {
  cairo_save(cr);
  ClawFrame(cr, side);
  // The moving (outer) finger, bending inward to meet the fixed one.
  LimbPath(cr, {{22, -6}, {40, -40}, {34, -70}, {16, -84}}, 30, 7);
  cairo_restore(cr);
}

}  // namespace

void DrawMudCrab(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  BodyLook leg = LookOf(Scale(SHELL, 0.85));
  leg.softness = 8;
  leg.light_shift = 6;
  for (double side : {-1.0, 1.0}) {
    for (int i = 2; i >= 0; --i) PaintBody(canvas, [side, i](cairo_t* c) { LegPath(c, side, i); }, leg);
  }
  BodyLook arm = LookOf(SHELL);
  arm.softness = 10;
  arm.light_shift = 8;
  BodyLook claw = LookOf(Hex(0xee7a38));
  claw.softness = 14;
  claw.light_shift = 12;
  for (double side : {-1.0, 1.0}) {
    PaintBody(canvas, [side](cairo_t* c) { ArmPath(c, side); }, arm);
    PaintBody(canvas, [side](cairo_t* c) { FingerPath(c, side); }, claw);
    PaintBody(canvas, [side](cairo_t* c) { ClawPath(c, side); }, claw);
    // Dark tips on both fingers.
    for (const PathFn& part : {PathFn([side](cairo_t* c) { ClawPath(c, side); }),
                               PathFn([side](cairo_t* c) { FingerPath(c, side); })}) {
      Clipped(cr, part, [&] {
        SetGradient(cr, Linear(0, 30, 0, 70), {{0.0, TIP, 0.95}, {1.0, TIP, 0.0}});
        cairo_paint(cr);
      });
    }
    Speckle(canvas, [side](cairo_t* c) { ClawPath(c, side); }, side > 0 ? 51 : 52, 10, 3, 6, Hex(0xffd0a0), 0.5);
  }

  // Eye stalks behind the shell's front edge.
  for (double side : {-1.0, 1.0}) {
    PaintBody(canvas,
              [side](cairo_t* c) { LimbPath(c, {{210 + side * 34, 214}, {210 + side * 40, 170}, {210 + side * 52, 132}}, 20, 16); },
              arm);
  }

  BodyLook shell = LookOf(SHELL);
  shell.softness = 22;
  shell.light_shift = 18;
  PaintBody(canvas, ShellPath, shell);
  Clipped(cr, ShellPath, [&] {
    Speckle(canvas, ShellPath, 53, 26, 5, 12, Hex(0x9a2c14), 0.5);
    Speckle(canvas, ShellPath, 54, 30, 2, 5, Hex(0xffe0b0), 0.55);
    // Ridges of the shell.
    for (double side : {-1.0, 1.0}) {
      cairo_new_path(cr);
      cairo_move_to(cr, 210 + side * 40, 196);
      cairo_curve_to(cr, 210 + side * 70, 230, 210 + side * 60, 270, 210 + side * 20, 300);
      cairo_set_line_width(cr, 3);
      SetColor(cr, Hex(0x7a2410), 0.45);
      cairo_stroke(cr);
    }
    // Glossy shine.
    SoftOval(cr, 150, 222, 50, 18, Hex(0xfff2da), 0.5);
  });

  // Beady eyes on the stalks.
  for (double side : {-1.0, 1.0}) {
    EyeLook eye;
    eye.x = 210 + side * 54;
    eye.y = 122;
    eye.rx = 22;
    eye.ry = 24;
    eye.sclera = Hex(0xfff4c8);
    eye.iris = Hex(0x202020);
    eye.iris_size = 0.62;
    eye.look_x = side * -0.3;
    eye.look_y = 0.4;
    eye.lid = 0.22;
    eye.lid_tilt = side * -0.45;
    eye.lid_color = SHELL;
    DrawEye(canvas, eye);
  }

  // A scowl with a row of blunt teeth.
  const PathFn mouth = [](cairo_t* c) {
    cairo_move_to(c, 150, 300);
    cairo_curve_to(c, 180, 276, 240, 276, 270, 300);
    cairo_curve_to(c, 250, 330, 170, 330, 150, 300);
    cairo_close_path(c);
  };
  DrawMouth(cr, mouth, Hex(0x1a0408), Hex(0x4a1420), [&] {
    for (int i = 0; i < 6; ++i) DrawFang(cr, 162 + i * 19, 286 - std::sin(i / 5.0 * M_PI) * 6, 16, 13, 0);
  }, 4, shell.outline_color);
  // Bubbles of spit at the corner of the mouth.
  for (const auto& [x, y, r] : {std::tuple{282.0, 292.0, 7.0}, std::tuple{294.0, 278.0, 4.5}, std::tuple{290.0, 306.0, 3.5}}) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    SetColor(cr, Hex(0xe8f4ff), 0.35);
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xffffff), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

}  // namespace artgen
