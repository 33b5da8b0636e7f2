/*
 * Maps each blend mode to GL's set-up. Mask turns blending off and discards by alpha instead;
 * alpha, additive and multiply blend with their factors.
 */
#include "platform/gl_blend.h"

#include "platform/draw_state.h"

GlBlend GlBlendOf(int blend) {
  switch (blend) {
    case BLEND_MASK:
      return {.blends = false, .masks = true};
    case BLEND_ALPHA:
      return {.blends = true, .source = GL_FACTOR_SRC_ALPHA, .destination = GL_FACTOR_ONE_MINUS_SRC_ALPHA};
    case BLEND_ADDITIVE:
      return {.blends = true, .source = GL_FACTOR_SRC_ALPHA, .destination = GL_FACTOR_ONE};
    case BLEND_MULTIPLY:
      return {.blends = true, .source = GL_FACTOR_DST_COLOR, .destination = GL_FACTOR_ZERO};
    // The defaults are no blending, factors ONE and ZERO, and no mask, which draws opaque.
    default:  // BLEND_SOLID
      return {};
  }
}
