// The previews' painter of recorded draw calls: placement by handle, origin and scale,
// the tint, and the blend modes, as the window's drawing puts them on screen.
#include "frame_painter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

namespace {

using Rgb = std::array<int, 3>;

// A 2 x 2 picture of one colour and alpha, its handle at the centre.
std::unique_ptr<TImage> Square(Rgb colour, uint8_t alpha) {
  auto image = std::make_unique<TImage>();
  TPixmap pixmap;
  pixmap.width = pixmap.height = 2;
  for (int i = 0; i < 4; ++i) {
    pixmap.pixels.insert(pixmap.pixels.end(), {static_cast<uint8_t>(colour[0]), static_cast<uint8_t>(colour[1]),
                                                static_cast<uint8_t>(colour[2]), alpha});
  }
  image->width = image->height = 2;
  image->frames.push_back(pixmap);
  image->MidHandle();
  return image;
}

DrawCall ImageCall(const TImage& image, float x, float y, DrawState state) {
  DrawCall call{DrawCall::IMAGE, "square", 0, x, y, 0, 0, state};
  call.image = &image;
  return call;
}

Rgb At(const FramePainter& painter, int x, int y) {
  const auto rgb = painter.Rgb();
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(painter.Width()) + static_cast<size_t>(x)) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

}  // namespace

TEST(FramePainter, BlendModesMixThePictureWithWhatIsThere) {
  struct Case {
    const char* what;
    int blend;
    uint8_t alpha;
    Rgb expected;  // a (200, 100, 40) square over (100, 100, 100)
  } cases[] = {
      {"alpha, half", BLEND_ALPHA, 128, {150, 100, 70}},
      {"additive, clamped", BLEND_ADDITIVE, 255, {255, 200, 140}},
      {"multiply ignores alpha", BLEND_MULTIPLY, 0, {78, 39, 16}},
      {"mask skips alpha below one half", BLEND_MASK, 127, {100, 100, 100}},
      {"mask draws alpha from one half, opaque", BLEND_MASK, 128, {200, 100, 40}},
      {"solid ignores alpha", BLEND_SOLID, 0, {200, 100, 40}},
      {"unknown modes draw opaque", 9, 0, {200, 100, 40}},
  };
  for (const Case& c : cases) {
    const auto square = Square({200, 100, 40}, c.alpha);
    FramePainter painter(4, 4);
    painter.Clear(100, 100, 100);
    DrawState state;
    state.blend = c.blend;
    painter.Paint(ImageCall(*square, 2, 2, state));
    const Rgb got = At(painter, 2, 2);
    for (int ch = 0; ch < 3; ++ch) {
      EXPECT_NEAR(got[ch], c.expected[ch], 1) << c.what << ": expected channel " << ch << " " << c.expected[ch]
                                              << ", got " << got[ch];
    }
  }
}

TEST(FramePainter, PicturesLandWithTheirHandleOnThePositionPlusTheOriginScaledAboutIt) {
  const auto square = Square({255, 255, 255}, 255);
  DrawState state;
  state.blend = BLEND_ALPHA;
  state.r = 0;  // the tint takes red out
  state.sx = state.sy = 2.0f;
  state.origin_x = 3.0f;
  state.origin_y = -1.0f;
  FramePainter painter(12, 12);
  painter.Paint(ImageCall(*square, 3, 5, state));
  // Handle (1, 1) at (6, 4), scaled by 2: the 4 x 4 pixels from (4, 2).
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      const bool inside = x >= 4 && x < 8 && y >= 2 && y < 6;
      const Rgb expected = inside ? Rgb{0, 255, 255} : Rgb{0, 0, 0};
      ASSERT_EQ(At(painter, x, y), expected) << "at " << x << "," << y << (inside ? ", inside" : ", outside");
    }
  }
}

TEST(FramePainter, RectanglesCoverThePixelsWhoseCentresTheyCover) {
  DrawState state;
  state.blend = BLEND_ALPHA;
  state.g = state.b = 0;
  state.sx = 0.5f;  // width 6 becomes 3
  state.origin_y = 1.0f;
  FramePainter painter(8, 8);
  painter.Paint(DrawCall{DrawCall::RECT, "", 0, 1.5f, 1.0f, 6.0f, 2.0f, state});
  // From (1.5, 2) to (4.5, 4): the centres 1.5 to 3.5 across (4.5 lies on the far edge), 2.5 and 3.5 down.
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 1 && x < 4 && y >= 2 && y < 4;
      ASSERT_EQ(At(painter, x, y)[0], inside ? 255 : 0) << "at " << x << "," << y;
    }
  }
}
