// Art the game cannot run without: a failed load stops start-up with the loader's message,
// which names the file. Used by Game::Load and TGameObjectFace::Init.
#pragma once

#include <memory>
#include <string>

#include "platform/image.h"
#include "records/startup_error.h"

// The loaded image, or StartupError(error) when the load gave none. Call it as
// RequireImage(LoadImage(path, &error), error): error is read only after the load.
inline std::unique_ptr<TImage> RequireImage(std::unique_ptr<TImage> image, const std::string& error) {
  if (!image) throw StartupError(error);
  return image;
}
