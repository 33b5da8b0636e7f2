/*
 * Tests TextToInt's parsing and the conversions between text and single bytes.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/text.h"

// Leading whitespace and a sign are skipped, % starts binary and $ starts hex, and parsing stops
// at the first character that doesn't fit: %102 reads 10 as 2, and $1g gives 1.
TEST(TextToInt, FollowsTheNumberRules) {
  struct Case {
    const char16_t* text;
    int expected;
  } cases[] = {
      {u"119990", 119990}, {u"  \t42", 42},    {u"-17", -17},       {u"+8", 8},
      {u"12abc", 12},      {u"abc", 0},        {u"", 0},            {u"-", 0},
      {u"%101", 5},        {u"-%11", -3},      {u"$ff", 255},       {u"$7FFFFFFF", INT_MAX},
      {u"%102", 2},        {u"$1g", 1},        {u"1 2", 1},         {u"\r\n 7", 7},
      {u"2147483647", INT_MAX},
      // Wraps like 32-bit arithmetic instead of overflowing.
      {u"2147483648", INT_MIN}, {u"4294967296", 0}, {u"99999999999999999999", 1661992959},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextToInt(c.text), c.expected) << "for \"" << TextToBytes(c.text) << "\"";
  }
}

TEST(TextBytes, RoundTripsLatin1AndKeepsLowBitsOfWideCodes) {
  // Bytes map to codes one for one, and wider codes keep their low byte, so U+20AC becomes 0xAC.
  EXPECT_EQ(TextFromBytes("\xE9\x41"), (Text{u'\u00E9', u'A'}));
  EXPECT_EQ(TextToBytes(Text{u'\u00E9', u'\u20AC'}), std::string("\xE9\xAC"));
  EXPECT_EQ(IntToText(-305), u"-305");
}
