// WebGL drawing for the browser backend, with the blend modes, tint, alpha, scale, origin
// and filtering of the desktop drawing. Quads are batched: one draw call per run of quads
// that share a texture, blend mode and filter.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/draw_quad.h"
#include "platform/draw_state.h"
#include "platform/image.h"
#include "platform/texture_flags.h"

class WebGlCanvas {
 public:
  // Called once the context is current: shaders, buffers and the width x height y-down view.
  bool Begin(int width, int height);
  void Clear(const DrawState& state);
  void DrawImage(TImage& image, int frame, float x, float y, const DrawState& state);
  void DrawRect(float x, float y, float width, float height, const DrawState& state);
  // Makes the missing textures of every frame of the images, before the first frame needs them.
  void UploadTextures(const std::vector<TImage*>& images);
  // Draws the quads batched so far.
  void Flush();
  // Deletes the image's textures; the image is going.
  void FreeTextures(TImage& image);

 private:
  struct Vertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
  };
  // What a run of quads shares.
  struct RunKey {
    unsigned texture = 0;  // 0 = untextured
    int blend = -1;
    bool nearest = false;
    bool operator==(const RunKey&) const = default;
  };

  void AddQuad(const RunKey& key, const DrawQuad& quad, const DrawState& state);
  void UseBlend(int blend);
  unsigned TextureOf(TImage& image, int frame);
  unsigned MakeTexture(const TPixmap& pixmap);

  int width_ = 0, height_ = 0;
  unsigned program_ = 0;
  int textured_uniform_ = -1, mask_uniform_ = -1;
  unsigned vertex_buffer_ = 0, index_buffer_ = 0;
  std::vector<Vertex> vertices_;
  RunKey run_;
  int blend_ = -1;              // the mode GL is set up for
  TextureFlags textures_;
};
