#include "platform/texture_flags.h"

namespace {

void Grow(std::vector<bool> &flags, unsigned texture) {
  if (texture >= flags.size())
    flags.resize(texture + 1, false);
}

} // namespace

void TextureFlags::Made(unsigned texture, const TPixmap &pixmap) {
  Grow(nearest_, texture);
  Grow(opaque_, texture);
  nearest_[texture] = false;
  opaque_[texture] = pixmap.IsOpaque();
}

int TextureFlags::BlendFor(unsigned texture, const DrawState &state) const {
  const int blend = EffectiveBlend(state.blend);
  const bool opaque = texture < opaque_.size() && opaque_[texture];
  return blend == BLEND_ALPHA && state.alpha == 1.0f && opaque ? BLEND_SOLID
                                                               : blend;
}

bool TextureFlags::SwitchFilter(unsigned texture, bool nearest) {
  Grow(nearest_, texture);
  if (nearest_[texture] == nearest)
    return false;
  nearest_[texture] = nearest;
  return true;
}
