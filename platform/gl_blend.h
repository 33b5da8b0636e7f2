// How a GL canvas draws each blend mode: one table for the desktop's OpenGL 1.1 canvas
// and the browser's WebGL canvas, which set up GL's blending from it.
#pragma once

// glBlendFunc's factors by their OpenGL values, which WebGL shares; each canvas checks
// them against its own GL header.
constexpr unsigned GL_FACTOR_ZERO = 0x0000;
constexpr unsigned GL_FACTOR_ONE = 0x0001;
constexpr unsigned GL_FACTOR_SRC_ALPHA = 0x0302;
constexpr unsigned GL_FACTOR_ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr unsigned GL_FACTOR_DST_COLOR = 0x0306;

struct GlBlend {
  bool blends = false;                  // GL_BLEND on, with the factors below
  unsigned source = GL_FACTOR_ONE;      // glBlendFunc's source factor
  unsigned destination = GL_FACTOR_ZERO;  // glBlendFunc's destination factor
  bool masks = false;                   // pixels with alpha below 0.5 are not drawn
};

// The GL set-up of a blend mode (BLEND_ in draw_state.h); BLEND_SOLID for an unknown one.
GlBlend GlBlendOf(int blend);
