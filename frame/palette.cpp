/*
 * Sets the drawing colour from a palette entry or from a blend of two.
 */
#include "frame/palette.h"

#include "platform/graphics.h"

void SetDrawColor(const Colour& colour) { SetColor(colour[0], colour[1], colour[2]); }

void BlendDrawColor(const Colour& from, const Colour& to, float t) {
  int channel[3];
  for (int k = 0; k < 3; ++k) {
    const int d = to[static_cast<size_t>(k)] - from[static_cast<size_t>(k)];
    // E.g. 0 to 255 at t 0.5 gives 127.
    channel[k] = static_cast<int>(static_cast<float>(from[static_cast<size_t>(k)]) + static_cast<float>(d) * t);
  }
  SetColor(channel[0], channel[1], channel[2]);
}
