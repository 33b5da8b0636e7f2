// A picture shared by all objects of one kind, kept together with the pixels of its frame 0
// so that a click counts only on the solid part of the picture. Game::Load makes the faces
// once; game objects only point at them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/image.h"

class TGameObjectFace {
 public:
  // Alpha above this is solid for clicks; softer edges let the click through.
  static constexpr uint32_t SOLID_ALPHA_ABOVE = 64;

  // Loads the picture from path with its handle at its centre. Called by Game::Load;
  // throws StartupError naming the file when the picture cannot be loaded.
  TGameObjectFace* Init(const std::string& path);
  // Whether the pixel at (px, py), counted from the picture's centre, is solid.
  // Called by TGameObject::Hit; reads one pixel, nothing outside the picture.
  bool Collides(int px, int py) const;

  std::unique_ptr<TImage> image;
  const TPixmap* pixmap = nullptr;  // the image's own frame-0 buffer (not a copy)
};
