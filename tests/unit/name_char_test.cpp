/*
 * Checks NameChar against a table of typed codes: codes up to 255 come back unchanged, codes above
 * come back as a character of the 256-code font they are built on, and a code with no such
 * character comes back as 0.
 */
#include <gtest/gtest.h>

#include "screens/name_char.h"

namespace {

struct Case {
  int code;
  int expected;
  const char* what;
};

TEST(NameCharTest, TypedCodesBecomeTheFontsCharactersOrNothing) {
  // The low-byte cases catch a conversion that keeps only the bottom eight bits: 0x010D would then
  // become 13 and act as Enter instead of giving 'c'.
  const Case cases[] = {
      {8, 8, "Backspace stays"},
      {13, 13, "Enter stays"},
      {9, 9, "Tab stays (name entry ignores it)"},
      {'A', 'A', "a letter of the font"},
      {255, 255, "the last code of the font"},
      {0x0100, 'A', "A with macron, the first code above the font"},
      {0x010D, 'c', "c with caron, whose low byte is Enter"},
      {0x0108, 'C', "C with circumflex, whose low byte is Backspace"},
      {0x0159, 'r', "r with caron"},
      {0x0151, 'o', "o with double acute"},
      {0x015A, 'S', "S with acute"},
      {0x01D6, 0xFC, "u with diaeresis and macron: the font has u with diaeresis"},
      {0x1EAD, 'a', "a with circumflex and dot below, two levels down"},
      {0x212B, 0xC5, "Angstrom sign: A with ring"},
      {0x0141, 0, "L with stroke has no decomposition"},
      {0x20AC, 0, "the euro sign has none"},
      {0x2126, 0, "Ohm sign decomposes to Omega, not in the font"},
      {0xFB01, 0, "the fi ligature decomposes only for compatibility"},
      {0xFFFF, 0, "the last 16-bit code"},
  };
  for (const auto& c : cases) EXPECT_EQ(NameChar(c.code), c.expected) << c.what;
}

}  // namespace
