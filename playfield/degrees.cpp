#include "playfield/degrees.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr double RADIANS_PER_DEGREE = std::numbers::pi / 180.0;

// The Taylor terms of sine and cosine, signed: TERMS[n] is the factor of x^n. Up to x^17
// and x^16: on |x| <= pi/4 the first term left out is below 1e-17, far under the last bit
// of the result. Worked out by the compiler, exactly as at run time: n! is exact in a
// double up to 22!, and 1/n! is one correctly rounded division.
constexpr std::array<double, 18> TERMS = [] {
  std::array<double, 18> terms{};
  double factorial = 1.0;
  for (int n = 0; n < 18; ++n) {
    if (n > 1) factorial *= n;
    terms[static_cast<size_t>(n)] = ((n / 2) % 2 != 0 ? -1.0 : 1.0) / factorial;
  }
  return terms;
}();

// sin x for |x| <= pi/4 (a little beyond is as good), by Horner's rule in x^2.
double SinPoly(double x) {
  const double x2 = x * x;
  double p = TERMS[17];
  for (size_t n = 15; n >= 3; n -= 2) p = p * x2 + TERMS[n];
  return x + x * x2 * p;
}

// cos x for |x| <= pi/4.
double CosPoly(double x) {
  const double x2 = x * x;
  double p = TERMS[16];
  for (size_t n = 14; n >= 4; n -= 2) p = p * x2 + TERMS[n];
  return 1.0 - 0.5 * x2 + x2 * x2 * p;
}

// sin of (quarter turns * 90 + rest) degrees, |rest| <= 45 or a little more.
double SinQuarters(long quarters, double rest) {
  const double x = rest * RADIANS_PER_DEGREE;
  switch (quarters & 3) {
    case 0: return SinPoly(x);
    case 1: return CosPoly(x);
    case 2: return -SinPoly(x);
    default: return -CosPoly(x);
  }
}

// Splits an angle into quarter turns and a rest within about 45 degrees of zero, exactly:
// fmod is exact, and subtracting the nearest multiple of 90 from a value within a factor
// of two of it is exact too.
double SplitQuarters(double degrees, long& quarters) {
  const double turn = std::fmod(degrees, 360.0);
  quarters = static_cast<long>(std::floor(turn / 90.0 + 0.5));
  return turn - 90.0 * static_cast<double>(quarters);
}

}  // namespace

double SinDeg(double degrees) {
  if (!std::isfinite(degrees)) return std::nan("");
  long quarters = 0;
  const double rest = SplitQuarters(degrees, quarters);
  return SinQuarters(quarters, rest);
}

double CosDeg(double degrees) {
  if (!std::isfinite(degrees)) return std::nan("");
  long quarters = 0;
  const double rest = SplitQuarters(degrees, quarters);
  return SinQuarters(quarters + 1, rest);
}
