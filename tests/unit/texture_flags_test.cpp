// The canvases' shared choice of blend and filter per texture.
#include "platform/texture_flags.h"

#include <gtest/gtest.h>

namespace {

// A 1 by 1 RGBA pixmap whose only alpha is the one given.
TPixmap Pixel(uint8_t alpha) {
  TPixmap pixmap;
  pixmap.width = pixmap.height = 1;
  pixmap.pixels = {10, 20, 30, alpha};
  return pixmap;
}

TEST(TextureFlagsTest, OnlyAnOpaquePictureAtFullAlphaDrawsSolid) {
  TextureFlags flags;
  flags.Made(1, Pixel(255));
  flags.Made(2, Pixel(254));
  struct Case {
    const char *what;
    unsigned texture;
    int blend;
    float alpha;
    int expected;
  } cases[] = {
      {"opaque, alpha blend, full alpha", 1, BLEND_ALPHA, 1.0f, BLEND_SOLID},
      {"opaque, drawn half transparent", 1, BLEND_ALPHA, 0.5f, BLEND_ALPHA},
      {"opaque, additive", 1, BLEND_ADDITIVE, 1.0f, BLEND_ADDITIVE},
      {"opaque, masked", 1, BLEND_MASK, 1.0f, BLEND_MASK},
      {"one texel not opaque", 2, BLEND_ALPHA, 1.0f, BLEND_ALPHA},
      {"a texture it never made", 9, BLEND_ALPHA, 1.0f, BLEND_ALPHA},
  };
  // BlendFor swaps alpha blending for solid only when the texture was made fully opaque and is
  // drawn at alpha 1; other blends and unknown textures keep the blend asked for.
  for (const Case &c : cases) {
    DrawState state;
    state.blend = c.blend;
    state.alpha = c.alpha;
    EXPECT_EQ(flags.BlendFor(c.texture, state), c.expected) << c.what;
  }
}

TEST(TextureFlagsTest, AFilterChangesOnlyWhenItDiffers) {
  TextureFlags flags;
  flags.Made(3, Pixel(255));
  // SwitchFilter reports true only when the filter asked for differs from the texture's current
  // one.
  EXPECT_FALSE(flags.SwitchFilter(3, false))
      << "a new texture filters linearly";
  EXPECT_TRUE(flags.SwitchFilter(3, true));
  EXPECT_FALSE(flags.SwitchFilter(3, true));
  // Made again resets the texture to linear filtering, so the same switch counts as a change.
  flags.Made(3, Pixel(255)); // the name is reused for a new texture
  EXPECT_TRUE(flags.SwitchFilter(3, true));
}

} // namespace
