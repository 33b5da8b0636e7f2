// Drawing helpers shared by the creatures and props: soft-shaded bodies, eyes, teeth,
// glows and surface texture. Every creature is lit the same way, from the upper left
// with a cool rim light from the swamp behind, so that they belong to one world.
#pragma once

#include "canvas.h"

namespace artgen {

// Colours and light of one body part.
struct BodyLook {
  Rgb shadow;                  // colour of the side turned away from the light
  Rgb base;                    // colour where the light falls across
  Rgb light;                   // colour of the lit edge
  double softness = 14.0;      // pixels over which the light wraps round the edges
  double light_shift = 12.0;   // how far the lit side reaches in, pixels
  Rgb rim = Hex(0x9be7d8);     // cool back light on the edge away from the light
  double rim_strength = 0.45;  // 0 = no rim light
  double outline = 4.0;        // width of the dark contour line, pixels; 0 = none
  Rgb outline_color = Hex(0x120c1c);
  double top_light = 0.18;     // extra brightening toward the top of the part
};

// A look from one colour: darker and lighter tones of it, the rest defaulted.
BodyLook LookOf(Rgb base, double contrast = 1.0);

// Fills a shape on the canvas with the look's shading, then draws its contour.
void PaintBody(Canvas& canvas, const PathFn& path, const BodyLook& look);

// Draws the contour line of a shape, as PaintBody does.
void Outline(cairo_t* cr, const PathFn& path, double width, Rgb color, double alpha = 1.0);

// Runs `draw` with drawing clipped to the shape.
void Clipped(cairo_t* cr, const PathFn& path, const std::function<void()>& draw);

// A soft round glow: colour at the centre fading to nothing at `radius`.
void Glow(cairo_t* cr, double x, double y, double radius, Rgb color, double alpha);

// An oval with soft edges (highlights, blush, spots).
void SoftOval(cairo_t* cr, double x, double y, double rx, double ry, Rgb color, double alpha);

// Random soft dots inside a shape: warts, spots, pores.
void Speckle(Canvas& canvas, const PathFn& inside, uint64_t seed, int count, double r_min, double r_max,
             Rgb color, double alpha);

// One creature eye.
struct EyeLook {
  double x = 0.0, y = 0.0;    // centre
  double rx = 20.0;           // half width
  double ry = 20.0;           // half height
  Rgb sclera = Hex(0xf4efe0); // the white
  Rgb iris = Hex(0xe0a020);
  double iris_size = 0.62;    // iris radius as a share of the smaller half axis
  bool slit = false;          // a cat-like slit pupil instead of a round one
  double look_x = 0.0;        // where the iris sits, -1..1 of the free room
  double look_y = 0.0;
  double lid = 0.0;           // share of the eye covered from the top by the lid, 0..1
  double lid_tilt = 0.0;      // radians; positive lowers the right end of the lid
  Rgb lid_color = Hex(0x404040);
  bool glowing = false;       // a lamp-like eye: no white, a glowing iris and halo
};

void DrawEye(Canvas& canvas, const EyeLook& eye);

// A tooth or fang with its root at (x, y), `width` wide and `length` long, pointing
// down (`length` > 0) or up (`length` < 0); `bend` curves its tip sideways.
void DrawFang(cairo_t* cr, double x, double y, double width, double length, double bend = 0.0);

// An open mouth: the inside shaded from `deep` at its top to `throat` at its bottom,
// then `inside` (teeth, tongue, glow) drawn clipped to it, then its contour.
void DrawMouth(cairo_t* cr, const PathFn& mouth, Rgb deep, Rgb throat, const std::function<void()>& inside,
               double outline, Rgb outline_color);

// A rounded rectangle.
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);

// Path helpers.
void EllipsePath(cairo_t* cr, double x, double y, double rx, double ry);
// A closed smooth curve through the points (Catmull-Rom turned into Bezier segments).
void SmoothClosedPath(cairo_t* cr, const std::vector<std::pair<double, double>>& points);

// A limb, branch, tail or horn: a closed outline round a smooth spine through `spine`,
// `width_start` wide at the first point and `width_end` at the last, with a round tip.
void LimbPath(cairo_t* cr, const std::vector<std::pair<double, double>>& spine, double width_start,
              double width_end);
// A shaggy blob: `count` tufts round (x, y) reaching from r_in to r_out, each tuft's
// tip moved by up to `jitter` (as a share of r_out - r_in), made the same for a seed.
void ShaggyPath(cairo_t* cr, double x, double y, double rx, double ry, double tuft, int count, double jitter,
                uint64_t seed);

}  // namespace artgen
