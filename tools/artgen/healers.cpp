// The two healers that come down to mend a monster: helper0, a chubby firefly with a
// glowing green lantern, hopping on the left; helper1, a floating spore puff with a
// sprout and a glowing heart, drifting on the right. Soft, round and smiling, so that
// they read as the monsters' friends rather than as targets of the same kind.
#include <cmath>

#include "paint.h"
#include "pictures.h"

namespace artgen {

namespace {

const Rgb HEAL = Hex(0x8cff6a);

// A happy eye: a big dark iris with two catch lights, no white showing.
void CuteEye(Canvas& canvas, double x, double y, double r, Rgb iris) {
  EyeLook eye;
  eye.x = x;
  eye.y = y;
  eye.rx = r * 0.86;
  eye.ry = r;
  eye.sclera = Scale(iris, 0.35);
  eye.iris = iris;
  eye.iris_size = 0.86;
  eye.look_y = 0.1;
  DrawEye(canvas, eye);
}

void Smile(cairo_t* cr, double x, double y, double w) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - w, y);
  cairo_curve_to(cr, x - w * 0.5, y + w * 0.8, x + w * 0.5, y + w * 0.8, x + w, y);
  cairo_set_line_width(cr, 3.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, Hex(0x2a1020));
  cairo_stroke(cr);
}

void Blush(cairo_t* cr, double x, double y) { SoftOval(cr, x, y, 11, 7, Hex(0xff7a9a), 0.6); }

// A small healing cross, glowing.
void HealCross(cairo_t* cr, double x, double y, double size) {
  Glow(cr, x, y, size * 2.4, HEAL, 0.6);
  cairo_new_path(cr);
  cairo_rectangle(cr, x - size * 0.3, y - size, size * 0.6, size * 2);
  cairo_rectangle(cr, x - size, y - size * 0.3, size * 2, size * 0.6);
  SetColor(cr, Hex(0xf4ffe8));
  cairo_fill(cr);
}

void WingPath(cairo_t* cr, double side, double angle, double length) {
  cairo_save(cr);
  cairo_translate(cr, 84 + side * 18, 92);
  cairo_rotate(cr, side * angle);
  cairo_scale(cr, side, 1);
  EllipsePath(cr, length * 0.5, -length * 0.18, length * 0.52, length * 0.24);
  cairo_restore(cr);
}

}  // namespace

void DrawFireflyHealer(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  // Healing light all round, thin enough not to count as solid.
  Glow(cr, 84, 132, 84, HEAL, 0.22);

  // Wings: gauzy, tinted by the glow, with veins.
  for (double side : {-1.0, 1.0}) {
    for (const auto& [angle, length] : {std::pair{-0.7, 74.0}, std::pair{-0.15, 60.0}}) {
      const PathFn wing = [side, angle = angle, length = length](cairo_t* c) { WingPath(c, side, angle, length); };
      cairo_new_path(cr);
      wing(cr);
      SetGradient(cr, Linear(84, 40, 84 + side * 70, 110), {{0.0, Hex(0xe8fbff), 0.75}, {1.0, Hex(0x9ee0ff), 0.45}});
      cairo_fill(cr);
      Outline(cr, wing, 2.5, Hex(0x2a4a6a), 0.8);
    }
  }

  // The glowing lantern tail, then the head in front of it.
  BodyLook tail = LookOf(Hex(0xc8ff70), 0.6);
  tail.softness = 12;
  tail.light_shift = 6;
  tail.outline = 3.5;
  tail.rim = Hex(0xffffff);
  PaintBody(canvas, [](cairo_t* c) { EllipsePath(c, 84, 140, 36, 38); }, tail);
  Clipped(cr, [](cairo_t* c) { EllipsePath(c, 84, 140, 36, 38); }, [&] {
    Glow(cr, 84, 146, 40, Hex(0xffffff), 0.7);
    for (int i = 0; i < 3; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, 46, 118 + i * 22);
      cairo_curve_to(cr, 70, 128 + i * 22, 98, 128 + i * 22, 122, 118 + i * 22);
      cairo_set_line_width(cr, 3);
      SetColor(cr, Hex(0x5a9a30), 0.5);
      cairo_stroke(cr);
    }
  });
  HealCross(cr, 84, 148, 11);

  // Antennae with glowing tips.
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, 84 + side * 14, 52);
    cairo_curve_to(cr, 84 + side * 18, 30, 84 + side * 34, 16, 84 + side * 44, 16);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, Hex(0x2a1a20));
    cairo_stroke(cr);
    Glow(cr, 84 + side * 44, 16, 16, HEAL, 0.8);
    SetColor(cr, Hex(0xf4ffd8));
    cairo_new_path(cr);
    cairo_arc(cr, 84 + side * 44, 16, 6, 0, 2 * M_PI);
    cairo_fill(cr);
  }

  BodyLook head = LookOf(Hex(0xffcf5a), 0.8);
  head.softness = 12;
  head.light_shift = 10;
  head.outline = 3.5;
  PaintBody(canvas, [](cairo_t* c) { EllipsePath(c, 84, 84, 42, 38); }, head);
  CuteEye(canvas, 68, 80, 13, Hex(0x3a8ad8));
  CuteEye(canvas, 100, 80, 13, Hex(0x3a8ad8));
  Blush(cr, 56, 100);
  Blush(cr, 112, 100);
  Smile(cr, 84, 102, 9);
}

void DrawPuffHealer(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  Glow(cr, 84, 110, 84, Hex(0xffb8e0), 0.2);

  // A sprout on top.
  for (double side : {-1.0, 1.0}) {
    BodyLook leaf = LookOf(Hex(0x7ad04a));
    leaf.softness = 6;
    leaf.light_shift = 4;
    leaf.outline = 3;
    PaintBody(canvas,
              [side](cairo_t* c) {
                cairo_save(c);
                cairo_translate(c, 84, 40);
                cairo_scale(c, side, 1);
                cairo_move_to(c, 0, 0);
                cairo_curve_to(c, 8, -26, 30, -34, 44, -28);
                cairo_curve_to(c, 40, -10, 22, 4, 0, 0);
                cairo_close_path(c);
                cairo_restore(c);
              },
              leaf);
  }
  PaintBody(canvas, [](cairo_t* c) { LimbPath(c, {{84, 62}, {84, 48}, {86, 38}}, 7, 5); }, LookOf(Hex(0x5aa43a)));

  // Fluffy round body.
  const PathFn fluff = [](cairo_t* c) { ShaggyPath(c, 84, 108, 58, 56, 10, 22, 0.5, 81); };
  BodyLook puff = LookOf(Hex(0xf6d4f0), 0.7);
  puff.softness = 14;
  puff.light_shift = 10;
  puff.outline = 3.5;
  puff.outline_color = Hex(0x4a2048);
  PaintBody(canvas, fluff, puff);
  Speckle(canvas, fluff, 82, 24, 3, 7, Hex(0xffffff), 0.5);

  // Little stubby leaf arms holding a glowing heart.
  for (double side : {-1.0, 1.0}) {
    BodyLook arm = LookOf(Hex(0x7ad04a));
    arm.softness = 4;
    arm.light_shift = 3;
    arm.outline = 2.5;
    PaintBody(canvas, [side](cairo_t* c) { LimbPath(c, {{84 + side * 50, 124}, {84 + side * 40, 146}, {84 + side * 22, 154}}, 12, 9); },
              arm);
  }
  Glow(cr, 84, 156, 36, Hex(0xff7ab0), 0.7);
  const PathFn heart = [](cairo_t* c) {
    cairo_move_to(c, 84, 176);
    cairo_curve_to(c, 60, 160, 58, 140, 72, 138);
    cairo_curve_to(c, 80, 137, 84, 144, 84, 148);
    cairo_curve_to(c, 84, 144, 88, 137, 96, 138);
    cairo_curve_to(c, 110, 140, 108, 160, 84, 176);
    cairo_close_path(c);
  };
  BodyLook heart_look = LookOf(Hex(0xff5a8a), 0.7);
  heart_look.softness = 5;
  heart_look.light_shift = 4;
  heart_look.outline = 3;
  heart_look.rim = Hex(0xffffff);
  PaintBody(canvas, heart, heart_look);
  SoftOval(cr, 76, 148, 6, 4, Hex(0xffffff), 0.9);

  // Content closed eyes, blush and a small open smile.
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    cairo_arc_negative(cr, 84 + side * 19, 104, 9, 0, M_PI);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, Hex(0x3a1030));
    cairo_stroke(cr);
    Blush(cr, 84 + side * 32, 116);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 76, 118);
  cairo_curve_to(cr, 78, 128, 90, 128, 92, 118);
  cairo_close_path(cr);
  SetColor(cr, Hex(0x6a1a3a));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2.5);
  SetColor(cr, Hex(0x3a1030));
  cairo_stroke(cr);
}

}  // namespace artgen
