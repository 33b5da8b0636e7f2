/*
 * Draws the game's frames with OpenGL 1.1 fixed-function calls. Begin sets the y-down projection
 * and probes the driver for non-power-of-two textures and edge clamping; ShowIn then places the
 * game's pixels inside the drawable and decides whether there are bars. Each draw goes through
 * UseBlend, UseTexture and UseFilter, which touch GL only when the cached blend_, texturing_ and
 * bound_texture_ differ, and then sends one immediate-mode quad. Textures are made on first use or
 * in bulk by UploadTextures, and textures_ records each one for its later blend and filter
 * choices, so every path that binds or deletes a texture must keep bound_texture_ in step with GL.
 */
#include "platform/sdl/gl_canvas.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/draw_quad.h"
#include "platform/gl_blend.h"

#ifndef GL_CLAMP_TO_EDGE
// Headers for OpenGL 1.1 alone lack this name, and Begin only picks it when the version or an
// extension promises it.
#define GL_CLAMP_TO_EDGE 0x812F
#endif

// UseBlend hands GlBlendOf's factors straight to glBlendFunc, so the shared constants must equal
// GL's own.
static_assert(GL_FACTOR_ZERO == GL_ZERO && GL_FACTOR_ONE == GL_ONE && GL_FACTOR_SRC_ALPHA == GL_SRC_ALPHA &&
              GL_FACTOR_ONE_MINUS_SRC_ALPHA == GL_ONE_MINUS_SRC_ALPHA && GL_FACTOR_DST_COLOR == GL_DST_COLOR,
              "the shared blend table holds OpenGL's factor values");

namespace {

const char* GlText(GLenum name) {
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  // A null string reads as empty: HasExtension then finds nothing and GlVersion falls back to 1.0.
  return text ? text : "";
}

bool HasExtension(const char* name) {
  // Spaces on both sides make only whole names match, so "GL_EXT_foo" is not found inside
  // "GL_EXT_foo_bar".
  const std::string all = std::string(" ") + GlText(GL_EXTENSIONS) + " ";
  return all.find(std::string(" ") + name + " ") != std::string::npos;
}

// The context's version as major * 10 + minor (1.1 gives 11).
int GlVersion() {
  int major = 1, minor = 0;
  // "2.1 Mesa" gives 21; a string that does not start with two numbers counts as 1.0, which leaves
  // both optional features to their extensions.
  if (std::sscanf(GlText(GL_VERSION), "%d.%d", &major, &minor) != 2) return 10;
  return major * 10 + minor;
}

// 100 gives 128, 128 stays 128, and 0 or 1 give 1.
int NextPowerOfTwo(int n) {
  int p = 1;
  while (p < n) p <<= 1;
  return p;
}

// The pixels padded to pw x ph, the last column and row repeated so that linear
// filtering at the picture's edges sees its own colours.
std::vector<uint8_t> Padded(const TPixmap& pixmap, int pw, int ph) {
  std::vector<uint8_t> out(static_cast<size_t>(pw) * static_cast<size_t>(ph) * 4);
  for (int y = 0; y < ph; ++y) {
    // For a 100x60 pixmap padded to 128x64, rows 60 to 63 copy row 59 and columns 100 to 127 copy
    // column 99.
    const int sy = y < pixmap.height ? y : pixmap.height - 1;
    for (int x = 0; x < pw; ++x) {
      const int sx = x < pixmap.width ? x : pixmap.width - 1;
      std::memcpy(&out[(static_cast<size_t>(y) * static_cast<size_t>(pw) + static_cast<size_t>(x)) * 4],
                  &pixmap.pixels[(static_cast<size_t>(sy) * static_cast<size_t>(pixmap.width) +
                                  static_cast<size_t>(sx)) * 4],
                  4);
    }
  }
  return out;
}

void SetColour(const DrawState& state) {
  glColor4f(static_cast<float>(state.r) / 255.0f, static_cast<float>(state.g) / 255.0f,
            static_cast<float>(state.b) / 255.0f, state.alpha);
}

}  // namespace

void GlCanvas::Begin(int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  // Until ShowIn runs, the whole drawable is drawn to, with no bars.
  unscaled_ = true;
  bars_ = false;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Top at 0 and bottom at height, so y grows downward as the game counts it.
  glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glAlphaFunc(GL_GEQUAL, 0.5f);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  // Rows of 4-byte RGBA pixels always start on a 4-byte boundary.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);

  const int version = GlVersion();
  npot_textures_ = version >= 20 || HasExtension("GL_ARB_texture_non_power_of_two");
  const bool edge_clamp =
      version >= 12 || HasExtension("GL_EXT_texture_edge_clamp") || HasExtension("GL_SGIS_texture_edge_clamp");
  edge_wrap_ = edge_clamp ? GL_CLAMP_TO_EDGE : GL_CLAMP;

  // These values make the first UseBlend and UseTexture set GL up, so nothing is trusted from an
  // earlier context.
  blend_ = -1;
  texturing_ = false;
  bound_texture_ = 0;
  glDisable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
}

void GlCanvas::ShowIn(const PictureMap& map, int drawable_width, int drawable_height) {
  const PixelRect& picture = map.Picture();
  // GL counts rows from the bottom.
  const int bottom = drawable_height - picture.y - picture.height;
  glViewport(picture.x, bottom, picture.width, picture.height);
  // Whatever slides past the game's edges stays off the bars.
  glScissor(picture.x, bottom, picture.width, picture.height);
  unscaled_ = map.Unscaled();
  bars_ = picture.width != drawable_width || picture.height != drawable_height;
  if (bars_) {
    glEnable(GL_SCISSOR_TEST);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
}

void GlCanvas::Clear(const DrawState& state) {
  // The scissor would confine the clear to the picture, so it is lifted to paint the bars black;
  // the second clear then stays inside the picture.
  if (bars_) {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
  }
  glClearColor(static_cast<float>(state.clear_r) / 255.0f, static_cast<float>(state.clear_g) / 255.0f,
               static_cast<float>(state.clear_b) / 255.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
}

void GlCanvas::DrawImage(TImage& image, int frame, float x, float y, const DrawState& state) {
  const unsigned texture = TextureOf(image, frame);
  if (texture == 0) return;
  const TPixmap& pixmap = image.frames[static_cast<size_t>(frame)];
  const float w = static_cast<float>(pixmap.width), h = static_cast<float>(pixmap.height);
  const DrawQuad quad = ImageQuad(image, pixmap, x, y, state);
  const float left = quad.left, top = quad.top, right = quad.right, bottom = quad.bottom;
  float u = 1.0f, v = 1.0f;
  // The texture was padded in MakeTexture, so the coordinates reach only the picture's share: 100
  // wide in 128 gives u = 0.78125.
  if (!npot_textures_) {
    u = w / static_cast<float>(NextPowerOfTwo(pixmap.width));
    v = h / static_cast<float>(NextPowerOfTwo(pixmap.height));
  }

  UseBlend(textures_.BlendFor(texture, state));
  UseTexture(texture);
  // A scaled picture always filters linearly, whatever the quad's position.
  UseFilter(texture, unscaled_ && SamplesNearest(quad, state));
  SetColour(state);
  glBegin(GL_QUADS);
  glTexCoord2f(0.0f, 0.0f);
  glVertex2f(left, top);
  glTexCoord2f(u, 0.0f);
  glVertex2f(right, top);
  glTexCoord2f(u, v);
  glVertex2f(right, bottom);
  glTexCoord2f(0.0f, v);
  glVertex2f(left, bottom);
  glEnd();
}

void GlCanvas::DrawRect(float x, float y, float width, float height, const DrawState& state) {
  const DrawQuad quad = RectQuad(x, y, width, height, state);
  const float left = quad.left, top = quad.top, right = quad.right, bottom = quad.bottom;
  UseBlend(EffectiveBlend(state.blend));
  UseTexture(0);
  SetColour(state);
  glBegin(GL_QUADS);
  glVertex2f(left, top);
  glVertex2f(right, top);
  glVertex2f(right, bottom);
  glVertex2f(left, bottom);
  glEnd();
}

void GlCanvas::UploadTextures(const std::vector<TImage*>& images) {
  MakeMissingTextures(images, [this](const TPixmap& pixmap) { return MakeTexture(pixmap); });
}

void GlCanvas::FreeTextures(TImage& image) {
  for (unsigned texture : image.textures) {
    if (texture == 0) continue;
    // GL may hand a deleted name out again, and a stale cache would skip binding that new texture.
    if (texture == bound_texture_) bound_texture_ = 0;
    const GLuint name = texture;
    glDeleteTextures(1, &name);
  }
  image.textures.clear();
}

void GlCanvas::Flush() { glFlush(); }

void GlCanvas::UseBlend(int blend) {
  if (blend == blend_) return;
  blend_ = blend;
  const GlBlend set_up = GlBlendOf(blend);
  if (set_up.blends) {
    glEnable(GL_BLEND);
    glBlendFunc(set_up.source, set_up.destination);
  } else {
    glDisable(GL_BLEND);
  }
  if (set_up.masks) glEnable(GL_ALPHA_TEST);
  else glDisable(GL_ALPHA_TEST);
}

void GlCanvas::UseTexture(unsigned texture) {
  if (texture == 0) {
    if (texturing_) glDisable(GL_TEXTURE_2D);
    texturing_ = false;
    return;
  }
  if (!texturing_) glEnable(GL_TEXTURE_2D);
  texturing_ = true;
  if (texture != bound_texture_) glBindTexture(GL_TEXTURE_2D, texture);
  bound_texture_ = texture;
}

void GlCanvas::UseFilter(unsigned texture, bool nearest) {
  // The parameters apply to the bound texture, so UseTexture must come first, as it does in
  // DrawImage.
  if (!textures_.SwitchFilter(texture, nearest)) return;
  const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

unsigned GlCanvas::TextureOf(TImage& image, int frame) {
  return image.TextureOf(frame, [this](const TPixmap& pixmap) { return MakeTexture(pixmap); });
}

unsigned GlCanvas::MakeTexture(const TPixmap& pixmap) {
  // A 0 result makes DrawImage skip the frame.
  if (pixmap.width <= 0 || pixmap.height <= 0) return 0;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  if (texture == 0) return 0;
  glBindTexture(GL_TEXTURE_2D, texture);
  // Binding here changes GL's binding, so the cache must follow or a later UseTexture could skip a
  // needed bind.
  bound_texture_ = texture;
  textures_.Made(texture, pixmap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, edge_wrap_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, edge_wrap_);
  if (npot_textures_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixmap.width, pixmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixmap.pixels.data());
  } else {
    const int pw = NextPowerOfTwo(pixmap.width), ph = NextPowerOfTwo(pixmap.height);
    // The repeated edge pixels keep linear filtering at the picture's border from mixing in the
    // padding.
    const std::vector<uint8_t> padded = Padded(pixmap, pw, ph);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pw, ph, 0, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
  }
  return texture;
}
