/*
 * Checks the drawing-state helpers: blending truncates each channel, SetColor and SetAlpha clamp
 * to their ranges, blend modes outside 1 to 5 fall back to solid, and FormatTime cuts milliseconds
 * down to hundredths and adds minutes from 60000 ms.
 */
#include <gtest/gtest.h>

#include "frame/palette.h"
#include "frame/time_format.h"
#include "support/headless.h"

using PaletteTest = HeadlessTest;

// The cases put COLOR_MONSTER_HIT at 128 and COLOR_IMAGE at 255 per channel: halfway gives 191.5,
// truncated to 191, and t 0.99 gives 253.73, kept as 253.
TEST_F(PaletteTest, BlendDrawColorTruncatesEachChannel) {
  struct Case {
    Colour from, to;
    float t;
    Colour expected;
  } cases[] = {
      {COLOR_MONSTER_HIT, COLOR_IMAGE, 0.5f, {191, 191, 191}},
      {COLOR_MONSTER_HIT, COLOR_IMAGE, 0.0f, {128, 128, 128}},
      {COLOR_MONSTER_HIT, COLOR_IMAGE, 0.99f, {253, 253, 253}},
      {COLOR_HELPER_HEAL, COLOR_IMAGE, 0.25f, {63, 255, 63}},
      {COLOR_IMAGE, COLOR_MONSTER_HIT, 0.5f, {191, 191, 191}},  // 255 - 63.5 truncates toward zero
  };
  for (const auto& c : cases) {
    BlendDrawColor(c.from, c.to, c.t);
    const DrawState& s = CurrentDrawState();
    EXPECT_EQ((Colour{s.r, s.g, s.b}), c.expected) << "t = " << c.t;
  }
}

TEST_F(PaletteTest, ColourChannelsAndAlphaAreClamped) {
  SetColor(-5, 300, 128);
  EXPECT_EQ(CurrentDrawState().r, 0);
  EXPECT_EQ(CurrentDrawState().g, 255);
  SetAlpha(1.5f);
  EXPECT_EQ(CurrentDrawState().alpha, 1.0f);
  SetAlpha(-0.5f);
  EXPECT_EQ(CurrentDrawState().alpha, 0.0f);
}

TEST(BlendModes, UnknownModesDrawOpaque) {
  for (int mode = 1; mode <= 5; ++mode) EXPECT_EQ(EffectiveBlend(mode), mode);
  for (int mode : {0, 6, -1, 99}) EXPECT_EQ(EffectiveBlend(mode), BLEND_SOLID) << mode;
}

// 65536 ms is 1 min 5.536 s, shown as 1:05.53; 9 ms is under a hundredth and shows 00.00; a
// negative time keeps its sign in front.
TEST(FormatTime, AlwaysTruncatesAndShowsMinutesFromOneMinute) {
  struct Case {
    int ms;
    const char16_t* text;
  } cases[] = {{0, u"00.00"},       {9, u"00.00"},        {10, u"00.01"},       {999, u"00.99"},
               {5000, u"05.00"},    {59999, u"59.99"},    {60000, u"1:00.00"},  {65536, u"1:05.53"},
               {119990, u"1:59.99"}, {600000, u"10:00.00"},
               // Negative times only come from an edited table.
               {-5, u"-00.00"},     {-65536, u"-1:05.53"}};
  for (const auto& c : cases) EXPECT_EQ(FormatTime(c.ms), c.text) << c.ms << " ms";
}
