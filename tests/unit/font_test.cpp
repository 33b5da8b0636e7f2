/*
 * Tests TFont in two layers. ParseMetrics turns the metrics text into the 256 glyph widths and
 * five layout numbers. Through a font that Init builds from files in a temporary directory, the
 * tests then check GetWidth, GetHeight, Draw's placement of glyph cells and the StartupError that
 * Init throws on unusable files. The layout tests read the x, y and frame of each call the
 * headless backend recorded, one call per glyph.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "records/font.h"
#include "records/startup_error.h"
#include "support/headless.h"
#include "support/png_writer.h"

namespace {

void Parse(TFont& f, const std::string& bytes) {
  f.ParseMetrics(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Makes count space-separated numbers from first upward, so number i lands at index i of the
// metrics: Numbers(300) puts 256 at cellsize.
std::string Numbers(int count, int first = 0) {
  std::string text;
  for (int i = 0; i < count; ++i) text += std::to_string(first + i) + " ";
  return text;
}

}  // namespace

TEST(FontMetrics, AnyNonDigitSeparatesAndTheLastNumberNeedsNoSeparator) {
  TFont f;
  // The space, the comma and CR LF each end a number, and 7 is read though the text ends right
  // after it.
  Parse(f, "4 5,6\r\n7");
  EXPECT_EQ(f.widths[0], 4);
  EXPECT_EQ(f.widths[1], 5);
  EXPECT_EQ(f.widths[2], 6);
  EXPECT_EQ(f.widths[3], 7);
  EXPECT_EQ(f.widths[4], 0);
  EXPECT_EQ(f.cellsize, 0) << "missing numbers stay 0";
}

TEST(FontMetrics, SignsAndPointsAreSeparators) {
  TFont f;
  // The minus sign is dropped, so -12 reads as 12, and 1.5 splits into the separate numbers 1 and
  // 5.
  Parse(f, "-12 1.5");
  EXPECT_EQ(f.widths[0], 12);
  EXPECT_EQ(f.widths[1], 1);
  EXPECT_EQ(f.widths[2], 5);
}

TEST(FontMetrics, LayoutNumbersComeFrom256To260AndTheRestIsIgnored) {
  TFont f;
  Parse(f, Numbers(300));
  EXPECT_EQ(f.widths[255], 255);
  EXPECT_EQ(f.cellsize, 256);
  EXPECT_EQ(f.offset_x, 257);
  EXPECT_EQ(f.offset_y, 258);
  EXPECT_EQ(f.spacing, 259);
  EXPECT_EQ(f.fontheight, 260);
}

TEST(FontMetrics, LongRunsWrapLike32BitArithmetic) {
  TFont f;
  // 4294967297 is 2^32 + 1 and wraps to 1; 2147483648 is 2^31 and wraps to INT32_MIN.
  Parse(f, "4294967297 2147483648");
  EXPECT_EQ(f.widths[0], 1);
  EXPECT_EQ(f.widths[1], INT32_MIN);
}

namespace {

// The font of the layout examples: spacing 2, offset_x 3, A ends at 20, B at 18.
class FontLayoutTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    char templ[] = "/tmp/murkhollow-font-XXXXXX";
    dir_ = mkdtemp(templ);
    // 261 entries: 256 widths, all 10 except A and B, then the five layout numbers in the order
    // ParseMetrics reads them.
    std::vector<std::string> numbers(261, "10");
    numbers['A'] = "20";
    numbers['B'] = "18";
    numbers[256] = "4";   // cellsize
    numbers[257] = "3";   // offset_x
    numbers[258] = "1";   // offset_y
    numbers[259] = "2";   // spacing
    numbers[260] = "10";  // fontheight
    std::string dat;
    for (const auto& n : numbers) dat += n + "\n";
    WriteBytes(dir_ + "/f.dat", std::vector<uint8_t>(dat.begin(), dat.end()));
    // A 64-pixel square with cell size 4 holds 16 by 16 cells, exactly the 256 glyphs.
    WriteRgbaPng(dir_ + "/f.png", 64, 64, std::vector<uint8_t>(64 * 64 * 4, 255));
    font_.Init(dir_ + "/f");
  }
  void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }

  std::vector<float> GlyphXs() const {
    std::vector<float> xs;
    for (const auto& call : backend->Calls()) xs.push_back(call.x);
    return xs;
  }

  std::string dir_;
  TFont font_;
};

}  // namespace

TEST_F(FontLayoutTest, MeasuresAdvancesMinusOneSpacing) {
  // 34 is the sum of the advances less one spacing; the 19-pixel gap Draw leaves after A is A's
  // advance, so B's is 17. An empty text measures minus the spacing.
  EXPECT_FLOAT_EQ(font_.GetWidth(u"AB"), 34.0f);
  EXPECT_FLOAT_EQ(font_.GetWidth(u""), -2.0f);
  EXPECT_FLOAT_EQ(font_.GetWidth(Text{static_cast<char16_t>(0x141)}), font_.GetWidth(u"A"))
      << "codes above 255 measure as their low 8 bits";
  EXPECT_FLOAT_EQ(font_.GetHeight(u"anything"), 10.0f);
}

TEST_F(FontLayoutTest, HorizontalAlignmentPlacesTheCells) {
  struct Case {
    int halign;
    float scale;
    std::vector<float> xs;
  } cases[] = {
      {2, 1.0f, {63.0f, 82.0f}},                     // right edge at x
      {0, 1.0f, {97.0f, 116.0f}},                    // left edge at x
      {3, 1.0f, {97.0f, 116.0f}},                    // unknown codes place like 0
      {1, 0.8f, {100.0f - 2.4f - 13.6f, 100.0f - 2.4f - 13.6f + 15.2f}},  // centred, scaled
  };
  // With halign 0 the first cell sits offset_x left of x, 100 - 3 = 97; halign 2 moves the text
  // left by its width, 97 - 34 = 63; halign 1 by half of it. At scale 0.8 the offset becomes 2.4,
  // the half width 13.6 and A's advance 15.2.
  for (const auto& c : cases) {
    SetScale(c.scale, c.scale);
    Cls();
    font_.Draw(u"AB", 100, 50, c.halign, 2);
    const auto xs = GlyphXs();
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_FLOAT_EQ(xs[0], c.xs[0]) << "halign " << c.halign;
    EXPECT_FLOAT_EQ(xs[1], c.xs[1]) << "halign " << c.halign;
  }
}

TEST_F(FontLayoutTest, VerticalAlignmentAddsTheShift) {
  struct Case {
    int valign;
    float y;
  } cases[] = {{0, 50 - 1 + 10}, {1, 50 - 1 + 5}, {2, 50 - 1}, {3, 50 - 1}};
  // From y 50, offset_y 1 is taken off, then valign 0 adds the full font height 10 and valign 1
  // half of it; 2 and the unknown 3 add nothing.
  for (const auto& c : cases) {
    Cls();
    font_.Draw(u"A", 100, 50, 0, c.valign);
    ASSERT_EQ(backend->Calls().size(), 1u);
    EXPECT_FLOAT_EQ(backend->Calls()[0].y, c.y) << "valign " << c.valign;
    EXPECT_EQ(backend->Calls()[0].frame, 'A');
  }
}

TEST_F(FontLayoutTest, EmptyTextDrawsNothing) {
  Cls();
  font_.Draw(u"", 100, 50, 1, 1);
  EXPECT_TRUE(backend->Calls().empty());
}

TEST_F(FontLayoutTest, UnusableFilesStopStartUpNamingTheFile) {
  struct Case {
    const char* dat;
    int png_side;  // 0: no picture file
    const char* names;
  } cases[] = {
      {nullptr, 64, "g.dat"},          // metrics missing
      {"1 2 3", 64, "g.dat"},          // no positive cell size
      {"", 64, "g.dat"},               // empty metrics file
      {"0", 64, "g.dat"},
      {nullptr, 0, "g.dat"},
  };
  for (const auto& c : cases) {
    const std::string base = dir_ + "/g";
    std::remove((base + ".dat").c_str());
    std::remove((base + ".png").c_str());
    if (c.dat) WriteBytes(base + ".dat", std::vector<uint8_t>(c.dat, c.dat + std::strlen(c.dat)));
    if (c.png_side) WriteRgbaPng(base + ".png", c.png_side, c.png_side, std::vector<uint8_t>(static_cast<size_t>(c.png_side * c.png_side * 4), 255));
    TFont f;
    try {
      f.Init(base);
      ADD_FAILURE() << "no error for metrics \"" << (c.dat ? c.dat : "(missing)") << "\"";
    } catch (const StartupError& e) {
      EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
    }
  }
}

TEST_F(FontLayoutTest, TooFewCellsOrMissingPictureNamesThePicture) {
  const std::string base = dir_ + "/h";
  std::string dat = Numbers(256, 0) + "4 0 0 0 4";
  WriteBytes(base + ".dat", std::vector<uint8_t>(dat.begin(), dat.end()));
  // Metrics with cellsize 4 at index 256 are valid, so only the picture can be at fault: missing,
  // or 60 pixels a side.
  for (int side : {0, 60}) {  // 60 / 4 = 15 cells a side: 225 < 256
    std::remove((base + ".png").c_str());
    if (side) WriteRgbaPng(base + ".png", side, side, std::vector<uint8_t>(static_cast<size_t>(side * side * 4), 255));
    TFont f;
    try {
      f.Init(base);
      ADD_FAILURE() << "no error for a " << side << " px picture";
    } catch (const StartupError& e) {
      EXPECT_NE(std::string(e.what()).find("h.png"), std::string::npos) << e.what();
    }
  }
}
