#include "playfield/game_object_face.h"

#include "playfield/required_image.h"

TGameObjectFace* TGameObjectFace::Init(const std::string& path) {
  std::string error;
  image = RequireImage(LoadImage(path, &error), error);
  image->MidHandle();
  pixmap = &image->Lock(0);
  return this;
}

bool TGameObjectFace::Collides(int px, int py) const {
  // Integer halves: on an odd size the centre pixel is the one right of (below) the middle.
  const int cx = px + pixmap->width / 2;
  const int cy = py + pixmap->height / 2;
  if (cx < 0 || cx >= pixmap->width || cy < 0 || cy >= pixmap->height) return false;
  return (pixmap->ReadPixel(cx, cy) >> 24) > SOLID_ALPHA_ABOVE;
}
