// The game's own code run without a window, for the previews: a fresh headless backend,
// the game's globals as at a fresh start, and the frame loop driven by the virtual
// clock and scripted input.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/program_run.h"
#include "frame_painter.h"
#include "platform/headless/headless_backend.h"

// A run of the game on a fresh headless backend, with the drawing and input state of a
// fresh start, for as long as the object lives; ending it ends what the game made and
// then the backend, as the program's own run does.
class HeadlessGame {
 public:
  HeadlessGame() : HeadlessGame(std::make_unique<HeadlessBackend>()) {}
  HeadlessBackend& Backend() { return backend_; }

 private:
  explicit HeadlessGame(std::unique_ptr<HeadlessBackend> owned);

  HeadlessBackend& backend_;  // owned by run_
  ProgramRun run_;
};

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
