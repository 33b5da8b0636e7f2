#include "platform/headless/float_text.h"

#include <charconv>
#include <cmath>

std::string FloatText(float value) {
  if (std::isnan(value)) return "nan";
  if (value == 0.0f) return "0";  // no "-0"
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}
