#include "playfield/exponential.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// ln 2 in two parts: the high part keeps 32 bits, so k * LN2_HI is exact for any k the
// reduction meets, and the low part is the rest of ln 2 rounded to a double.
constexpr double LN2_HI = 0x1.62e42fee00000p-1;
constexpr double LN2_LO = 0x1.a39ef35793c76p-33;

// 1/n! for the Taylor terms up to r^13: on |r| <= ln2 / 2 the first term left out is
// below 1e-17 of the result.
constexpr std::array<double, 14> TERMS = [] {
  std::array<double, 14> terms{};
  double factorial = 1.0;
  for (int n = 0; n < 14; ++n) {
    if (n > 1) factorial *= n;
    terms[static_cast<size_t>(n)] = 1.0 / factorial;
  }
  return terms;
}();

}  // namespace

double Exp(double x) {
  if (std::isnan(x)) return x;
  if (x > 709.0) return std::numeric_limits<double>::infinity();
  if (x < -746.0) return 0.0;
  // x = k ln 2 + r with |r| <= ln2 / 2; then e^x = 2^k e^r, and scaling by 2^k is exact.
  const double k = std::floor(x * std::numbers::log2e + 0.5);
  const double r = (x - k * LN2_HI) - k * LN2_LO;
  double p = TERMS[13];
  for (int n = 12; n >= 0; --n) p = p * r + TERMS[static_cast<size_t>(n)];
  return std::ldexp(p, static_cast<int>(k));
}
