// Floating hit texts: where they start, how they rise, when they end and their colours.
#include "playfield/oh_text.h"

#include <gtest/gtest.h>

#include "frame/palette.h"
#include "unit/playfield_fixture.h"

namespace {

class OHTextTest : public PlayfieldTest {
 protected:
  // The temporary shared_ptr goes out of scope here, so the returned reference relies on the lane
  // keeping the text that Init gave it.
  TOHText& Make(const char16_t* txt, int x, int y, int kind) {
    return *std::make_shared<TOHText>()->Init(txt, x, y, kind, &Lane(2));
  }
};

TEST_F(OHTextTest, StartsTwoHundredAboveThePointAndRisesThreePerFrame) {
  // Made at y 399, it starts at 199, 200 above the point, and its time is START + 1000, the moment
  // it expires.
  TOHText& text = Make(u"10", 256, 399, TOHText::CLASS_DAMAGE);
  EXPECT_EQ(text.x, 256.0f);
  EXPECT_EQ(text.y, 199.0f);
  EXPECT_EQ(text.time, START + 1000);
  ASSERT_EQ(Lane(2).ohtexts.Count(), 1);
  // Each 16 ms update lowers y by exactly 3: 199, then 196, 193 and 190.
  for (float expected : {196.0f, 193.0f, 190.0f}) {
    time_now += 16;
    Lane(2).Update();
    EXPECT_EQ(text.y, expected);
    EXPECT_EQ(text.x, 256.0f) << "texts rise straight up";
  }
}

TEST_F(OHTextTest, IsDrawnCentredOnXUntilItsSecondIsOver) {
  Make(u"10", 256, 399, TOHText::CLASS_DAMAGE);
  // At 999 ms the text is still alive, and the one update has moved it to 196, which the y check
  // below uses.
  time_now = START + 999;
  Lane(2).Update();
  DrawLanes();
  const auto glyphs = CallsOf("font");
  ASSERT_EQ(glyphs.size(), 2u) << "still drawn 999 ms after it was made";
  EXPECT_EQ(glyphs[0].frame, '1');
  EXPECT_EQ(glyphs[1].frame, '0');
  // Two 8-pixel glyphs are 16 wide, so centring them on 256 puts the first at 256 - 8 = 248.
  EXPECT_EQ(glyphs[0].x, 256.0f - GLYPH_WIDTH) << "centred: half of two glyphs left of x";
  EXPECT_EQ(glyphs[0].y, 196.0f + FONT_HEIGHT / 2) << "vertical alignment 1";

  // Reaching its time, START + 1000, is enough for the update to remove it.
  time_now = START + 1000;
  Lane(2).Update();
  EXPECT_EQ(Lane(2).ohtexts.Count(), 0) << "gone 1000 ms after it was made";
  DrawLanes();
  EXPECT_TRUE(CallsOf("font").empty());
}

TEST_F(OHTextTest, ColourFollowsTheClassAndAnyOtherClassKeepsTheCurrentColour) {
  struct Case {
    int kind;
    std::array<int, 3> rgb;
  } cases[] = {{TOHText::CLASS_DAMAGE, {255, 0, 0}}, {TOHText::CLASS_HEAL, {0, 255, 0}}, {7, {11, 22, 33}}};
  for (const Case& c : cases) {
    Make(u"5", 100, 300, c.kind);
    SetColor(11, 22, 33);
    Cls();
    Lane(2).Draw();
    const auto glyphs = CallsOf("font");
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ((std::array<int, 3>{glyphs[0].state.r, glyphs[0].state.g, glyphs[0].state.b}), c.rgb)
        << "class " << c.kind;
    // Re-initialising the lane empties it, which the next case's one-glyph assertion needs.
    Lane(2).Init();
  }
}

}  // namespace
