// UTF-8 (typed text, names in replay files) and the game's 16-bit text, both ways.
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

// The game's text holds one code a character: a character beyond 16 bits is one U+FFFD,
// so that a name keeps its length and every code stays one the font has a cell for.
TEST(TextFromUtf8Test, GivesOneCodeACharacter) {
  const struct {
    const char* name;
    std::string utf8;
    Text expected;
  } cases[] = {
      {"ascii", "Ab 1", u"Ab 1"},
      {"latin letters", "J\xC3\xBCrgen \xC3\xBF", u"J\u00FCrgen \u00FF"},
      {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
      {"beyond 16 bits", "a\xF0\x9F\x98\x80" "b", u"a\uFFFDb"},
      {"malformed", "\xFF" "a\xC3", u"\uFFFDa\uFFFD"},
      {"empty", "", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(TextFromUtf8(c.utf8), c.expected) << c.name;
}

// Every code the game's text can hold comes back from its UTF-8 as it went in, across the
// one-, two- and three-byte forms and their edges.
TEST(Utf8FromTextTest, EveryCodeComesBackFromItsUtf8) {
  EXPECT_EQ(Utf8FromText(u"A\u00E9\u07FF\u0800\uFFFF"), "A\xC3\xA9\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF");
  for (char32_t code = 1; code <= 0xFFFF; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;  // halves of pairs, never in the game's text
    const Text text(1, static_cast<char16_t>(code));
    ASSERT_EQ(TextFromUtf8(Utf8FromText(text)), text) << "code " << static_cast<unsigned>(code);
  }
}

}  // namespace
