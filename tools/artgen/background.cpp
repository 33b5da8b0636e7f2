// The playfield: a hollow in the swamp at dusk. A rose horizon under a violet sky with
// the moon in the gap between the back two monster spots, layers of cypress trees
// fading into the fog, and a mossy clearing that recedes from the bottom edge to the
// horizon, with pools, reeds and fireflies. The five monster spots stand on worn
// patches of ground; the bottom band darkens into roots round three token sockets so
// that the amber HUD text stays readable.
#include <algorithm>
#include <cmath>

#include "paint.h"
#include "pictures.h"

namespace artgen {

namespace {

// The canvas size in pixels; every coordinate below is in this space.
constexpr double W = 1024.0;
constexpr double H = 768.0;
constexpr double HORIZON = 372.0;  // where the ground meets the far trees
// The moon's centre, which Clouds, TreeLines and Pool also read to light clouds, keep middle trees
// away and lean reflections toward it.
constexpr double MOON_X = 512.0;
constexpr double MOON_Y = 92.0;

// Shared colours: FOG is mixed into distant reeds and grass and into the haze, and the three tree
// shades darken from far to near.
const Rgb FOG = Hex(0x8a7890);
const Rgb FAR_TREES = Hex(0x4c3e5e);
const Rgb MID_TREES = Hex(0x2a2238);
const Rgb NEAR_TREES = Hex(0x130e1a);

// Depth of a ground row: 0 at the horizon, 1 at the bottom edge.
double Depth(double y) { return std::clamp((y - HORIZON + 20.0) / (H - HORIZON + 20.0), 0.0, 1.0); }

// The gradient is painted over the whole canvas; below HORIZON it is covered later by the trees
// and the ground.
void Sky(cairo_t* cr) {
  SetGradient(cr, Linear(0, 0, 0, HORIZON),
               {{0.0, Hex(0x120f24)},
                {0.35, Hex(0x2a2248)},
                {0.7, Hex(0x5a4068)},
                {0.9, Hex(0x96607a)},
                {1.0, Hex(0xc07a78)}});
  cairo_paint(cr);
  // Warm glow along the horizon, strongest in the middle.
  cairo_save(cr);
  cairo_translate(cr, W / 2, HORIZON);
  // Scaling y by 0.28 flattens the 620 radius glow into a wide band about 174 high on each side of
  // the horizon. Save and restore keep that scale from reaching the stars.
  cairo_scale(cr, 1.0, 0.28);
  Glow(cr, 0, 0, 620, Hex(0xf0a080), 0.5);
  cairo_restore(cr);
  // A few stars high up.
  Random random(101);
  for (int i = 0; i < 70; ++i) {
    const double x = random.Uniform(0, W), y = random.Uniform(0, 190);
    // Stars fade with height: they are full at the top, and at y 190 they keep only 1 - 190 / 210,
    // about 0.1, of their drawn strength.
    const double fade = 1.0 - y / 210.0;
    SetColor(cr, Hex(0xf0e8ff), random.Uniform(0.3, 0.9) * fade);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, random.Uniform(0.6, 1.5), 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

void Moon(cairo_t* cr) {
  Glow(cr, MOON_X, MOON_Y, 230, Hex(0xd8c8ff), 0.35);
  Glow(cr, MOON_X, MOON_Y, 90, Hex(0xfff0e0), 0.45);
  // The inner circle sits 12 left of and 14 above the centre, which shades the disc off-centre.
  // The outer circle of radius 44 reaches just past the 42 disc.
  cairo_pattern_t* disc = cairo_pattern_create_radial(MOON_X - 12, MOON_Y - 14, 4, MOON_X, MOON_Y, 44);
  AddStop(disc, 0.0, Hex(0xfffcf0));
  AddStop(disc, 0.8, Hex(0xf4e6d0));
  AddStop(disc, 1.0, Hex(0xe0c8c0));
  cairo_new_path(cr);
  cairo_arc(cr, MOON_X, MOON_Y, 42, 0, 2 * M_PI);
  cairo_set_source(cr, disc);
  cairo_fill(cr);
  // The context holds its own reference to its source, so the pattern can be destroyed right after
  // the fill.
  cairo_pattern_destroy(disc);
  // Soft grey seas on the face.
  Clipped(cr, [](cairo_t* c) { cairo_arc(c, MOON_X, MOON_Y, 42, 0, 2 * M_PI); }, [&] {
    // The seas are clipped to the moon's disc, so their soft edges cannot spill past radius 42.
    SoftOval(cr, MOON_X + 10, MOON_Y - 8, 14, 11, Hex(0xb8a8b0), 0.5);
    SoftOval(cr, MOON_X - 14, MOON_Y + 12, 11, 8, Hex(0xb8a8b0), 0.45);
    SoftOval(cr, MOON_X + 16, MOON_Y + 18, 7, 6, Hex(0xb8a8b0), 0.4);
  });
}

// Long thin clouds drifting across the sky and the moon.
void Clouds(cairo_t* cr) {
  // Each part seeds its own Random, so a change in how many numbers one part draws leaves the
  // other parts' shapes as they were.
  Random random(102);
  // Each cloud is a unit circle scaled to half its length by its thickness and filled with a
  // radial fade, so it comes out as a soft streak.
  for (int i = 0; i < 9; ++i) {
    const double y = random.Uniform(60, 300);
    const double x = random.Uniform(-100, W);
    const double len = random.Uniform(220, 460);
    const double thick = random.Uniform(6, 16);
    // A cloud counts as lit when its centre is within 300 of the moon across and it lies above y
    // 200.
    const bool lit = std::abs(x + len / 2 - MOON_X) < 300 && y < 200;
    cairo_save(cr);
    cairo_translate(cr, x + len / 2, y);
    cairo_scale(cr, len / 2, thick);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    const Rgb c = lit ? Hex(0x8a78a8) : Hex(0x3a2c50);
    AddStop(p, 0.0, c, 0.55);
    AddStop(p, 1.0, c, 0.0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
  }
}

// A swamp tree in silhouette: a flared, leaning trunk, a few crooked branches ending in
// ragged clumps of needles, and moss hanging from the clumps.
void SwampTree(cairo_t* cr, Random& random, double x, double base, double height, Rgb color, double moss_alpha) {
  // The lean is a share of the height, so taller trees lean further.
  const double lean = random.Uniform(-0.08, 0.08) * height;
  std::vector<std::pair<double, double>> clumps;  // centres of the needle clumps
  // The trunk, foot, branches and needle clumps all go into this one path and are filled once, so
  // overlapping parts do not darken each other.
  cairo_new_path(cr);
  LimbPath(cr, {{x, base}, {x + lean * 0.3, base - height * 0.4}, {x + lean, base - height * 0.92}}, height * 0.09,
           height * 0.025);
  EllipsePath(cr, x, base - height * 0.02, height * 0.11, height * 0.04);  // buttressed foot
  // The top of the trunk is the first clump.
  clumps.push_back({x + lean, base - height * 0.92});
  const int branches = random.Int(3, 5);
  for (int i = 0; i < branches; ++i) {
    // Branches spread from 0.42 toward 0.90 of the height on alternating sides. With 4 branches
    // they start near 0.42, 0.54, 0.66 and 0.78, each moved by up to 0.04.
    const double t = 0.42 + 0.48 * i / branches + random.Uniform(-0.04, 0.04);
    const double side = (i % 2 == 0 ? -1.0 : 1.0);
    const double bx = x + lean * t, by = base - height * t;
    // Higher branches are shorter: the factor 1.1 - t * 0.5 is 0.89 at t 0.42 and 0.71 at t 0.78.
    const double len = height * random.Uniform(0.18, 0.32) * (1.1 - t * 0.5);
    const double ex = bx + side * len, ey = by - len * random.Uniform(0.2, 0.6);
    LimbPath(cr, {{bx, by}, {bx + side * len * 0.5, by - len * 0.05}, {ex, ey}}, height * 0.03, height * 0.012);
    clumps.push_back({ex, ey});
  }
  for (const auto& [cx, cy] : clumps) {
    const double size = height * random.Uniform(0.1, 0.15);
    for (int k = 0; k < 11; ++k) {
      const double r = size * random.Uniform(0.3, 0.55);
      EllipsePath(cr, cx + random.Uniform(-1.1, 1.1) * size, cy + random.Uniform(-0.35, 0.25) * size, r,
                  r * random.Uniform(0.45, 0.7));
    }
  }
  SetColor(cr, color);
  cairo_fill(cr);
  // The moss strokes come after the fill, each with its own path, so they are laid over the
  // silhouette.
  for (const auto& [cx, cy] : clumps) {
    const double size = height * 0.12;
    for (int k = 0; k < 5; ++k) {
      const double mx = cx + random.Uniform(-1.0, 1.0) * size;
      const double my = cy + size * 0.2;
      const double len = random.Uniform(0.08, 0.22) * height;
      cairo_new_path(cr);
      cairo_move_to(cr, mx, my);
      cairo_curve_to(cr, mx + random.Uniform(-3, 3), my + len * 0.4, mx + random.Uniform(-4, 4), my + len * 0.7, mx,
                     my + len);
      // The line is at least 1 pixel wide, so the small far trees keep visible strands.
      cairo_set_line_width(cr, std::max(1.0, height * 0.012));
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      SetColor(cr, Mix(color, Hex(0x8a9a88), 0.35), moss_alpha);
      cairo_stroke(cr);
    }
  }
}

void TreeLines(cairo_t* cr) {
  Random random(103);
  // Far: a dense hazy line of small trees along the horizon.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, HORIZON + 4);
  for (double x = 0; x <= W; x += 8) {
    // The far ridge is a polyline with a point every 8 pixels, between 8 and 38 above the horizon
    // from a slow sine plus noise, closed just below HORIZON.
    cairo_line_to(cr, x, HORIZON - 18 - 10 * std::sin(x * 0.02) - random.Uniform(0, 10));
  }
  cairo_line_to(cr, W, HORIZON + 4);
  cairo_close_path(cr);
  SetColor(cr, FAR_TREES);
  cairo_fill(cr);
  for (int i = 0; i < 40; ++i) {
    const double x = random.Uniform(0, W);
    SwampTree(cr, random, x, HORIZON, random.Uniform(40, 95), FAR_TREES, 0.3);
  }
  // Haze between the far and the middle trees.
  SetGradient(cr, Linear(0, HORIZON - 120, 0, HORIZON + 10), {{0.0, FOG, 0.0}, {1.0, FOG, 0.55}});
  // The haze rectangle spans the gradient's run, from 120 above the horizon to 10 below it, clear
  // at the top and 0.55 at the bottom.
  cairo_rectangle(cr, 0, HORIZON - 120, W, 130);
  cairo_fill(cr);
  // Middle: taller trees, mostly toward the sides, leaving the moon free.
  for (int i = 0; i < 16; ++i) {
    double x = random.Uniform(0, W);
    // Trees that fall within 150 of the moon across are pushed 150 further out on their own side:
    // x 450 becomes 300, and x 600 becomes 750.
    if (std::abs(x - MOON_X) < 150) x += x < MOON_X ? -150 : 150;
    SwampTree(cr, random, x, HORIZON + random.Uniform(0, 10), random.Uniform(120, 240), MID_TREES, 0.35);
  }
}

// A pool of still water reflecting the sky.
void Pool(cairo_t* cr, double x, double y, double rx, double ry) {
  // One path function serves the fill, the clip and the outline, so all three follow the same
  // ellipse.
  const PathFn pool = [=](cairo_t* c) { EllipsePath(c, x, y, rx, ry); };
  // Muddy bank.
  SoftOval(cr, x, y + ry * 0.2, rx * 1.12, ry * 1.6, Hex(0x1c1a16), 0.6);
  cairo_new_path(cr);
  pool(cr);
  SetGradient(cr, Linear(0, y - ry, 0, y + ry), {{0.0, Hex(0xa87890)}, {0.5, Hex(0x5a4668)}, {1.0, Hex(0x2a2240)}});
  cairo_fill(cr);
  Clipped(cr, pool, [&] {
    // Ripples and a streak of moonlight.
    Random random(static_cast<uint64_t>(x * 7 + y));
    for (int i = 0; i < 6; ++i) {
      const double ly = y + random.Uniform(-0.6, 0.7) * ry;
      const double lx = x + random.Uniform(-0.5, 0.5) * rx;
      cairo_new_path(cr);
      cairo_move_to(cr, lx - rx * 0.3, ly);
      cairo_line_to(cr, lx + rx * 0.3, ly);
      cairo_set_line_width(cr, std::max(1.0, ry * 0.06));
      SetColor(cr, Hex(0xe8d0e0), 0.25);
      cairo_stroke(cr);
    }
    // The moonlight streak sits 12% of the way from the pool's centre toward MOON_X.
    SoftOval(cr, x + (MOON_X - x) * 0.12, y - ry * 0.1, rx * 0.25, ry * 0.5, Hex(0xfff0e8), 0.3);
  });
  cairo_new_path(cr);
  pool(cr);
  cairo_set_line_width(cr, std::max(1.5, ry * 0.12));
  SetColor(cr, Hex(0x14120e), 0.7);
  cairo_stroke(cr);
}

// A clump of reeds and cattails, sized by how near it is.
void Reeds(cairo_t* cr, Random& random, double x, double y, double scale) {
  // Far clumps are mixed toward FOG by (1 - depth) * 0.5. The clump at y 430 has depth 78 / 416,
  // about 0.19, so its stems are about 0.41 fog.
  const Rgb stem = Mix(Hex(0x2c3a20), FOG, (1.0 - Depth(y)) * 0.5);
  for (int i = 0; i < 9; ++i) {
    const double bx = x + random.Uniform(-18, 18) * scale;
    const double h = random.Uniform(50, 110) * scale;
    const double lean = random.Uniform(-22, 22) * scale;
    cairo_new_path(cr);
    cairo_move_to(cr, bx, y);
    cairo_curve_to(cr, bx, y - h * 0.5, bx + lean * 0.5, y - h * 0.8, bx + lean, y - h);
    cairo_set_line_width(cr, std::max(1.0, 3.0 * scale));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, stem);
    cairo_stroke(cr);
    // Every third reed, 0, 3 and 6, gets a cattail head at 90% of its height, turned toward its
    // lean.
    if (i % 3 == 0) {
      cairo_save(cr);
      cairo_translate(cr, bx + lean * 0.9, y - h * 0.9);
      cairo_rotate(cr, std::atan2(lean, h) * 0.8);
      EllipsePath(cr, 0, 0, 4.5 * scale, 14 * scale);
      // The head's path is built under the rotation. Cairo keeps a path as it was drawn, so
      // restoring before the fill keeps the tilt while the colour is set unrotated.
      cairo_restore(cr);
      SetColor(cr, Mix(Hex(0x4a2c1a), FOG, (1.0 - Depth(y)) * 0.4));
      cairo_fill(cr);
    }
  }
}

void Ground(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  // The ground's top edge rises and falls 4 pixels about HORIZON - 2, and its gradient starts 10
  // above HORIZON, so the whole edge lies inside the gradient.
  SetGradient(cr, Linear(0, HORIZON - 10, 0, H),
               {{0.0, Hex(0x5a5a66)},
                {0.1, Hex(0x3e4a40)},
                {0.45, Hex(0x34452a)},
                {0.8, Hex(0x2a3620)},
                {1.0, Hex(0x1c2416)}});
  cairo_new_path(cr);
  cairo_move_to(cr, 0, HORIZON + 4);
  for (double x = 0; x <= W; x += 32) cairo_line_to(cr, x, HORIZON - 2 + 4 * std::sin(x * 0.013));
  cairo_line_to(cr, W, H);
  cairo_line_to(cr, 0, H);
  cairo_close_path(cr);
  cairo_fill(cr);

  // Patches of moss and mud, flattened by the perspective.
  Random random(104);
  for (int i = 0; i < 90; ++i) {
    // Raising the draw to the power 1.3 crowds the patches toward the horizon; they reach down to
    // HORIZON + 380, which is 752.
    const double y = HORIZON + 380 * std::pow(random.Uniform(0, 1), 1.3);
    const double d = Depth(y);
    const double x = random.Uniform(-50, W + 50);
    // Patches grow and flatten less with depth: the radius is scaled by 0.3 to 1.3, and the height
    // is 0.12 to 0.34 of it.
    const double r = random.Uniform(40, 120) * (0.3 + d);
    const Rgb c = random.Uniform(0, 1) < 0.5 ? Hex(0x4a6a2e) : Hex(0x2a2418);
    SoftOval(cr, x, y, r, r * (0.12 + 0.22 * d), c, 0.35);
  }
}

// Worn earth under each monster's feet, so that they stand on something.
void MonsterSpots(cairo_t* cr) {
  // The five spot centres. Each is drawn larger and flattened less the nearer it is: at (512, 624)
  // the depth is 272 / 416, about 0.65, so the outer oval's first size is 230 * 0.86, about 198.
  const double spots[][2] = {{256, 480}, {768, 480}, {384, 528}, {640, 576}, {512, 624}};
  for (const auto& s : spots) {
    const double d = Depth(s[1]);
    SoftOval(cr, s[0], s[1] + 4, 230 * (0.6 + 0.4 * d), 50 * (0.6 + 0.5 * d), Hex(0x4e4a30), 0.45);
    SoftOval(cr, s[0] - 20, s[1], 140 * (0.6 + 0.4 * d), 28 * (0.6 + 0.5 * d), Hex(0x6a6440), 0.3);
  }
}

// Grass tufts everywhere on the ground, small and hazy far away, larger in front.
void Grass(cairo_t* cr) {
  Random random(105);
  for (int i = 0; i < 1200; ++i) {
    // The power 1.5 crowds the tufts toward the horizon, where Depth keeps them small: about 5
    // there, and up to 28 at the bottom edge.
    const double y = HORIZON + 4 + 396 * std::pow(random.Uniform(0, 1), 1.5);
    const double x = random.Uniform(0, W);
    const double d = Depth(y);
    const double size = 4 + 24 * d;
    // Fog falls off with the square of nearness: 0.7 at depth 0, 0.175 at depth 0.5, and none at
    // the bottom edge.
    const Rgb c = Mix(random.Uniform(0, 1) < 0.55 ? Hex(0x4e6c34) : Hex(0x22301a), FOG, (1.0 - d) * (1.0 - d) * 0.7);
    const int blades = random.Int(3, 5);
    for (int b = 0; b < blades; ++b) {
      const double lean = random.Uniform(-0.6, 0.6) * size;
      const double h = size * random.Uniform(0.6, 1.1);
      cairo_new_path(cr);
      cairo_move_to(cr, x + b * size * 0.1, y);
      cairo_curve_to(cr, x, y - h * 0.5, x + lean * 0.5, y - h * 0.8, x + lean, y - h);
      cairo_set_line_width(cr, std::max(0.8, size * 0.07));
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      SetColor(cr, c, 0.6);
      cairo_stroke(cr);
    }
  }
}

void LowFog(cairo_t* cr) {
  Random random(106);
  for (int i = 0; i < 14; ++i) {
    // Squaring the draw keeps most fog banks close to the horizon, within HORIZON + 200.
    const double y = HORIZON + std::pow(random.Uniform(0, 1), 2.0) * 200;
    const double x = random.Uniform(0, W);
    const double d = Depth(y);
    SoftOval(cr, x, y, random.Uniform(150, 320), 12 + 30 * d, Hex(0xb8a8c8), 0.14);
  }
  // The band runs from 30 above to 60 below the horizon, peaks at 0.35 alpha at 40% of its height,
  // which is y 378, and fades out both ways.
  SetGradient(cr, Linear(0, HORIZON - 30, 0, HORIZON + 60),
              {{0.0, Hex(0xb0a0c0), 0.0}, {0.4, Hex(0xb0a0c0), 0.35}, {1.0, Hex(0xb0a0c0), 0.0}});
  cairo_rectangle(cr, 0, HORIZON - 30, W, 90);
  cairo_fill(cr);
}

// The big trees framing the clearing at both edges, with branches and moss reaching in.
void FrameTrees(cairo_t* cr) {
  Random random(107);
  // Both sides draw from one sequence, so the right side's foliage and moss are not a mirror of
  // the left's.
  for (double side : {-1.0, 1.0}) {
    const double edge = side < 0 ? 0.0 : W;
    // sx measures dx inward from the side's edge, so one outline draws the left tree and its
    // mirror on the right.
    auto sx = [&](double dx) { return edge - side * dx; };
    // This colour stays set for the trunk, the edge strip and the foliage fills.
    SetColor(cr, NEAR_TREES);
    cairo_new_path(cr);
    cairo_move_to(cr, sx(-10), H);
    cairo_line_to(cr, sx(110), H);
    cairo_curve_to(cr, sx(60), 710, sx(44), 650, sx(38), 560);
    cairo_curve_to(cr, sx(30), 400, sx(26), 240, sx(34), 120);
    cairo_curve_to(cr, sx(80), 76, sx(180), 54, sx(300), 40);
    cairo_curve_to(cr, sx(210), 70, sx(110), 104, sx(80), 170);
    cairo_line_to(cr, sx(58), 196);
    cairo_curve_to(cr, sx(130), 156, sx(190), 130, sx(240), 150);
    cairo_curve_to(cr, sx(160), 170, sx(94), 206, sx(66), 300);
    cairo_curve_to(cr, sx(64), 420, sx(70), 560, sx(80), 640);
    cairo_line_to(cr, sx(-10), H);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_new_path(cr);
    // A 40-wide strip closes any gap between the outline and the edge. It runs from x -10 to 30 on
    // the left, or from W - 30 to W + 10 on the right, and from above the top to below the bottom.
    cairo_rectangle(cr, side < 0 ? -10 : W - 30, -10, 40, H + 20);
    cairo_fill(cr);
    // Foliage along the top edge.
    for (int i = 0; i < 12; ++i) {
      const double fx = sx(random.Uniform(-20, 330));
      const double fy = random.Uniform(-20, 50);
      cairo_new_path(cr);
      EllipsePath(cr, fx, fy, random.Uniform(40, 90), random.Uniform(14, 26));
      cairo_fill(cr);
    }
    // Moss hanging from the branches.
    for (int i = 0; i < 46; ++i) {
      const double mx = sx(random.Uniform(40, 300));
      const double my = random.Uniform(10, 150);
      const double len = random.Uniform(30, 120);
      cairo_new_path(cr);
      cairo_move_to(cr, mx, my);
      cairo_curve_to(cr, mx + random.Uniform(-6, 6), my + len * 0.4, mx + random.Uniform(-8, 8), my + len * 0.7,
                     mx + random.Uniform(-4, 4), my + len);
      cairo_set_line_width(cr, random.Uniform(1.5, 3.5));
      SetColor(cr, Mix(NEAR_TREES, Hex(0x5a6a58), random.Uniform(0.2, 0.5)), 0.8);
      cairo_stroke(cr);
    }
  }
}

// A cluster of small glowing toadstools, sized by how near it is.
void GlowingMushrooms(cairo_t* cr, Random& random, double x, double y) {
  // The scale runs from 0.4 at the horizon to 1.2 at the bottom edge.
  const double scale = 0.4 + 0.8 * Depth(y);
  Glow(cr, x, y - 8 * scale, 46 * scale, Hex(0x6affd8), 0.28);
  for (int i = 0; i < 5; ++i) {
    const double mx = x + random.Uniform(-20, 20) * scale;
    const double my = y + random.Uniform(-4, 4) * scale;
    const double h = random.Uniform(8, 18) * scale;
    const double r = random.Uniform(4, 8) * scale;
    cairo_new_path(cr);
    cairo_move_to(cr, mx, my);
    cairo_line_to(cr, mx + random.Uniform(-2, 2) * scale, my - h);
    cairo_set_line_width(cr, std::max(1.0, 2.2 * scale));
    SetColor(cr, Hex(0xc8e8e0), 0.9);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, mx, my - h);
    cairo_scale(cr, r, r * 0.6);
    cairo_new_path(cr);
    // With y pointing down, the arc from pi to 2 pi is the upper half, closed into a cap.
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
    // The gradient is set after the restore, in plain coordinates, and spans the cap from its top,
    // r * 0.6 above, down to its base.
    SetGradient(cr, Linear(0, my - h - r * 0.6, 0, my - h), {{0.0, Hex(0xe8fff8)}, {1.0, Hex(0x4ad8c0)}});
    cairo_fill(cr);
  }
}

// Lily pads floating on a pool.
void LilyPads(cairo_t* cr, Random& random, double x, double y, double rx, double ry) {
  for (int i = 0; i < 4; ++i) {
    const double px = x + random.Uniform(-0.7, 0.7) * rx;
    const double py = y + random.Uniform(-0.4, 0.5) * ry;
    const double r = rx * random.Uniform(0.07, 0.12);
    cairo_save(cr);
    cairo_translate(cr, px, py);
    // Pads are flattened like the pool, by ry / rx stretched by 1.6, so they seem to lie on the
    // water.
    cairo_scale(cr, r, r * ry / rx * 1.6);
    cairo_new_path(cr);
    const double notch = random.Uniform(0, 2 * M_PI);
    cairo_move_to(cr, 0, 0);
    // Starting the path at the centre and leaving 0.6 radians out of the arc cuts the notch as a
    // wedge.
    cairo_arc(cr, 0, 0, 1, notch + 0.3, notch + 2 * M_PI - 0.3);
    cairo_close_path(cr);
    cairo_restore(cr);
    SetColor(cr, Hex(0x3e6a34), 0.95);
    cairo_fill(cr);
  }
}

void Fireflies(cairo_t* cr) {
  Random random(108);
  for (int i = 0; i < 26; ++i) {
    const double x = random.Uniform(60, W - 60);
    const double y = random.Uniform(220, 620);
    // Fireflies above the horizon get depth 0 from the clamp, so a radius of 2; those near y 620
    // grow to about 3.9.
    const double r = 2 + 3 * Depth(y);
    Glow(cr, x, y, r * 5, Hex(0xd8ff7a), 0.35);
    SetColor(cr, Hex(0xf4ffd0), 0.9);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r * 0.5, 0, 2 * M_PI);
    cairo_fill(cr);
  }
}

// The dark band along the bottom edge: roots and earth, with sockets for the tokens.
void BottomBand(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  // The band darkens from clear at y 640 to 0.85 at the bottom edge.
  SetGradient(cr, Linear(0, 640, 0, H),
              {{0.0, Hex(0x0e0a14), 0.0}, {0.5, Hex(0x0e0a14), 0.6}, {1.0, Hex(0x0e0a14), 0.85}});
  cairo_rectangle(cr, 0, 640, W, H - 640);
  cairo_fill(cr);
  // Gnarled roots running along the edge.
  Random random(109);
  for (int i = 0; i < 7; ++i) {
    const double x0 = random.Uniform(-200, W);
    const double len = random.Uniform(260, 480);
    // root reads random by reference, so every call of it takes a new draw for the height of its
    // second point.
    const PathFn root = [&, x0, len](cairo_t* c) {
      LimbPath(c, {{x0, 780}, {x0 + len * 0.3, 730 + random.Uniform(-10, 10)}, {x0 + len * 0.7, 742}, {x0 + len, 770}},
               26, 10);
    };
    // The copy kept before this call and assigned back after it undoes the draw that the call
    // makes.
    Random keep = random;
    root(cr);
    random = keep;
    cairo_new_path(cr);
    BodyLook look = LookOf(Hex(0x2a2030), 0.8);
    look.softness = 6;
    look.light_shift = 5;
    look.outline = 2;
    look.rim_strength = 0.3;
    PaintBody(canvas, root, look);
  }
  // Three sockets for the collected tokens.
  for (double x : {448.0, 512.0, 576.0}) {
    // Three sockets sit 64 apart, centred on 512. Each is a shadow oval, a dark disc of radius 29
    // at y 704 and a ring of radius 30, with both gradients spanning their circle's height.
    SoftOval(cr, x, 708, 36, 32, Hex(0x000000), 0.4);
    cairo_new_path(cr);
    cairo_arc(cr, x, 704, 29, 0, 2 * M_PI);
    SetGradient(cr, Linear(0, 675, 0, 733), {{0.0, Hex(0x08060c), 0.8}, {1.0, Hex(0x2a2432), 0.6}});
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, x, 704, 30, 0, 2 * M_PI);
    SetGradient(cr, Linear(0, 674, 0, 734), {{0.0, Hex(0x3a3044), 0.5}, {1.0, Hex(0x8a7a98), 0.6}});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
}

void Vignette(cairo_t* cr) {
  cairo_save(cr);
  // The radial pattern is built in a unit space scaled to 0.75 W by 0.8 H about a point a little
  // above the centre. It is clear inside 0.55 of that radius and darkens to 0.55 alpha at its
  // edge.
  cairo_translate(cr, W / 2, H * 0.45);
  cairo_scale(cr, W * 0.75, H * 0.8);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0.55, 0, 0, 1.0);
  cairo_pattern_add_color_stop_rgba(p, 0.0, 0.03, 0.02, 0.06, 0.0);
  cairo_pattern_add_color_stop_rgba(p, 1.0, 0.03, 0.02, 0.06, 0.55);
  cairo_set_source(cr, p);
  cairo_paint(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

}  // namespace

// Each part paints over the ones before it, so the order sets the layering: sky and moon at the
// back, with the bottom band and vignette darkening everything last.
void DrawBackground(Canvas& canvas) {
  cairo_t* cr = canvas.cr();
  Sky(cr);
  Moon(cr);
  Clouds(cr);
  TreeLines(cr);
  Ground(canvas);
  LowFog(cr);
  // The pools come after the fog and before the monster spots and grass, which are drawn over
  // them.
  Pool(cr, 96, 420, 130, 12);
  Pool(cr, 930, 428, 120, 13);
  Pool(cr, 512, 468, 110, 15);
  Pool(cr, 112, 592, 130, 26);
  Pool(cr, 918, 604, 130, 27);
  MonsterSpots(cr);
  Grass(cr);
  // One sequence feeds the lily pads, mushrooms and reeds in turn, so adding or moving one of
  // these calls reshapes every one after it.
  Random random(110);
  // The pads take the centres and radii of the two near pools and the middle one, so they float on
  // them.
  LilyPads(cr, random, 112, 592, 130, 26);
  LilyPads(cr, random, 918, 604, 130, 27);
  LilyPads(cr, random, 512, 468, 110, 15);
  GlowingMushrooms(cr, random, 150, 506);
  GlowingMushrooms(cr, random, 880, 520);
  GlowingMushrooms(cr, random, 330, 652);
  GlowingMushrooms(cr, random, 742, 640);
  GlowingMushrooms(cr, random, 640, 430);
  Reeds(cr, random, 40, 430, 0.45);
  Reeds(cr, random, 590, 470, 0.55);
  Reeds(cr, random, 36, 600, 0.95);
  Reeds(cr, random, 210, 606, 0.8);
  Reeds(cr, random, 842, 612, 0.85);
  Reeds(cr, random, 1000, 616, 1.0);
  // The framing trees come after the reeds and mushrooms, so they stand in front of them.
  FrameTrees(cr);
  Fireflies(cr);
  BottomBand(canvas);
  Vignette(cr);
}

}  // namespace artgen
