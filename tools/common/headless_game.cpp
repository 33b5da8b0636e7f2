/*
 * Drives the game's own globals without a window. HeadlessGame resets drawing state, input and the
 * app; then RunFrames, ClickAt and PaintLastFrame act on those same globals, while
 * ScopedCurrentDirectory swaps the process's working directory.
 */
#include "headless_game.h"

#include <memory>

#include "app/shell.h"
#include "platform/graphics.h"
#include "platform/input.h"

// backend_ binds to the object before run_ takes the pointer; moving a unique_ptr leaves the
// object it points at in place.
HeadlessGame::HeadlessGame(std::unique_ptr<HeadlessBackend> owned) : backend_(*owned), run_(std::move(owned)) {
  ResetDrawState();
  CurrentInput() = InputState{};
  App::Reset();
}

bool RunFrames(int count) {
  for (int i = 0; i < count; ++i) {
    if (!App::Frame()) return false;
  }
  return true;
}

void ClickAt(int x, int y) {
  InputState& input = CurrentInput();
  input.MouseMoved(x, y);
  input.LeftPressed();
}

void PaintLastFrame(const HeadlessBackend& backend, FramePainter& painter) {
  const DrawState& state = CurrentDrawState();
  painter.Clear(state.clear_r, state.clear_g, state.clear_b);
  painter.Paint(backend.Calls());
}

ScopedCurrentDirectory::ScopedCurrentDirectory(const std::filesystem::path& dir)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(dir);
}

ScopedCurrentDirectory::~ScopedCurrentDirectory() {
  // The error code stops a directory that has vanished meanwhile from throwing out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}
