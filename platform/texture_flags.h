// What a GL canvas keeps of each texture it made, by texture name, so that the
// desktop and the browser canvases choose blending and filtering alike.
#pragma once

#include <vector>

#include "platform/draw_state.h"
#include "platform/image.h"

class TextureFlags {
public:
  // A texture just made from pixmap; new textures filter linearly.
  void Made(unsigned texture, const TPixmap &pixmap);
  // The blend a draw of the texture needs. Alpha blending of an opaque picture
  // at full alpha writes the picture unchanged, so it draws solid: a software
  // driver then need not read back the area it covers.
  int BlendFor(unsigned texture, const DrawState &state) const;
  // Notes the filter the texture samples with from now on; true when that is a
  // change.
  bool SwitchFilter(unsigned texture, bool nearest);

private:
  std::vector<bool> nearest_; // its filter is nearest now
  std::vector<bool> opaque_;  // every texel has alpha 255
};
