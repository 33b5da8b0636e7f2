// The committed pictures of gfx/, loaded the way the game loads them: sizes and cells,
// solid faces for the click test, shadows that leave the ground alone outside their
// ellipse, white countdown digits for the cyan tint, and a background that keeps the
// amber HUD readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"

namespace {

constexpr int SOLID = 64;  // the click test counts alpha above this

// Pictures are read from the source tree's gfx/, so the test checks the committed files.
std::string Gfx(const std::string& name) { return std::string(MURKHOLLOW_SOURCE_DIR) + "/gfx/" + name; }

// EXPECT_NE only records a failure and lets the null through; each caller follows with ASSERT_NE
// before using the image.
std::unique_ptr<TImage> Load(const std::string& name) {
  std::string error;
  std::unique_ptr<TImage> image = LoadImage(Gfx(name), &error);
  EXPECT_NE(image, nullptr) << "expected gfx/" << name << " to load, got: " << error;
  return image;
}

// ReadPixel packs a pixel as alpha in the top byte, then red, green and blue; these shifts take
// out one channel each, 0 to 255.
int Alpha(const TPixmap& p, int x, int y) { return static_cast<int>(p.ReadPixel(x, y) >> 24); }
int Red(const TPixmap& p, int x, int y) { return static_cast<int>((p.ReadPixel(x, y) >> 16) & 0xFF); }
int Green(const TPixmap& p, int x, int y) { return static_cast<int>((p.ReadPixel(x, y) >> 8) & 0xFF); }
int Blue(const TPixmap& p, int x, int y) { return static_cast<int>(p.ReadPixel(x, y) & 0xFF); }

// The rows and columns that hold solid pixels.
struct Box {
  // Starts inverted so the first solid pixel sets every edge; with no solid pixel, Width and
  // Height come out hugely negative and fail any lower bound.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int Width() const { return right - left + 1; }
  int Height() const { return bottom - top + 1; }
};

Box SolidBox(const TPixmap& p) {
  Box box;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      // Only alpha strictly above SOLID counts, matching the click test's threshold.
      if (Alpha(p, x, y) <= SOLID) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

// How much two silhouettes of the same size overlap: shared solid pixels over all solid
// pixels of either.
double Overlap(const TPixmap& a, const TPixmap& b) {
  // Loops over a's size and reads b at the same points, so b must be at least as large; the tests
  // check equal sizes first. Example: 300 pixels solid in both and 500 in either gives 0.6. Two
  // empty silhouettes count as identical, 1.0.
  int both = 0, either = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const bool sa = Alpha(a, x, y) > SOLID, sb = Alpha(b, x, y) > SOLID;
      both += sa && sb;
      either += sa || sb;
    }
  }
  return either == 0 ? 1.0 : static_cast<double>(both) / either;
}

struct FaceCase {
  const char* file;
  int max_width;   // pixels the picture may take on screen
  int max_height;
};

// Every picture here must fit its on-screen limit, have a solid centre and four fully clear
// corners.
const FaceCase FACES[] = {
    {"monster0.png", 420, 440}, {"monster1.png", 420, 440}, {"monster2.png", 420, 440},
    {"monster3.png", 420, 440}, {"monster4.png", 420, 440}, {"monster5.png", 420, 440},
    {"monster6.png", 420, 440}, {"helper0.png", 200, 240},  {"helper1.png", 200, 240},
    {"token0.png", 64, 64},     {"token1.png", 64, 64},     {"token2.png", 64, 64},
};

}  // namespace

TEST(ArtFaces, SolidAtTheCentreAndClearAtTheCorners) {
  for (const FaceCase& c : FACES) {
    SCOPED_TRACE(c.file);
    auto image = Load(c.file);
    ASSERT_NE(image, nullptr);
    const TPixmap& p = image->Lock(0);
    EXPECT_LE(p.width, c.max_width);
    EXPECT_LE(p.height, c.max_height);
    // The pixel the click test reads for a click on the object's centre.
    EXPECT_GT(Alpha(p, p.width / 2, p.height / 2), SOLID) << "expected a solid centre";
    // Corners must be exactly 0, not merely at or below SOLID.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{p.width - 1, 0}, std::pair{0, p.height - 1},
                               std::pair{p.width - 1, p.height - 1}}) {
      EXPECT_EQ(Alpha(p, x, y), 0) << "expected a clear corner at " << x << "," << y;
    }
  }
}

TEST(ArtFaces, MonstersFillTheirSpotAndStandOnTheirShadow) {
  for (int i = 0; i < 7; ++i) {
    const std::string file = "monster" + std::to_string(i) + ".png";
    SCOPED_TRACE(file);
    auto image = Load(file);
    ASSERT_NE(image, nullptr);
    const TPixmap& p = image->Lock(0);
    // A monster's solid pixels must span 300 to 420 across and 300 to 440 down, inside the
    // FaceCase limits.
    const Box box = SolidBox(p);
    EXPECT_GE(box.Width(), 300);
    EXPECT_LE(box.Width(), 420);
    EXPECT_GE(box.Height(), 300);
    EXPECT_LE(box.Height(), 440);
    // The shadow is drawn 224 below the centre: the feet reach down close to it.
    EXPECT_GE(box.bottom - p.height / 2, 190) << "expected the feet near the shadow";
  }
}

TEST(ArtFaces, SevenMonstersWithSevenSilhouettes) {
  std::vector<std::unique_ptr<TImage>> monsters;
  for (int i = 0; i < 7; ++i) monsters.push_back(Load("monster" + std::to_string(i) + ".png"));
  for (int a = 0; a < 7; ++a) {
    for (int b = a + 1; b < 7; ++b) {
      ASSERT_NE(monsters[a], nullptr);
      ASSERT_NE(monsters[b], nullptr);
      // Overlap compares pixel by pixel, so each pair must share a size; seven monsters give 21
      // pairs, each below 0.8 shared.
      ASSERT_EQ(monsters[a]->width, monsters[b]->width);
      ASSERT_EQ(monsters[a]->height, monsters[b]->height);
      EXPECT_LT(Overlap(monsters[a]->Lock(0), monsters[b]->Lock(0)), 0.8)
          << "expected monster" << a << " and monster" << b << " to differ in shape";
    }
  }
}

TEST(ArtFaces, HiddenHelpersStayAboveTheTopEdge) {
  // Waiting helpers are centred 128 above the window, bobbing up to 8 pixels lower.
  for (const char* file : {"helper0.png", "helper1.png"}) {
    SCOPED_TRACE(file);
    auto image = Load(file);
    ASSERT_NE(image, nullptr);
    const TPixmap& p = image->Lock(0);
    // A waiting helper's centre reaches y -120 at its lowest, so a solid row less than 120 below
    // the centre stays at y -1 or above, off the window.
    EXPECT_LT(SolidBox(p).bottom - p.height / 2, 120);
  }
}

TEST(ArtTokens, AboutFiftySixAcrossAndEachItsOwnColourAndShape) {
  std::vector<std::unique_ptr<TImage>> tokens;
  std::vector<double> mean[3];
  for (int i = 0; i < 3; ++i) {
    tokens.push_back(Load("token" + std::to_string(i) + ".png"));
    ASSERT_NE(tokens[i], nullptr);
    const TPixmap& p = tokens[i]->Lock(0);
    // Tokens fit 64 square (their FACES limit) with a solid box of 48 to 60 each way.
    const Box box = SolidBox(p);
    EXPECT_GE(box.Width(), 48) << "token" << i;
    EXPECT_LE(box.Width(), 60) << "token" << i;
    EXPECT_GE(box.Height(), 48) << "token" << i;
    EXPECT_LE(box.Height(), 60) << "token" << i;
    // Mean red, green and blue over solid pixels only, so clear pixels, whatever their colour
    // bytes, do not count.
    double sum[3] = {0, 0, 0};
    int count = 0;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        if (Alpha(p, x, y) <= SOLID) continue;
        sum[0] += Red(p, x, y);
        sum[1] += Green(p, x, y);
        sum[2] += Blue(p, x, y);
        ++count;
      }
    }
    for (double s : sum) mean[i].push_back(s / count);
  }
  for (int a = 0; a < 3; ++a) {
    for (int b = a + 1; b < 3; ++b) {
      double distance = 0;
      // Colour distance is the sum of channel differences: means (200, 50, 50) and (50, 200, 50)
      // give 150 + 150 + 0 = 300, well above 90.
      for (int c = 0; c < 3; ++c) distance += std::abs(mean[a][c] - mean[b][c]);
      EXPECT_GT(distance, 90) << "expected token" << a << " and token" << b << " to differ in colour";
      EXPECT_LT(Overlap(tokens[a]->Lock(0), tokens[b]->Lock(0)), 0.9)
          << "expected token" << a << " and token" << b << " to differ in shape";
    }
  }
}

TEST(ArtShadows, WhiteAtTheBordersWithAGreyEllipseInTheMiddle) {
  struct Case {
    const char* file;
    int ellipse_w;  // expected width and height of the darkened area
    int ellipse_h;
  };
  for (const Case& c : {Case{"shadow.png", 320, 64}, Case{"shadow_token.png", 56, 18}}) {
    SCOPED_TRACE(c.file);
    auto image = Load(c.file);
    ASSERT_NE(image, nullptr);
    const TPixmap& p = image->Lock(0);
    for (int x = 0; x < p.width; ++x) {
      // 0xFFFFFFFF is opaque white in ReadPixel's packing; every border pixel must be exactly
      // that.
      EXPECT_EQ(p.ReadPixel(x, 0), 0xFFFFFFFFu) << "top border at " << x;
      EXPECT_EQ(p.ReadPixel(x, p.height - 1), 0xFFFFFFFFu) << "bottom border at " << x;
    }
    for (int y = 0; y < p.height; ++y) {
      EXPECT_EQ(p.ReadPixel(0, y), 0xFFFFFFFFu) << "left border at " << y;
      EXPECT_EQ(p.ReadPixel(p.width - 1, y), 0xFFFFFFFFu) << "right border at " << y;
    }
    const int cx = p.width / 2, cy = p.height / 2;
    EXPECT_LT(Red(p, cx, cy), 170) << "expected the middle to darken the ground";
    // Counts the non-white pixels across the centre row and down the centre column; the ellipse
    // must match within a tenth of its width and a fifth of its height, for shadow.png 320 plus or
    // minus 32 and 64 plus or minus 12 (integer division).
    int span_x = 0, span_y = 0;
    for (int x = 0; x < p.width; ++x) span_x += p.ReadPixel(x, cy) != 0xFFFFFFFFu;
    for (int y = 0; y < p.height; ++y) span_y += p.ReadPixel(cx, y) != 0xFFFFFFFFu;
    EXPECT_NEAR(span_x, c.ellipse_w, c.ellipse_w / 10);
    EXPECT_NEAR(span_y, c.ellipse_h, c.ellipse_h / 5);
  }
}

TEST(ArtCountdown, ThreeCellsOfWhiteDigitsOnClear) {
  std::string error;
  // Cuts the sheet into 128x128 cells starting at cell 0 and takes 3 of them.
  auto image = LoadAnimImage(Gfx("countdown.png"), 128, 128, 0, 3, &error);
  ASSERT_NE(image, nullptr) << "expected three 128x128 cells, got: " << error;
  ASSERT_EQ(image->FrameCount(), 3);
  std::vector<std::vector<bool>> white(3);
  for (int f = 0; f < 3; ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const TPixmap& p = image->Lock(f);
    ASSERT_EQ(p.width, 128);
    ASSERT_EQ(p.height, 128);
    EXPECT_EQ(Alpha(p, 0, 0), 0);
    EXPECT_EQ(Alpha(p, 127, 127), 0);
    int count = 0;
    bool neutral = true;
    for (int y = 0; y < 128; ++y) {
      for (int x = 0; x < 128; ++x) {
        // A pixel counts as digit white when fully opaque with red at 215 or above; since visible
        // pixels must be grey, red stands for all three channels.
        const bool w = Alpha(p, x, y) == 255 && Red(p, x, y) >= 215;
        white[f].push_back(w);
        count += w;
        // Any partly visible pixel with unequal channels breaks neutrality; fully clear pixels are
        // ignored.
        if (Alpha(p, x, y) > 0 && (Red(p, x, y) != Green(p, x, y) || Green(p, x, y) != Blue(p, x, y))) neutral = false;
      }
    }
    EXPECT_GT(count, 1200) << "expected a white digit";
    EXPECT_TRUE(neutral) << "expected no colour of its own, so that the tint shows true";
  }
  // The white masks of the three frames must differ pairwise, so no digit is repeated.
  EXPECT_NE(white[0], white[1]);
  EXPECT_NE(white[1], white[2]);
  EXPECT_NE(white[0], white[2]);
  // Frame 0 is the digit 1: a single upright stroke, the narrowest of the three.
  auto width_of = [&](int f) {
    int left = 128, right = -1;
    // Masks are stored row by row, so i % 128 is the column; an empty mask would give -1 - 128 =
    // -129.
    for (int i = 0; i < 128 * 128; ++i) {
      if (!white[f][static_cast<size_t>(i)]) continue;
      left = std::min(left, i % 128);
      right = std::max(right, i % 128);
    }
    return right - left;
  };
  EXPECT_LT(width_of(0), width_of(1));
  EXPECT_LT(width_of(0), width_of(2));
}

TEST(ArtSpecial, AWhiteGlowForTheAdditiveTint) {
  auto image = Load("special.png");
  ASSERT_NE(image, nullptr);
  const TPixmap& p = image->Lock(0);
  EXPECT_EQ(p.width, 224);
  EXPECT_EQ(p.height, 96);
  // peak keeps the highest alpha in the glow, which must reach 230; every pixel with any alpha
  // must be grey, and both checked corners clear.
  int peak = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      peak = std::max(peak, Alpha(p, x, y));
      if (Alpha(p, x, y) == 0) continue;
      ASSERT_TRUE(Red(p, x, y) == Green(p, x, y) && Green(p, x, y) == Blue(p, x, y))
          << "expected white or grey at " << x << "," << y;
    }
  }
  EXPECT_GE(peak, 230);
  EXPECT_EQ(Alpha(p, 0, 0), 0);
  EXPECT_EQ(Alpha(p, p.width - 1, p.height - 1), 0);
}

TEST(ArtBackground, OpaqueAndDarkBehindTheHudText) {
  auto image = Load("background.png");
  ASSERT_NE(image, nullptr);
  const TPixmap& p = image->Lock(0);
  ASSERT_EQ(p.width, 1024);
  ASSERT_EQ(p.height, 768);
  for (int y = 0; y < p.height; ++y) {
    // ASSERT stops at the first transparent pixel instead of reporting every one.
    for (int x = 0; x < p.width; ++x) ASSERT_EQ(Alpha(p, x, y), 255) << "expected opaque at " << x << "," << y;
  }
  // "Level N" starts at x 64 and the clock ends at x 960, both centred on y 704; amber
  // text (luminance about 190) needs a dark ground there.
  for (const auto& [x0, x1] : {std::pair{64, 280}, std::pair{760, 960}}) {
    double sum = 0;
    int count = 0;
    // Rows 684 to 723, a 40-pixel band centred on y 704; luminance uses the 0.299, 0.587, 0.114
    // weights, and the band's mean must stay below 70.
    for (int y = 684; y < 724; ++y) {
      for (int x = x0; x < x1; ++x) {
        sum += 0.299 * Red(p, x, y) + 0.587 * Green(p, x, y) + 0.114 * Blue(p, x, y);
        ++count;
      }
    }
    EXPECT_LT(sum / count, 70.0) << "expected a dark band from x " << x0 << " to " << x1;
  }
}

TEST(ArtIcon, OneDrawingAtEverySize) {
  for (int size : {16, 32, 48, 64, 128, 256}) {
    SCOPED_TRACE("icon " + std::to_string(size));
    auto image = Load("icons/" + std::to_string(size) + ".png");
    ASSERT_NE(image, nullptr);
    const TPixmap& p = image->Lock(0);
    EXPECT_EQ(p.width, size);
    EXPECT_EQ(p.height, size);
    EXPECT_EQ(Alpha(p, 0, 0), 0) << "expected rounded, clear corners";
    EXPECT_EQ(Alpha(p, size / 2, size / 2), 255);
  }
  auto read = [](const std::string& name) {
    // A file that cannot be opened reads as empty, hence the check that icon.png is not empty: two
    // missing files would otherwise compare equal.
    std::ifstream in(Gfx(name), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::vector<char> icon = read("icon.png");
  EXPECT_FALSE(icon.empty());
  // Compares raw bytes, not decoded pixels, so icon.png must be the very same file.
  EXPECT_EQ(icon, read("icons/256.png")) << "expected gfx/icon.png to be the 256-pixel icon";
}
