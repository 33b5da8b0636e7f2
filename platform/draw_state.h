// The drawing state that every draw call takes with it.
#pragma once

// Blend modes of the drawing interface.
constexpr int BLEND_MASK = 1;      // no blending; pixels with alpha below 0.5 are not drawn
constexpr int BLEND_SOLID = 2;     // opaque
constexpr int BLEND_ALPHA = 3;     // src * src_alpha + dst * (1 - src_alpha)
constexpr int BLEND_ADDITIVE = 4;  // src * src_alpha + dst
constexpr int BLEND_MULTIPLY = 5;  // src * dst; the source's alpha plays no part

struct DrawState {
  int r = 255, g = 255, b = 255;  // colour, each 0-255
  float alpha = 1.0f;             // 0-1
  int blend = BLEND_MASK;         // set to BLEND_ALPHA at start-up
  float sx = 1.0f, sy = 1.0f;     // scale
  float origin_x = 0.0f, origin_y = 0.0f;
  int clear_r = 0, clear_g = 0, clear_b = 0;

  bool operator==(const DrawState&) const = default;
};

// What a blend mode means in drawing: modes outside 1-5 draw as opaque.
int EffectiveBlend(int blend);
