/*
 * Checks DrawButton against the recording headless backend: which mouse positions count as
 * hovering, that a click needs a recorded press and leaves the press count as it was, and which
 * rectangles it records, and at which origin, while the screen is slid away. Each case sets the
 * mouse globals and calls Cls before drawing, so the backend's call list holds only that button's
 * calls.
 */
#include <gtest/gtest.h>

#include "app/shell.h"
#include "frame/button.h"
#include "records/font.h"
#include "support/headless.h"

namespace {

class ButtonTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    App::Reset();
    font = std::make_unique<TFont>();  // no picture: measures but draws no glyphs
  }
  void TearDown() override { font.reset(); }
};

}  // namespace

TEST_F(ButtonTest, HoverEdgesIncludeLeftAndTopOnly) {
  // For a button at (512, 704) the border spans x 320 to 703 and y 672 to 735, so the left column
  // and top row hover while x 704 and y 736 do not.
  struct Case {
    int x, y;
    bool hovered;
  } cases[] = {{320, 672, true}, {704, 704, false}, {512, 736, false}, {512, 672, true},
               {319, 704, false}, {703, 735, true},  {320, 671, false}, {511, 704, true}};
  for (const auto& c : cases) {
    mouse_x = c.x;
    mouse_y = c.y;
    mouse_hits = 1;
    Cls();
    EXPECT_EQ(DrawButton(u"OK", 512, 704), c.hovered) << "mouse at " << c.x << "," << c.y;
    const auto& border = backend->Calls().at(0);
    EXPECT_EQ(border.state.b, c.hovered ? 177 : 117) << "border colour at " << c.x << "," << c.y;
  }
}

TEST_F(ButtonTest, ClickNeedsAPressAndIsNotConsumed) {
  mouse_x = 512;
  mouse_y = 704;
  mouse_hits = 0;
  EXPECT_FALSE(DrawButton(u"OK", 512, 704));
  mouse_hits = 3;
  EXPECT_TRUE(DrawButton(u"OK", 512, 704));
  EXPECT_EQ(mouse_hits, 3);
}

TEST_F(ButtonTest, DrawsBorderFaceAndCaptionAtTheOriginButTestsAtRest) {
  fade = 1.0f;
  SetSlide(0.0f);  // drawn 768 pixels up
  mouse_x = 512;
  mouse_y = 704;
  mouse_hits = 1;
  Cls();
  EXPECT_TRUE(DrawButton(u"OK", 512, 704)) << "clickable at its resting place while slid out";
  const auto& calls = backend->Calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].x, 320);
  EXPECT_EQ(calls[0].y, 672);
  EXPECT_EQ(calls[0].width, 384);
  EXPECT_EQ(calls[1].x, 322);
  EXPECT_EQ(calls[1].height, 60);
  EXPECT_EQ(calls[1].state.origin_y, -768.0f);
  float sx, sy;
  GetScale(sx, sy);
  EXPECT_EQ(sx, 1.0f) << "scale restored after the caption";
  EXPECT_EQ(CurrentDrawState().r, 255);
  EXPECT_EQ(CurrentDrawState().g, 192) << "the caption colour is left set";
}
