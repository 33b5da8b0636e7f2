#include "platform/headless/float_text.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Whether mantissa * 10^exponent reads back as value.
bool ReadsBack(float value, int64_t mantissa, int exponent) {
  char text[48];
  std::snprintf(text, sizeof text, "%" PRId64 "e%d", mantissa, exponent);
  return std::strtof(text, nullptr) == value;
}

// The fewest decimal digits that read back as a positive finite value, the closest such:
// value ~ mantissa * 10^exponent, without trailing zeros in the mantissa.
void ShortestDigits(float value, int64_t& mantissa, int& exponent) {
  for (int digits = 1;; ++digits) {
    // "d.ddde±XX", correctly rounded: an integer mantissa and its power of ten.
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    int64_t rounded = 0;
    const char* c = text;
    for (; *c != 'e'; ++c) {
      if (*c != '.') rounded = rounded * 10 + (*c - '0');
    }
    exponent = std::atoi(c + 1) - (digits - 1);
    // The correctly rounded digits are the closest; at a power of two the interval that
    // reads back is twice as wide above, where the next mantissa up may fit when they do
    // not. Nine digits always read back.
    mantissa = ReadsBack(value, rounded, exponent) || digits == 9 ? rounded
               : ReadsBack(value, rounded + 1, exponent)         ? rounded + 1
                                                                  : 0;
    if (mantissa != 0) break;
  }
  while (mantissa % 10 == 0) {
    mantissa /= 10;
    ++exponent;
  }
}

}  // namespace

std::string FloatText(float value) {
#if defined(__cpp_lib_to_chars)
  if (std::isnan(value)) return "nan";
  if (value == 0.0f) return "0";  // no "-0"
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
#else
  return FloatTextFromPrintf(value);
#endif
}

std::string FloatTextFromPrintf(float value) {
  if (std::isnan(value)) return "nan";
  if (value == 0.0f) return "0";  // no "-0"
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  int64_t mantissa = 0;
  int exponent = 0;
  ShortestDigits(std::fabs(value), mantissa, exponent);
  if (exponent >= 0) {
    // A whole number is as long whichever digits are chosen, so it is printed exactly.
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
  }
  const std::string digits = std::to_string(mantissa);
  const std::string sign = value < 0 ? "-" : "";
  const auto fraction = static_cast<size_t>(-exponent);
  if (digits.size() <= fraction) return sign + "0." + std::string(fraction - digits.size(), '0') + digits;
  return sign + digits.substr(0, digits.size() - fraction) + "." + digits.substr(digits.size() - fraction);
}
