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

// Strings come as the game's text (the simulator's state) or as UTF-8 (names from replays,
// the server's answers); both are written the same way, as plain ASCII a reader cannot
// misread.
TEST(JsonWriterTest, StringsAreEscapedAlikeFromGameTextAndUtf8) {
  const struct {
    const char* name;
    Text text;
    std::string utf8;
    const char* expected;
  } cases[] = {
      {"plain", u"Ann", "Ann", R"(["Ann"])"},
      {"quote and backslash", u"a\"b\\c", "a\"b\\c", R"(["a\"b\\c"])"},
      {"control code", u"a\tb", "a\tb", R"(["a\u0009b"])"},
      {"latin letter", u"J\u00FCrgen", "J\xC3\xBCrgen", R"(["J\u00FCrgen"])"},
      {"delete", u"\u007F", "\x7F", R"(["\u007F"])"},
      {"beyond the font", u"\u20AC", "\xE2\x82\xAC", R"(["\u20AC"])"},
      {"beyond 16 bits", u"\U0001F600", "\xF0\x9F\x98\x80", R"(["\uD83D\uDE00"])"},
      {"empty", u"", "", R"([""])"},
  };
  for (const auto& c : cases) {
    JsonWriter from_text, from_utf8;
    from_text.BeginArray().String(c.text).EndArray();
    from_utf8.BeginArray().String(c.utf8).EndArray();
    EXPECT_EQ(from_text.Result(), c.expected) << c.name << " from the game's text";
    EXPECT_EQ(from_utf8.Result(), c.expected) << c.name << " from UTF-8";
  }
  JsonWriter malformed;
  malformed.BeginArray().String(std::string_view("a\xFF")).EndArray();
  EXPECT_EQ(malformed.Result(), R"(["a\uFFFD"])");
}

}  // namespace
