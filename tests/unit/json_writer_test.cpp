#include <gtest/gtest.h>

#include <limits>

#include "verify/json_writer.h"

namespace {

struct FloatCase {
  const char* name;
  float value;
  const char* expected;
};

// The simulator's state must stay readable by any JSON reader, whatever a position holds.
TEST(JsonWriterTest, FloatsAreWrittenAsJsonNumbersOrNull) {
  const FloatCase cases[] = {
      {"plain", 12.5f, "[12.5]"},
      {"negative", -3.25f, "[-3.25]"},
      {"zero", 0.0f, "[0]"},
      {"nan", std::numeric_limits<float>::quiet_NaN(), "[null]"},
      {"infinity", std::numeric_limits<float>::infinity(), "[null]"},
      {"minus infinity", -std::numeric_limits<float>::infinity(), "[null]"},
  };
  for (const auto& c : cases) {
    JsonWriter json;
    json.BeginArray().Float(c.value).EndArray();
    EXPECT_EQ(json.Result(), c.expected) << c.name;
  }
}

TEST(JsonWriterTest, NullFloatKeepsTheSeparators) {
  JsonWriter json;
  json.BeginObject()
      .Key("x").Float(std::numeric_limits<float>::infinity())
      .Key("y").Float(1.0f)
      .EndObject();
  EXPECT_EQ(json.Result(), R"({"x":null,"y":1})");
}

}  // namespace
