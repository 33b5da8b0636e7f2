// The three tokens a dying monster drops, about 56 pixels across in a 64x64 picture.
// Each differs in both colour and outline (round amber coin, green drop, violet
// four-pointed star) so that three alike or three different read at a glance in the
// HUD slots.
#include <cmath>

#include "paint.h"
#include "pictures.h"

namespace artgen {

namespace {

constexpr double C = 32.0;  // centre of the picture

// A cut gem: the outline filled with a gradient, facets running from an inner table to
// the corners, a dark contour and a sparkle.
void Gem(Canvas& canvas, const std::vector<std::pair<double, double>>& corners, double table, Rgb color) {
  cairo_t* cr = canvas.cr();
  const PathFn outline = [&](cairo_t* c) {
    cairo_move_to(c, corners[0].first, corners[0].second);
    for (const auto& p : corners) cairo_line_to(c, p.first, p.second);
    cairo_close_path(c);
  };
  Glow(cr, C, C, 31, color, 0.35);
  Outline(cr, outline, 6, Hex(0x140a1c));
  cairo_new_path(cr);
  outline(cr);
  SetGradient(cr, Linear(10, 8, 54, 58),
              {{0.0, Mix(color, Hex(0xffffff), 0.55)}, {0.5, color}, {1.0, Scale(color, 0.45)}});
  cairo_fill(cr);
  // Facets: each side of the stone toward the table, alternately lit and shaded.
  const size_t n = corners.size();
  for (size_t i = 0; i < n; ++i) {
    const auto& a = corners[i];
    const auto& b = corners[(i + 1) % n];
    cairo_new_path(cr);
    cairo_move_to(cr, a.first, a.second);
    cairo_line_to(cr, b.first, b.second);
    cairo_line_to(cr, C + (b.first - C) * table, C + (b.second - C) * table);
    cairo_line_to(cr, C + (a.first - C) * table, C + (a.second - C) * table);
    cairo_close_path(cr);
    const double facing = -((a.first + b.first) * 0.5 - C) * 0.6 - ((a.second + b.second) * 0.5 - C) * 0.8;
    if (facing > 0) {
      SetColor(cr, Hex(0xffffff), std::min(0.45, facing / 60.0));
    } else {
      SetColor(cr, Hex(0x100818), std::min(0.4, -facing / 60.0));
    }
    cairo_fill_preserve(cr);
    SetColor(cr, Hex(0xffffff), 0.25);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  Outline(cr, outline, 2.5, Hex(0x140a1c));
  // Sparkle on the upper left.
  SetColor(cr, Hex(0xffffff), 0.95);
  cairo_new_path(cr);
  cairo_move_to(cr, 22, 14);
  cairo_curve_to(cr, 23, 20, 24, 21, 30, 22);
  cairo_curve_to(cr, 24, 23, 23, 24, 22, 30);
  cairo_curve_to(cr, 21, 24, 20, 23, 14, 22);
  cairo_curve_to(cr, 20, 21, 21, 20, 22, 14);
  cairo_fill(cr);
}

}  // namespace

void DrawAmberCoin(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  const Rgb gold = Hex(0xf2a81e);
  Glow(cr, C, C, 31, gold, 0.35);
  BodyLook rim = LookOf(gold);
  rim.softness = 5;
  rim.light_shift = 4;
  rim.outline = 2.5;
  rim.rim_strength = 0.2;
  PaintBody(canvas, [](cairo_t* c) { EllipsePath(c, C, C, 27, 27); }, rim);
  // Sunken face with a raised eye: the hollow's own mark.
  cairo_new_path(cr);
  EllipsePath(cr, C, C, 19, 19);
  SetGradient(cr, Linear(14, 14, 50, 50), {{0.0, Hex(0xa0560a)}, {1.0, Hex(0xffd25a)}});
  cairo_fill(cr);
  const PathFn eye = [](cairo_t* c) {
    cairo_move_to(c, C - 14, C);
    cairo_curve_to(c, C - 6, C - 10, C + 6, C - 10, C + 14, C);
    cairo_curve_to(c, C + 6, C + 10, C - 6, C + 10, C - 14, C);
    cairo_close_path(c);
  };
  BodyLook emboss = LookOf(Hex(0xffc640), 0.8);
  emboss.softness = 3;
  emboss.light_shift = 2;
  emboss.outline = 1.5;
  emboss.outline_color = Hex(0x5a2a06);
  emboss.rim_strength = 0.0;
  PaintBody(canvas, eye, emboss);
  SetColor(cr, Hex(0x3a1a04));
  cairo_new_path(cr);
  EllipsePath(cr, C, C, 2.6, 6);
  cairo_fill(cr);
  SoftOval(cr, C - 10, C - 12, 9, 5, Hex(0xffffff), 0.7);
}

void DrawLeafGem(Canvas& canvas) {
  // A drop pointing up, with the sides bulging.
  Gem(canvas, {{32, 5}, {43, 21}, {53, 37}, {49, 50}, {32, 58}, {15, 50}, {11, 37}, {21, 21}}, 0.45,
      Hex(0x2ed06a));
}

void DrawStarCrystal(Canvas& canvas) {
  Gem(canvas, {{32, 5}, {40, 24}, {59, 32}, {40, 40}, {32, 59}, {24, 40}, {5, 32}, {24, 24}}, 0.35,
      Hex(0xb45cf0));
}

}  // namespace artgen
