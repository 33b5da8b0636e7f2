/*
 * Painting helpers built on cairo. PaintBody turns a path into three masks (plain, shifted toward
 * the key light, and shifted away from the rim light), blurs them, and shades each covered pixel
 * along a shadow-base-light ramp with a rim tint. It then lays the result on the canvas as a
 * separate layer. The feature helpers (eyes, fangs, mouths, glows, speckles) rebuild their shapes
 * through a PathFn that Clipped and Outline call again, so a PathFn must add the same shape on
 * every call. The path builders each begin with cairo_new_sub_path, so several of them can be
 * appended into one shape.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {

// Direction toward the key light (upper left) and toward the rim light (upper right).
constexpr double LIGHT_X = -0.6;
constexpr double LIGHT_Y = -0.8;
// Both directions are unit vectors (0.6² + 0.8² = 1), so light_shift and rim_shift are offsets in
// pixels.
constexpr double RIM_X = 0.8;
constexpr double RIM_Y = -0.6;

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// t of 0 gives shadow, 0.5 gives base and 1 gives light. At t 0.75 the colour is halfway from base
// to light.
Rgb Ramp(const BodyLook& look, double t) {
  t = Clamp01(t);
  if (t < 0.5) return Mix(look.shadow, look.base, t * 2.0);
  return Mix(look.base, look.light, (t - 0.5) * 2.0);
}

}  // namespace

// At contrast 1, shadow is base at 45% brightness mixed 25% toward dark violet, and light is base
// at 135% mixed 25% toward warm white. The outline colour ignores contrast.
BodyLook LookOf(Rgb base, double contrast) {
  BodyLook look;
  look.base = base;
  look.shadow = Mix(Scale(base, 1.0 - 0.55 * contrast), Hex(0x1a1030), 0.25 * contrast);
  look.light = Mix(Scale(base, 1.0 + 0.35 * contrast), Hex(0xfff4d8), 0.25 * contrast);
  look.outline_color = Mix(Scale(base, 0.18), Hex(0x0c0814), 0.6);
  return look;
}

void PaintBody(Canvas& canvas, const PathFn& path, const BodyLook& look) {
  cairo_t* cr = canvas.cr();
  cairo_matrix_t matrix;
  // The matrix is kept so the extents can be mapped to pixels and the masks drawn in the caller's
  // transform.
  cairo_get_matrix(cr, &matrix);
  const int width = canvas.width();
  const int height = canvas.height();

  // Work on the part of the canvas round the shape only, with room for the blurs.
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  double ux1, uy1, ux2, uy2;
  cairo_path_extents(cr, &ux1, &uy1, &ux2, &uy2);
  cairo_new_path(cr);
  cairo_restore(cr);
  double dx1 = 1e9, dy1 = 1e9, dx2 = -1e9, dy2 = -1e9;
  // All four corners are mapped because, under rotation, any one of them can become the extreme.
  for (const auto& [ux, uy] : {std::pair{ux1, uy1}, std::pair{ux2, uy1}, std::pair{ux1, uy2}, std::pair{ux2, uy2}}) {
    double x = ux, y = uy;
    cairo_matrix_transform_point(&matrix, &x, &y);
    dx1 = std::min(dx1, x);
    dy1 = std::min(dy1, y);
    dx2 = std::max(dx2, x);
    dy2 = std::max(dy2, y);
  }
  const double rim_shift = std::max(3.0, look.softness * 0.45);
  // Leaves room for the blurs and shifts. For example, softness 18 and light_shift 16 give
  // rim_shift 8.1 and a margin of 82.1 px.
  const double margin = 3.0 * look.softness + look.light_shift + rim_shift + 4.0;
  const int x0 = std::clamp(static_cast<int>(std::floor(dx1 - margin)), 0, width);
  const int y0 = std::clamp(static_cast<int>(std::floor(dy1 - margin)), 0, height);
  const int x1 = std::clamp(static_cast<int>(std::ceil(dx2 + margin)), 0, width);
  const int y1 = std::clamp(static_cast<int>(std::ceil(dy2 + margin)), 0, height);
  // When the box lies wholly off the canvas, nothing is drawn, not even the outline.
  if (x1 <= x0 || y1 <= y0) return;
  const int w = x1 - x0;
  const int h = y1 - y0;

  // The -x0, -y0 offset makes mask pixel (0,0) match canvas pixel (x0,y0).
  const Field mask = MaskOf(w, h, path, -x0, -y0, &matrix);
  // top and bottom are the first and last rows with coverage. The vertical shading and the rim
  // fade are measured between them.
  int top = h, bottom = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (mask.v[static_cast<size_t>(y * w + x)] > 0.0f) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  if (bottom < 0) return;

  // The blurred mask stays near 1 deep inside the shape and falls off toward its edge.
  Field edge = mask;
  Blur(edge, look.softness);
  // The shape is moved up and left by light_shift. Near the upper-left edge it still covers
  // pixels, so lit exceeds edge there and shading brightens, while the lower right darkens.
  Field lit = MaskOf(w, h, path, LIGHT_X * look.light_shift - x0, LIGHT_Y * look.light_shift - y0, &matrix);
  Blur(lit, look.softness);
  // The shape is moved down and left, away from the rim light, so pixels along the upper-right
  // edge lose coverage and their low rim value turns into rim tint.
  Field rim = MaskOf(w, h, path, -RIM_X * rim_shift - x0, -RIM_Y * rim_shift - y0, &matrix);
  Blur(rim, rim_shift * 0.5);

  // The contour goes behind the fill, so only its outer half shows: shapes made of several
  // overlapping pieces get one line round the whole.
  if (look.outline > 0.0) Outline(cr, path, look.outline * 2.0, look.outline_color);

  // Shade into a layer of its own, then lay it on the canvas through cairo so that any
  // clip the caller has set applies.
  Canvas layer(w, h);
  layer.Flush();
  uint32_t* pixels = layer.Pixels();
  const int stride = layer.Stride();
  // The floor of 1 avoids dividing by zero for a one-row shape.
  const double span = std::max(1, bottom - top);
  for (int y = top; y <= bottom; ++y) {
    const double vertical = (y - top) / span;
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y * w + x);
      const double a = mask.v[i];
      if (a <= 0.0) continue;
      // Deep inside, edge and lit are both 1, so t is 0.5 plus the top_light term. At a lit edge
      // with edge 0.5 and lit 0.8, t = 0.5 + 0.39 − 0.175 = 0.715, lighter than base.
      double t = 0.5 + 1.3 * (lit.v[i] - edge.v[i]) - 0.35 * (1.0 - edge.v[i]) + look.top_light * (0.5 - vertical);
      Rgb c = Ramp(look, t);
      // A rim value of 0.5 gives 0.8 before rim_strength. The last factor keeps full tint over the
      // top 20% of rows and falls to 0.2 at the bottom.
      const double rim_amount = Clamp01((1.0 - rim.v[i]) * 1.6) * look.rim_strength * Clamp01(1.2 - vertical);
      c = Mix(c, look.rim, rim_amount);
      const double channels[3] = {c.r, c.g, c.b};
      // Pixels are premultiplied ARGB. Alpha 0.5 gives a top byte of 128, and a red of 0.8 is
      // stored as 0.4·255 = 102.
      uint32_t out = static_cast<uint32_t>(std::lround(255.0 * a)) << 24;
      for (int k = 0; k < 3; ++k) {
        out |= static_cast<uint32_t>(std::lround(std::clamp(channels[k] * a, 0.0, 1.0) * 255.0)) << (16 - 8 * k);
      }
      // Layer rows step by stride, while mask rows step by w.
      pixels[y * stride + x] = out;
    }
  }
  layer.Dirty();
  cairo_save(cr);
  // The identity matrix makes x0, y0 device pixels, matching where the mask box was cut.
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, layer.surface(), x0, y0);
  cairo_paint(cr);
  cairo_restore(cr);
}

// save/restore keeps the round joins, width and source from leaking into later drawing.
void Outline(cairo_t* cr, const PathFn& path, double width, Rgb color, double alpha) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, width);
  SetColor(cr, color, alpha);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// cairo_clip intersects with any clip already set and consumes the path. restore removes the clip
// once draw returns.
void Clipped(cairo_t* cr, const PathFn& path, const std::function<void()>& draw) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  cairo_clip(cr);
  draw();
  cairo_restore(cr);
}

// Nine stops shape alpha as exp(-4t²)(1 − t⁴): full at the centre, about 0.35 of alpha at half
// radius, and zero at the edge.
void Glow(cairo_t* cr, double x, double y, double radius, Rgb color, double alpha) {
  cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0.0, x, y, radius);
  // A bell-shaped falloff rather than a linear cone.
  for (int i = 0; i <= 8; ++i) {
    const double t = i / 8.0;
    AddStop(p, t, color, alpha * std::exp(-4.0 * t * t) * (1.0 - t * t * t * t));
  }
  cairo_save(cr);
  cairo_set_source(cr, p);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, radius, 0.0, 2.0 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(p);
}

// Scaling by rx, ry turns a unit-circle gradient into an ellipse: alpha at the centre, 80% at half
// radius, clear at the rim.
void SoftOval(cairo_t* cr, double x, double y, double rx, double ry, Rgb color, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  SetGradient(cr, Radial(0, 0, 0, 0, 0, 1.0), {{0.0, color, alpha}, {0.5, color, alpha * 0.8}, {1.0, color, 0.0}});
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1.0, 0.0, 2.0 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Centres are drawn uniformly in the bounding box of inside, and the dots are clipped to the
// shape, so count is the number of dots tried, not the number seen. The same seed gives the same
// dots.
void Speckle(Canvas& canvas, const PathFn& inside, uint64_t seed, int count, double r_min, double r_max, Rgb color,
             double alpha) {
  cairo_t* cr = canvas.cr();
  // The path is cleared first so the extents measure only this shape.
  cairo_new_path(cr);
  inside(cr);
  double x1, y1, x2, y2;
  cairo_path_extents(cr, &x1, &y1, &x2, &y2);
  cairo_new_path(cr);
  Random random(seed);
  Clipped(cr, inside, [&] {
    for (int i = 0; i < count; ++i) {
      const double x = random.Uniform(x1, x2);
      const double y = random.Uniform(y1, y2);
      const double r = random.Uniform(r_min, r_max);
      const double ry = r * random.Uniform(0.7, 1.0);
      SoftOval(cr, x, y, r, ry, color, alpha * random.Uniform(0.5, 1.0));
    }
  });
}

void DrawEye(Canvas& canvas, const EyeLook& eye) {
  cairo_t* cr = canvas.cr();
  const double small = std::min(eye.rx, eye.ry);
  const double iris_r = small * eye.iris_size;
  // The iris moves at most 85% of the free room. For rx 38, ry 36 and iris_size 0.7, iris_r is
  // 25.2, and look_x 0.35 shifts it 3.8 px.
  const double ix = eye.x + eye.look_x * (eye.rx - iris_r) * 0.85;
  const double iy = eye.y + eye.look_y * (eye.ry - iris_r) * 0.85;
  const PathFn ball = [&](cairo_t* c) { EllipsePath(c, eye.x, eye.y, eye.rx, eye.ry); };

  // A glowing eye has no iris. Instead it gets a halo and a gradient whose white core sits at the
  // gaze point.
  if (eye.glowing) {
    Glow(cr, eye.x, eye.y, small * 2.6, eye.iris, 0.55);
    cairo_pattern_t* p = cairo_pattern_create_radial(ix, iy, 0.0, eye.x, eye.y, small * 1.05);
    AddStop(p, 0.0, Hex(0xfffbe8));
    AddStop(p, 0.35, Mix(eye.iris, Hex(0xffffff), 0.45));
    AddStop(p, 0.8, eye.iris);
    AddStop(p, 1.0, Scale(eye.iris, 0.6));
    cairo_new_path(cr);
    ball(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  } else {
    cairo_pattern_t* p = cairo_pattern_create_radial(eye.x - eye.rx * 0.25, eye.y - eye.ry * 0.3, 0.0, eye.x, eye.y,
                                                     std::max(eye.rx, eye.ry) * 1.1);
    AddStop(p, 0.0, Mix(eye.sclera, Hex(0xffffff), 0.5));
    AddStop(p, 0.6, eye.sclera);
    AddStop(p, 1.0, Mix(eye.sclera, Hex(0x6a5a70), 0.55));
    cairo_new_path(cr);
    ball(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }

  Clipped(cr, ball, [&] {
    if (!eye.glowing) {
      cairo_pattern_t* p = cairo_pattern_create_radial(ix - iris_r * 0.2, iy - iris_r * 0.25, 0.0, ix, iy, iris_r);
      AddStop(p, 0.0, Mix(eye.iris, Hex(0xffffff), 0.35));
      AddStop(p, 0.55, eye.iris);
      AddStop(p, 1.0, Scale(eye.iris, 0.45));
      cairo_new_path(cr);
      cairo_arc(cr, ix, iy, iris_r, 0.0, 2.0 * M_PI);
      cairo_set_source(cr, p);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(p);
      cairo_set_line_width(cr, std::max(1.0, iris_r * 0.1));
      SetColor(cr, Scale(eye.iris, 0.3), 0.8);
      cairo_stroke(cr);
    }
    SetColor(cr, Hex(0x0a0610));
    cairo_new_path(cr);
    // A slit pupil is drawn even on a glowing eye. A glowing eye without a slit leaves the path
    // empty, so the fill paints nothing.
    if (eye.slit) {
      EllipsePath(cr, ix, iy, iris_r * 0.2, iris_r * 0.82);
    } else if (!eye.glowing) {
      cairo_arc(cr, ix, iy, iris_r * 0.46, 0.0, 2.0 * M_PI);
    }
    cairo_fill(cr);
    // The socket shades the top of the ball.
    SetGradient(cr, Linear(0, eye.y - eye.ry, 0, eye.y), {{0.0, Hex(0x1a0f24), 0.45}, {1.0, Hex(0x1a0f24), 0.0}});
    cairo_paint(cr);
    // Catch lights.
    SoftOval(cr, ix - iris_r * 0.38, iy - iris_r * 0.4, iris_r * 0.3, iris_r * 0.26, Hex(0xffffff), 0.95);
    SetColor(cr, Hex(0xffffff), 0.95);
    cairo_new_path(cr);
    cairo_arc(cr, ix - iris_r * 0.38, iy - iris_r * 0.4, iris_r * 0.17, 0.0, 2.0 * M_PI);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, ix + iris_r * 0.35, iy + iris_r * 0.38, iris_r * 0.09, 0.0, 2.0 * M_PI);
    cairo_fill(cr);

    if (eye.lid > 0.0) {
      // Everything above a (tilted) line through the eye is lid.
      const double line_y = eye.y - eye.ry + 2.0 * eye.ry * eye.lid;
      const double reach = eye.rx * 1.5;
      // A positive tilt lowers the right end. Tilt 0.32 with rx 38 gives reach 57 and dy ≈ 18.9.
      const double dy = std::tan(eye.lid_tilt) * reach;
      cairo_new_path(cr);
      cairo_move_to(cr, eye.x - reach, line_y - dy);
      cairo_line_to(cr, eye.x + reach, line_y + dy);
      // The polygon reaches y − 2ry, well above the ball, and the clip keeps only the part over
      // the ball.
      cairo_line_to(cr, eye.x + reach, eye.y - eye.ry * 2.0);
      cairo_line_to(cr, eye.x - reach, eye.y - eye.ry * 2.0);
      cairo_close_path(cr);
      SetGradient(cr, Linear(0, eye.y - eye.ry, 0, line_y + std::abs(dy)),
                  {{0.0, Scale(eye.lid_color, 1.2)}, {1.0, Scale(eye.lid_color, 0.75)}});
      cairo_fill(cr);
      cairo_new_path(cr);
      cairo_move_to(cr, eye.x - reach, line_y - dy);
      cairo_line_to(cr, eye.x + reach, line_y + dy);
      cairo_set_line_width(cr, std::max(2.0, small * 0.16));
      SetColor(cr, Hex(0x120c1c));
      cairo_stroke(cr);
    }
  });
  // The outline is stroked after the clip is lifted, so the whole ring shows.
  Outline(cr, ball, std::max(2.0, small * 0.12), Hex(0x120c1c));
}

// The base runs from x − width/2 to x + width/2 at y, and the tip lies at (x + bend, y + length).
// A negative length points the fang up.
void DrawFang(cairo_t* cr, double x, double y, double width, double length, double bend) {
  const double half = width * 0.5;
  const PathFn fang = [&](cairo_t* c) {
    cairo_move_to(c, x - half, y);
    cairo_curve_to(c, x - half * 0.9, y + length * 0.45, x + bend - half * 0.2, y + length * 0.85, x + bend, y + length);
    cairo_curve_to(c, x + bend + half * 0.25, y + length * 0.8, x + half * 0.9, y + length * 0.4, x + half, y);
    cairo_close_path(c);
  };
  cairo_pattern_t* p = cairo_pattern_create_linear(x - half, y, x + half, y + length);
  AddStop(p, 0.0, Hex(0xfffbea));
  AddStop(p, 0.6, Hex(0xeadfc0));
  AddStop(p, 1.0, Hex(0xb8a47e));
  cairo_new_path(cr);
  fang(cr);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  Outline(cr, fang, std::max(1.5, width * 0.1), Hex(0x120c1c));
}

// The mouth is filled with a vertical gradient over its extents, from deep at the top to throat at
// the bottom. inside then draws under the mouth's clip, and the outline goes on top of both.
void DrawMouth(cairo_t* cr, const PathFn& mouth, Rgb deep, Rgb throat, const std::function<void()>& inside,
               double outline, Rgb outline_color) {
  cairo_new_path(cr);
  mouth(cr);
  double x1, y1, x2, y2;
  cairo_path_extents(cr, &x1, &y1, &x2, &y2);
  SetGradient(cr, Linear(0, y1, 0, y2), {{0.0, deep}, {1.0, throat}});
  cairo_fill(cr);
  Clipped(cr, mouth, inside);
  Outline(cr, mouth, outline, outline_color);
}

// Four quarter arcs go from the top-right corner round to the top-left. cairo joins each arc to
// the last with a straight edge, and the new sub-path keeps it from linking to an earlier point.
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Points are fixed in device space when they are added, so restoring the matrix undoes the
// translate and scale but keeps the ellipse.
void EllipsePath(cairo_t* cr, double x, double y, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.0, 0.0, 1.0, 0.0, 2.0 * M_PI);
  cairo_restore(cr);
}

// The curve passes through every point. The segment from p1 to p2 uses control points p1 + (p2 −
// p0)/6 and p2 − (p3 − p1)/6, and the indices wrap so the join at points[0] is smooth too. Fewer
// than three points add nothing.
void SmoothClosedPath(cairo_t* cr, const std::vector<std::pair<double, double>>& points) {
  const size_t n = points.size();
  if (n < 3) return;
  auto at = [&](size_t i) { return points[i % n]; };
  cairo_new_sub_path(cr);
  cairo_move_to(cr, points[0].first, points[0].second);
  for (size_t i = 0; i < n; ++i) {
    const auto p0 = at(i + n - 1);
    const auto p1 = at(i);
    const auto p2 = at(i + 1);
    const auto p3 = at(i + 2);
    cairo_curve_to(cr, p1.first + (p2.first - p0.first) / 6.0, p1.second + (p2.second - p0.second) / 6.0,
                   p2.first - (p3.first - p1.first) / 6.0, p2.second - (p3.second - p1.second) / 6.0, p2.first,
                   p2.second);
  }
  cairo_close_path(cr);
}

namespace {

// At the spine's ends a missing neighbour is replaced by the end point itself. t of 0 returns p[i]
// and t of 1 returns p[i+1].
std::pair<double, double> CatmullRom(const std::vector<std::pair<double, double>>& p, size_t i, double t) {
  const size_t n = p.size();
  const auto& p0 = p[i == 0 ? 0 : i - 1];
  const auto& p1 = p[i];
  const auto& p2 = p[std::min(n - 1, i + 1)];
  const auto& p3 = p[std::min(n - 1, i + 2)];
  const double t2 = t * t, t3 = t2 * t;
  auto f = [&](double a, double b, double c, double d) {
    return 0.5 * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
  };
  return {f(p0.first, p1.first, p2.first, p3.first), f(p0.second, p1.second, p2.second, p3.second)};
}

}  // namespace

// Each spine segment gets 12 samples, plus the last point, so a 4-point spine gives 37. The
// half-width moves linearly by sample index from width_start/2 to width_end/2. close_path cuts the
// start straight across, and a half circle caps the end.
void LimbPath(cairo_t* cr, const std::vector<std::pair<double, double>>& spine, double width_start,
              double width_end) {
  if (spine.size() < 2) return;
  std::vector<std::pair<double, double>> samples;
  constexpr int STEPS = 12;
  for (size_t i = 0; i + 1 < spine.size(); ++i) {
    for (int s = 0; s < STEPS; ++s) samples.push_back(CatmullRom(spine, i, s / static_cast<double>(STEPS)));
  }
  samples.push_back(spine.back());
  const size_t n = samples.size();
  std::vector<std::pair<double, double>> left, right;
  for (size_t i = 0; i < n; ++i) {
    const auto& a = samples[i == 0 ? 0 : i - 1];
    const auto& b = samples[std::min(n - 1, i + 1)];
    double dx = b.first - a.first, dy = b.second - a.second;
    // The floor avoids dividing by zero when neighbouring samples coincide.
    const double len = std::max(1e-9, std::hypot(dx, dy));
    dx /= len;
    dy /= len;
    const double half = 0.5 * (width_start + (width_end - width_start) * (static_cast<double>(i) / static_cast<double>(n - 1)));
    // The left edge lies along the normal (−dy, dx) and the right edge along the opposite normal.
    left.push_back({samples[i].first - dy * half, samples[i].second + dx * half});
    right.push_back({samples[i].first + dy * half, samples[i].second - dx * half});
  }
  cairo_new_sub_path(cr);
  cairo_move_to(cr, left[0].first, left[0].second);
  for (const auto& p : left) cairo_line_to(cr, p.first, p.second);
  // Round tip, from the left edge over the end to the right edge.
  const auto& end = samples.back();
  const double a0 = std::atan2(left.back().second - end.second, left.back().first - end.first);
  // The cap's radius, width_end/2, equals the last sample's half-width, so the half circle meets
  // both edges.
  cairo_arc_negative(cr, end.first, end.second, width_end * 0.5, a0, a0 - M_PI);
  for (size_t i = n; i-- > 0;) cairo_line_to(cr, right[i].first, right[i].second);
  cairo_close_path(cr);
}

// The ellipse is split into count equal angular sectors, with one tuft per sector. Each tuft's tip
// sits tuft·reach beyond the ellipse at a jittered angle, and the seed makes the shape repeat.
// With count 0 no curves are added.
void ShaggyPath(cairo_t* cr, double x, double y, double rx, double ry, double tuft, int count, double jitter,
                uint64_t seed) {
  Random random(seed);
  cairo_new_sub_path(cr);
  for (int i = 0; i < count; ++i) {
    const double a0 = 2 * M_PI * i / count;
    const double a1 = 2 * M_PI * (i + 1) / count;
    // jitter 1 lets the tip move up to half a sector either way, and reach varies by ±jitter/2
    // around 1.
    const double am = (a0 + a1) * 0.5 + random.Uniform(-0.5, 0.5) * (a1 - a0) * jitter;
    const double reach = 1.0 + random.Uniform(-jitter, jitter) * 0.5;
    const double vx0 = x + std::cos(a0) * rx, vy0 = y + std::sin(a0) * ry;
    const double vx1 = x + std::cos(a1) * rx, vy1 = y + std::sin(a1) * ry;
    const double tx = x + std::cos(am) * (rx + tuft * reach), ty = y + std::sin(am) * (ry + tuft * reach);
    // The path moves to a point only once. Each sector ends where the next begins, and the last
    // ends at angle 2π, back at the start.
    if (i == 0) cairo_move_to(cr, vx0, vy0);
    // Each tuft bulges out from one valley and curls into a point before the next.
    const double bx = x + std::cos(a0 + (a1 - a0) * 0.3) * (rx + tuft * 0.8);
    const double by = y + std::sin(a0 + (a1 - a0) * 0.3) * (ry + tuft * 0.8);
    cairo_curve_to(cr, bx, by, tx, ty, tx, ty);
    const double cx = x + std::cos(a0 + (a1 - a0) * 0.85) * (rx + tuft * 0.15);
    const double cy = y + std::sin(a0 + (a1 - a0) * 0.85) * (ry + tuft * 0.15);
    cairo_curve_to(cr, cx, cy, vx1, vy1, vx1, vy1);
  }
  cairo_close_path(cr);
}

}  // namespace artgen
