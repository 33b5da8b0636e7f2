// Pictures: decoded pixel buffers cut into frames, with a handle and, once a window
// exists, device textures made by the drawing backend.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One frame's pixels: 8-bit RGBA, rows top to bottom.
class TPixmap {
 public:
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes

  // The pixel as 0xAARRGGBB; the caller keeps x and y inside the buffer.
  uint32_t ReadPixel(int x, int y) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
           static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]);
  }
  // Every pixel has alpha 255.
  bool IsOpaque() const;
};

class TImage {
 public:
  TImage();
  ~TImage();
  TImage(const TImage&) = delete;
  TImage& operator=(const TImage&) = delete;

  // The frame's own pixel buffer, not a copy.
  TPixmap& Lock(int frame) { return frames[static_cast<size_t>(frame)]; }
  // Puts the handle at the centre of a frame.
  void MidHandle();
  int FrameCount() const { return static_cast<int>(frames.size()); }
  // The frame's entry in textures, the list grown to the frames first.
  unsigned& TextureSlot(int frame);
  // The frame's texture, made by make(the frame's pixmap) the first time it is asked
  // for; 0 while make gives none. The canvases of the backends draw through it.
  template <class Make>
  unsigned TextureOf(int frame, Make&& make) {
    unsigned& texture = TextureSlot(frame);
    if (texture == 0) texture = make(frames[static_cast<size_t>(frame)]);
    return texture;
  }

  std::string path;       // the file it was loaded from; names it in traces
  int width = 0;          // of one frame, pixels
  int height = 0;         // of one frame, pixels
  float handle_x = 0.0f;  // the point of a frame that lands on the drawing position
  float handle_y = 0.0f;
  std::vector<TPixmap> frames;
  // Device textures per frame, made by the drawing backend; 0 = not made yet. The image
  // has the backend free them when it goes, and the backend empties them when it goes first.
  std::vector<unsigned> textures;

 private:
  friend std::vector<TImage*> AllImages();
  // Every image alive is on one list through the images themselves, so no registry
  // exists that could be gone before the last image.
  TImage* previous_ = nullptr;
  TImage* next_ = nullptr;
};

// Every image alive, in loading order: the backend makes their textures when the window opens.
std::vector<TImage*> AllImages();

// Makes the missing textures of every frame of the images with make (as TImage::TextureOf),
// so that the first frame that shows one does not stall on the upload; the canvases call
// it when the window opens.
template <class Make>
void MakeMissingTextures(const std::vector<TImage*>& images, Make&& make) {
  for (TImage* image : images) {
    for (int frame = 0; frame < image->FrameCount(); ++frame) image->TextureOf(frame, make);
  }
}

// A whole picture as one frame, masked (see image_decode.h). None on failure; *error
// then says what is wrong with the file.
std::unique_ptr<TImage> LoadImage(const std::string& path, std::string* error = nullptr);

// A grid of cells as frames: cell i from column i mod k and row i div k, k = width div
// cell_w. Fails unless the whole cells number at least first + count.
std::unique_ptr<TImage> LoadAnimImage(const std::string& path, int cell_w, int cell_h, int first,
                                      int count, std::string* error = nullptr);
