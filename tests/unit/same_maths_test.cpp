// Our own sine, cosine and exponential, which the playfield uses so that every build
// computes the same positions: exact where the angle is a multiple of 90 degrees, and
// within a bit or two of the true value everywhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "playfield/degrees.h"
#include "playfield/exponential.h"

namespace {

// How many doubles lie between a and b.
int64_t UlpsApart(double a, double b) {
  const auto key = [](double v) {
    const auto bits = std::bit_cast<int64_t>(v);
    return bits < 0 ? INT64_MIN - bits : bits;
  };
  const int64_t d = key(a) - key(b);
  return d < 0 ? -d : d;
}

// The reference in long double, from the angle reduced exactly to within 45 degrees of a
// quarter turn: then only the rounding of pi stands between it and the true value.
double RefSinDeg(double degrees, int quarter_shift = 0) {
  int quarters = 0;
  const long double rest = std::remquo(degrees, 90.0, &quarters) * std::numbers::pi_v<long double> / 180;
  switch ((quarters + quarter_shift) & 3) {
    case 0: return static_cast<double>(std::sin(rest));
    case 1: return static_cast<double>(std::cos(rest));
    case 2: return static_cast<double>(-std::sin(rest));
    default: return static_cast<double>(-std::cos(rest));
  }
}
double RefCosDeg(double degrees) { return RefSinDeg(degrees, 1); }

TEST(SameMaths, SineAndCosineAreExactAtEveryQuarterTurn) {
  struct Case {
    double degrees;
    double sine, cosine;
  };
  const Case cases[] = {
      {0, 0, 1},     {90, 1, 0},         {180, 0, -1},       {270, -1, 0},     {360, 0, 1},
      {-90, -1, 0},  {-180, 0, -1},      {-270, 1, 0},       {450, 1, 0},      {720, 0, 1},
      {3600090, 1, 0}, {-3600270, 1, 0}, {2147483.0 * 90, -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SinDeg(c.degrees), c.sine) << "sin " << c.degrees;
    EXPECT_EQ(CosDeg(c.degrees), c.cosine) << "cos " << c.degrees;
  }
}

TEST(SameMaths, SineAndCosineStayWithinTwoBitsOfTheTrueValue) {
  // Phases as the playfield makes them: a clock in ms times degrees per second, plus an offset.
  int64_t worst = 0;
  for (int ms = 0; ms < 4000000; ms += 7) {
    for (const double degrees : {ms / 1000.0 * 90.0 + 17, ms / 1000.0 * 1800.0, -(ms / 1000.0 * 720.0)}) {
      const double s = SinDeg(degrees), c = CosDeg(degrees);
      for (const auto& [ours, ref] : {std::pair{s, RefSinDeg(degrees)}, std::pair{c, RefCosDeg(degrees)}}) {
        worst = std::max(worst, UlpsApart(ours, ref));
      }
    }
  }
  EXPECT_LE(worst, 2) << "expected within 2 units in the last place of the true sine and cosine";
}

TEST(SameMaths, ExponentialStaysWithinTwoBitsOfTheTrueValue) {
  EXPECT_EQ(Exp(0.0), 1.0);
  EXPECT_EQ(Exp(-800.0), 0.0);
  EXPECT_EQ(Exp(800.0), INFINITY);
  EXPECT_TRUE(std::isnan(Exp(NAN)));
  int64_t worst = 0;
  for (double x = -700.0; x < 700.0; x += 0.0137) {
    worst = std::max(worst, UlpsApart(Exp(x), static_cast<double>(std::exp(static_cast<long double>(x)))));
  }
  // The tokens' range: an age in whole ms over the decay time.
  for (int ms = 0; ms <= 2000; ++ms) worst = std::max(worst, UlpsApart(Exp(-ms / 500.0), static_cast<double>(std::exp(static_cast<long double>(-ms / 500.0)))));
  EXPECT_LE(worst, 2) << "expected within 2 units in the last place of the true exponential";
}

}  // namespace
