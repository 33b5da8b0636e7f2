// Typed text arrives as UTF-8 and becomes code points for the character queue.
#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::u32string expected;
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const Utf8Case& c, std::ostream* out) { *out << c.name; }

class DecodeUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(DecodeUtf8Test, GivesCodePoints) {
  const Utf8Case& c = GetParam();
  EXPECT_EQ(DecodeUtf8(c.bytes), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeUtf8Test,
    ::testing::Values(
        Utf8Case{"ascii", "Ab1", U"Ab1"},
        Utf8Case{"two bytes", "\xC3\xA9", U"\u00E9"},
        Utf8Case{"three bytes", "\xE2\x82\xAC", U"\u20AC"},
        Utf8Case{"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        Utf8Case{"stray continuation", "a\x80" "b", U"a\uFFFDb"},
        Utf8Case{"truncated before ascii", "\xE2\x82z", U"\uFFFDz"},
        Utf8Case{"truncated at end", "\xC3", U"\uFFFD"},
        Utf8Case{"overlong slash", "\xC0\xAF", U"\uFFFD"},
        Utf8Case{"surrogate", "\xED\xA0\x80", U"\uFFFD"},
        Utf8Case{"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
        Utf8Case{"invalid lead byte", "\xFF" "a", U"\uFFFDa"}));

}  // namespace
