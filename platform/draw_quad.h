// Where a draw call lands on the screen, the same for every backend and for the tools that
// paint recorded draw calls.
#pragma once

#include <cmath>

#include "platform/draw_state.h"
#include "platform/image.h"

// The screen rectangle a draw call covers, in pixels.
struct DrawQuad {
  float left, top, right, bottom;
};

// Frame `frame` of `image` drawn at (x, y): its handle lands on (x, y) plus the origin,
// and the frame is scaled about the handle.
inline DrawQuad ImageQuad(const TImage& image, const TPixmap& frame, float x, float y, const DrawState& state) {
  const float left = x + state.origin_x - image.handle_x * state.sx;
  const float top = y + state.origin_y - image.handle_y * state.sy;
  return {left, top, left + static_cast<float>(frame.width) * state.sx,
          top + static_cast<float>(frame.height) * state.sy};
}

// A filled rectangle at (x, y): from the origin-shifted corner, its size scaled.
inline DrawQuad RectQuad(float x, float y, float width, float height, const DrawState& state) {
  const float left = x + state.origin_x, top = y + state.origin_y;
  return {left, top, left + width * state.sx, top + height * state.sy};
}

// Unscaled on whole pixels every pixel centre falls on a texel centre, where nearest
// sampling gives the colours of filtered sampling with less work.
inline bool SamplesNearest(const DrawQuad& quad, const DrawState& state) {
  return state.sx == 1.0f && state.sy == 1.0f && quad.left == std::floor(quad.left) &&
         quad.top == std::floor(quad.top);
}
