// The HUD pictures: the special's glow round the token slots, drawn additively and
// tinted gold by the game, and the countdown digits, white so that the game can tint
// them cyan, with the same dark contour as the game's lettering.
#include <cmath>

#include "paint.h"
#include "pictures.h"

namespace artgen {

namespace {

// A four-pointed sparkle.
void Sparkle(cairo_t* cr, double x, double y, double r, double alpha) {
  Glow(cr, x, y, r * 1.6, Hex(0xffffff), alpha * 0.5);
  cairo_new_path(cr);
  cairo_move_to(cr, x, y - r);
  cairo_curve_to(cr, x + r * 0.12, y - r * 0.12, x + r * 0.12, y - r * 0.12, x + r, y);
  cairo_curve_to(cr, x + r * 0.12, y + r * 0.12, x + r * 0.12, y + r * 0.12, x, y + r);
  cairo_curve_to(cr, x - r * 0.12, y + r * 0.12, x - r * 0.12, y + r * 0.12, x - r, y);
  cairo_curve_to(cr, x - r * 0.12, y - r * 0.12, x - r * 0.12, y - r * 0.12, x, y - r);
  cairo_close_path(cr);
  SetColor(cr, Hex(0xffffff), alpha);
  cairo_fill(cr);
}

void FramePath(cairo_t* cr) { RoundedRectPath(cr, 18, 12, 188, 72, 30); }

}  // namespace

void DrawSpecial(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  // A wide soft bloom behind the frame.
  {
    Canvas bloom(canvas.width(), canvas.height());
    Outline(bloom.cr(), FramePath, 10, Hex(0xffffff), 0.9);
    BlurSurface(bloom.surface(), 6);
    cairo_set_source_surface(cr, bloom.surface(), 0, 0);
    cairo_paint(cr);
  }
  // A halo ring round each of the three slots, bright at the token's rim.
  for (double x : {48.0, 112.0, 176.0}) {
    SetGradient(cr, Radial(x, 48, 18, x, 48, 42),
                {{0.0, Hex(0xffffff), 0.0}, {0.45, Hex(0xffffff), 0.55}, {1.0, Hex(0xffffff), 0.0}});
    cairo_new_path(cr);
    cairo_arc(cr, x, 48, 42, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  Outline(cr, FramePath, 3, Hex(0xffffff), 0.95);
  Sparkle(cr, 24, 18, 12, 1.0);
  Sparkle(cr, 202, 80, 12, 1.0);
  Sparkle(cr, 200, 14, 7, 0.9);
  Sparkle(cr, 22, 80, 7, 0.9);
  Sparkle(cr, 80, 10, 6, 0.8);
  Sparkle(cr, 146, 86, 6, 0.8);
}

namespace {

// The digits as strokes of a round pen, in a 128x128 cell.
void DigitPath(cairo_t* cr, int digit) {
  switch (digit) {
    case 1:
      cairo_move_to(cr, 46, 34);
      cairo_line_to(cr, 68, 18);
      cairo_line_to(cr, 68, 110);
      break;
    case 2:
      cairo_arc(cr, 64, 46, 27, M_PI * 1.08, M_PI * 2.12);
      cairo_curve_to(cr, 86, 66, 60, 86, 38, 110);
      cairo_line_to(cr, 92, 110);
      break;
    default:
      cairo_arc(cr, 62, 42, 24, M_PI * 1.12, M_PI * 2.5);
      cairo_arc(cr, 62, 85, 26, M_PI * 1.5, M_PI * 2.85);
      break;
  }
}

}  // namespace

void DrawCountdown(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  for (int frame = 0; frame < 3; ++frame) {
    const PathFn digit = [frame](cairo_t* c) { DigitPath(c, frame + 1); };
    cairo_save(cr);
    cairo_translate(cr, frame * 128.0, 0);
    // A soft dark halo, then the contour, then the white stroke, lighter at the top.
    {
      Canvas halo(canvas.width(), canvas.height());
      cairo_translate(halo.cr(), frame * 128.0, 0);
      Outline(halo.cr(), digit, 30, Hex(0x0a0a0a), 0.7);
      BlurSurface(halo.surface(), 5);
      cairo_save(cr);
      cairo_identity_matrix(cr);
      cairo_set_source_surface(cr, halo.surface(), 0, 0);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    Outline(cr, digit, 28, Hex(0x0c0c0c));
    cairo_new_path(cr);
    digit(cr);
    cairo_set_line_width(cr, 19);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetGradient(cr, Linear(0, 10, 0, 118), {{0.0, Hex(0xffffff)}, {1.0, Hex(0xd8d8d8)}});
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

}  // namespace artgen
