// What the program entry holds for the whole run: the backend it installs first, and
// what App::Startup makes on it. Ending the run ends them in the reverse order: the
// art, the font and the frame timer, then the backend with its window, so that every
// image frees its textures while their context still exists.
#pragma once

#include <memory>

#include "app/shell.h"
#include "platform/backend.h"

class ProgramRun {
 public:
  explicit ProgramRun(std::unique_ptr<Backend> backend) { SetBackend(std::move(backend)); }
  ~ProgramRun() {
    App::Shutdown();
    SetBackend(nullptr);
  }
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;
};
