// The simulator's float text made without to_chars (the browser build's) is the same text,
// so the two builds' simulators can be compared line by line.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/headless/float_text.h"

namespace {

TEST(FloatText, PrintfTextIsTheToCharsText) {
  std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 0.1f, 1e-45f, 3.4028235e38f, 16777217.0f, 123.456f,
                               NAN, INFINITY, -INFINITY};
  // Powers of two and their neighbours, where the digits that read back lie unevenly.
  for (int e = -149; e < 128; ++e) {
    float up = std::ldexp(1.0f, e), down = up;
    for (int k = 0; k < 3; ++k) {
      values.insert(values.end(), {up, -up, down, -down});
      up = std::nextafter(up, INFINITY);
      down = std::nextafter(down, 0.0f);
    }
  }
  std::mt19937 bits(18);
  for (int i = 0; i < 200000; ++i) {
    const float v = std::bit_cast<float>(static_cast<uint32_t>(bits()));
    if (std::isfinite(v)) values.push_back(v);
  }
  for (int i = -20000; i < 20000; ++i) values.push_back(static_cast<float>(i) / 64.0f + 0.3f);
  for (float v : values) ASSERT_EQ(FloatTextFromPrintf(v), FloatText(v)) << "for the float " << std::hexfloat << v;
}

}  // namespace
