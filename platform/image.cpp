/*
 * Keeps every live TImage on a doubly linked list through the images themselves, and loads PNG
 * files into images, whole or cut into a grid of cells. Loading reads the file, decodes it and
 * masks it when it had no alpha. Animations are then cut into cells. Any error is prefixed with
 * the path. Each new image starts with one texture slot of 0 per frame. The backend fills these
 * slots later, and the destructor has it free them.
 */
#include "platform/image.h"

#include <algorithm>
#include <cstdio>

#include "platform/backend.h"
#include "platform/image_decode.h"
#include "platform/stream.h"

namespace {

// Ends of the list of images alive; plain pointers, set before any code runs and never
// destroyed.
TImage* first_image = nullptr;
TImage* last_image = nullptr;

// Only the colour is judged; alpha plays no part.
bool IsBlack(const uint8_t* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }

bool LoadPicture(const std::string& path, TPixmap& pixmap, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes, error)) return false;
  DecodedPicture picture;
  if (!DecodePng(bytes.data(), bytes.size(), picture, error)) return false;
  // The mask applies only to files without alpha; a file's own alpha is kept as decoded.
  if (!picture.had_alpha) ApplyMask(picture.pixmap);
  pixmap = std::move(picture.pixmap);
  return true;
}

void SetError(std::string* out, const std::string& path, const std::string& what) {
  // A null out means the caller does not want the reason.
  if (out) *out = path + ": " + what;
}

}  // namespace

TImage::TImage() : previous_(last_image) {
  (last_image ? last_image->next_ : first_image) = this;
  last_image = this;
}

TImage::~TImage() {
  // Freed only when textures exist and a backend is still there. Unlinking points each neighbour,
  // or the list end, past this image: removing B from A, B, C links A to C.
  if (!textures.empty() && HasBackend()) CurrentBackend().FreeTextures(*this);
  (previous_ ? previous_->next_ : first_image) = next_;
  (next_ ? next_->previous_ : last_image) = previous_;
}

bool TPixmap::IsOpaque() const {
  // Starts at the alpha byte and steps one pixel; an empty pixmap counts as opaque.
  for (size_t i = 3; i < pixels.size(); i += 4) {
    if (pixels[i] != 255) return false;
  }
  return true;
}

unsigned& TImage::TextureSlot(int frame) {
  // Grows with zeros only when shorter than frames. frame must be below frames.size().
  if (textures.size() < frames.size()) textures.resize(frames.size(), 0);
  return textures[static_cast<size_t>(frame)];
}

void TImage::MidHandle() {
  // Odd sizes give half pixels: width 5 puts handle_x at 2.5.
  handle_x = static_cast<float>(width) * 0.5f;
  handle_y = static_cast<float>(height) * 0.5f;
}

std::vector<TImage*> AllImages() {
  std::vector<TImage*> images;
  for (TImage* image = first_image; image; image = image->next_) images.push_back(image);
  return images;
}

void ApplyMask(TPixmap& pixmap) {
  const int w = pixmap.width, h = pixmap.height;
  // Neighbours are judged on the original colours, so work from a copy.
  const std::vector<uint8_t> source = pixmap.pixels;
  // at reads the unmodified copy, while out below writes the pixmap.
  auto at = [&](int x, int y) { return &source[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4]; };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* out = &pixmap.pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      // A non-black pixel keeps its colour and becomes opaque.
      if (!IsBlack(at(x, y))) {
        out[3] = 255;
        continue;
      }
      int sum[3] = {0, 0, 0}, n = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          // Skips the pixel itself and positions off the picture, so a corner pixel has at most 3
          // neighbours.
          if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const uint8_t* p = at(nx, ny);
          if (IsBlack(p)) continue;
          for (int c = 0; c < 3; ++c) sum[c] += p[c];
          ++n;
        }
      }
      // Integer average, truncated: non-black neighbours with red 100 and 201 give 150. With none,
      // the pixel stays black and transparent.
      for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(n ? sum[c] / n : 0);
      out[3] = 0;
    }
  }
}

std::unique_ptr<TImage> LoadImage(const std::string& path, std::string* error) {
  TPixmap pixmap;
  std::string why;
  if (!LoadPicture(path, pixmap, why)) {
    SetError(error, path, why);
    return nullptr;
  }
  auto image = std::make_unique<TImage>();
  image->path = path;
  image->width = pixmap.width;
  image->height = pixmap.height;
  image->frames.push_back(std::move(pixmap));
  // One frame, so one empty texture slot.
  image->textures.assign(1, 0);
  return image;
}

bool CutCells(const TPixmap& sheet, int cell_w, int cell_h, int first, int count, std::vector<TPixmap>& frames,
              std::string& error) {
  // Rejects a cell size, start or count the grid cannot use.
  if (cell_w <= 0 || cell_h <= 0 || first < 0 || count <= 0) {
    error = "cell size " + std::to_string(cell_w) + "x" + std::to_string(cell_h) + " is not usable";
    return false;
  }
  // Partial cells at the right and bottom are dropped. A 100x64 sheet of 32x32 cells gives 3
  // columns and 6 cells, so first 2 with count 4 fits. long keeps first + count from overflowing
  // int.
  const int columns = sheet.width / cell_w;
  const long cells = static_cast<long>(columns) * (sheet.height / cell_h);
  if (cells < static_cast<long>(first) + count) {
    error = "holds " + std::to_string(cells) + " cells of " + std::to_string(cell_w) + "x" + std::to_string(cell_h) +
            " pixels, needs " + std::to_string(static_cast<long>(first) + count);
    return false;
  }
  frames.clear();
  const size_t row_bytes = static_cast<size_t>(cell_w) * 4;
  for (int i = 0; i < count; ++i) {
    const int cell = first + i;
    // With 3 columns of 32-pixel cells, cell 4 starts at column 1, row 1: (32, 32).
    const int cx = (cell % columns) * cell_w, cy = (cell / columns) * cell_h;
    TPixmap frame;
    frame.width = cell_w;
    frame.height = cell_h;
    frame.pixels.resize(row_bytes * static_cast<size_t>(cell_h));
    for (int y = 0; y < cell_h; ++y) {
      const uint8_t* src = &sheet.pixels[(static_cast<size_t>(cy + y) * static_cast<size_t>(sheet.width) + static_cast<size_t>(cx)) * 4];
      // A cell's rows are apart in the sheet, so each row of cell_w pixels is copied on its own.
      std::copy(src, src + row_bytes, &frame.pixels[static_cast<size_t>(y) * row_bytes]);
    }
    frames.push_back(std::move(frame));
  }
  return true;
}

std::unique_ptr<TImage> LoadAnimImage(const std::string& path, int cell_w, int cell_h, int first, int count,
                                      std::string* error) {
  TPixmap sheet;
  std::vector<TPixmap> frames;
  std::string why;
  // CutCells runs only once the picture loaded, and either failure's reason lands in why.
  if (!LoadPicture(path, sheet, why) || !CutCells(sheet, cell_w, cell_h, first, count, frames, why)) {
    SetError(error, path, why);
    return nullptr;
  }
  auto image = std::make_unique<TImage>();
  image->path = path;
  // The image's size is that of one cell, not of the sheet.
  image->width = cell_w;
  image->height = cell_h;
  image->frames = std::move(frames);
  image->textures.assign(image->frames.size(), 0);
  return image;
}
