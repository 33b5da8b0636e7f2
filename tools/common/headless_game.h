// The game's own code run without a window, for the previews: a fresh headless backend,
// the game's globals as at a fresh start, and the frame loop driven by the virtual
// clock and scripted input.
#pragma once

#include <filesystem>
#include <string>

#include "frame_painter.h"
#include "platform/headless/headless_backend.h"

// Installs a fresh headless backend with the drawing and input state of a fresh start.
HeadlessBackend& InstallHeadlessBackend();

// Runs frames of the game's frame loop; false when the program would have ended.
bool RunFrames(int count);
// A click at (x, y), taken by the next frame.
void ClickAt(int x, int y);

// Paints the frame the backend recorded last, on the game's clear colour.
void PaintLastFrame(const HeadlessBackend& backend, FramePainter& painter);

// Makes a directory the current one for as long as it lives (the game reads its files
// relative to the current directory); the previous one is current again afterwards.
class ScopedCurrentDirectory {
 public:
  explicit ScopedCurrentDirectory(const std::filesystem::path& dir);
  ~ScopedCurrentDirectory();
  ScopedCurrentDirectory(const ScopedCurrentDirectory&) = delete;
  ScopedCurrentDirectory& operator=(const ScopedCurrentDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};
