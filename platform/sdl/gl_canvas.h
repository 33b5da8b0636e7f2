// OpenGL 1.1 drawing for the real backend: the blend modes, image and rectangle quads in
// immediate mode, and the textures of images. Every call needs the window's context to
// be current. The blend and texture state is cached so a frame costs little more than
// its quads.
#pragma once

#include <vector>

#include "platform/draw_state.h"
#include "platform/image.h"
#include "platform/sdl/window_fit.h"
#include "platform/texture_flags.h"

class GlCanvas {
 public:
  // Called once the context exists: fixed state, the y-down projection of the game's
  // width x height pixels, and what the driver offers for textures.
  void Begin(int width, int height);
  // Called whenever the window's picture moves or changes size: the game's pixels land
  // on the map's picture in a drawable of the given size, the rest are black bars.
  void ShowIn(const PictureMap& map, int drawable_width, int drawable_height);
  // Paints the bars black, if any, and the picture in the state's clear colour.
  void Clear(const DrawState& state);
  void DrawImage(TImage& image, int frame, float x, float y, const DrawState& state);
  void DrawRect(float x, float y, float width, float height, const DrawState& state);
  // Makes the missing textures of every frame of the images, so that the first frame
  // that shows one does not stall on the upload.
  void UploadTextures(const std::vector<TImage*>& images);
  // Deletes the image's textures and empties its list.
  void FreeTextures(TImage& image);
  // Has the driver carry out the queued drawing now. A software driver otherwise renders
  // the whole frame inside the flip, after the frame timer's wait, where its cost would
  // delay the frame instead of using time the wait sleeps away.
  void Flush();

 private:
  void UseBlend(int blend);
  // 0 turns texturing off.
  void UseTexture(unsigned texture);
  // The frame's texture, made on first use; 0 when the frame has no pixels.
  unsigned TextureOf(TImage& image, int frame);
  // Filtering of the bound texture: nearest where every pixel centre falls on a texel
  // centre (unscaled at a whole-pixel position), which gives the same colours as linear
  // filtering there at about half the cost in a software driver; linear elsewhere.
  void UseFilter(unsigned texture, bool nearest);
  unsigned MakeTexture(const TPixmap& pixmap);

  int blend_ = -1;  // the mode GL is set up for; -1 before the first draw
  bool texturing_ = false;
  unsigned bound_texture_ = 0;
  TextureFlags textures_;
  bool npot_textures_ = true;  // false: sizes are padded to powers of two
  int edge_wrap_ = 0;          // the GL wrap mode that clamps sampling to the edge texels
  bool unscaled_ = true;       // the picture is drawn pixel for pixel
  bool bars_ = false;          // the picture leaves part of the drawable to bars
};
