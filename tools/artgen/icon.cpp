// The game's icon: the bog wraith's one great eye and grin peering out of a dusky
// rounded square under the moon. Drawn from vectors at every size, so the small icons
// stay sharp instead of being shrunk from the large one.
#include <cmath>

#include "paint.h"
#include "pictures.h"

namespace artgen {

namespace {

void TilePath(cairo_t* cr) { RoundedRectPath(cr, 8, 8, 240, 240, 52); }

void HeadPath(cairo_t* cr) {
  SmoothClosedPath(cr, {{128, 36}, {190, 56}, {218, 130}, {226, 250}, {180, 226}, {128, 252}, {76, 226},
                        {30, 250}, {38, 130}, {66, 56}});
}

}  // namespace

void DrawIcon(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  const double scale = canvas.width() / 256.0;
  cairo_scale(cr, scale, scale);

  cairo_new_path(cr);
  TilePath(cr);
  SetGradient(cr, Linear(0, 8, 0, 248), {{0.0, Hex(0x1a1432)}, {0.6, Hex(0x4a3462)}, {1.0, Hex(0xa0607a)}});
  cairo_fill(cr);
  Clipped(cr, TilePath, [&] {
    Glow(cr, 196, 56, 70, Hex(0xfff0e0), 0.5);
    cairo_new_path(cr);
    cairo_arc(cr, 196, 56, 20, 0, 2 * M_PI);
    SetColor(cr, Hex(0xfff6e8));
    cairo_fill(cr);

    BodyLook robe = LookOf(Hex(0x9a80d8));
    robe.softness = 16 * scale;
    robe.light_shift = 14 * scale;
    robe.outline = 5;
    robe.rim = Hex(0xc8fff0);
    robe.rim_strength = 0.55;
    PaintBody(canvas, HeadPath, robe);
    Clipped(cr, HeadPath, [&] { SoftOval(cr, 128, 150, 80, 100, Hex(0x2a1a4a), 0.5); });

    EyeLook eye;
    eye.x = 128;
    eye.y = 118;
    eye.rx = 50;
    eye.ry = 44;
    eye.sclera = Hex(0xf0f6d8);
    eye.iris = Hex(0x9ad82a);
    eye.iris_size = 0.74;
    eye.slit = true;
    eye.look_y = 0.15;
    eye.lid = 0.14;
    eye.lid_color = Hex(0x6c5a98);
    DrawEye(canvas, eye);

    const PathFn grin = [](cairo_t* c) {
      cairo_move_to(c, 74, 180);
      cairo_curve_to(c, 110, 200, 146, 200, 182, 178);
      cairo_curve_to(c, 166, 224, 90, 226, 74, 180);
      cairo_close_path(c);
    };
    DrawMouth(cr, grin, Hex(0x12061e), Hex(0x2a0c30), [&] {
      for (int i = 0; i < 4; ++i) DrawFang(cr, 94 + i * 22, 190 - (i == 0 || i == 3 ? 2 : 0), 14, 16, 0);
    }, 5, Hex(0x120a1c));
  });
  Outline(cr, TilePath, 4, Hex(0x0c0814));
}

}  // namespace artgen
