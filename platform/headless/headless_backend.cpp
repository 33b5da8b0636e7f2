/*
 * Records and traces the headless backend's frames. Clear opens a frame: it counts it, drops the
 * previous frame's calls and traces the frame number with the virtual clock. Each draw call is
 * appended as a DrawCall and, when a sink is set, traced as a line whose floats go through
 * FloatText.
 */
#include "platform/headless/headless_backend.h"

#include <cstdio>

#include "platform/headless/float_text.h"

std::string DrawStateText(const DrawState& s) {
  return "color " + std::to_string(s.r) + " " + std::to_string(s.g) + " " + std::to_string(s.b) + " alpha " +
         FloatText(s.alpha) + " blend " + std::to_string(s.blend) + " scale " + FloatText(s.sx) + " " +
         FloatText(s.sy) + " origin " + FloatText(s.origin_x) + " " + FloatText(s.origin_y);
}

bool HeadlessBackend::OpenWindow(const std::string&, const TPixmap& icon, int, int) {
  icon_ = icon;
  return true;
}

void HeadlessBackend::Clear(const DrawState& state) {
  // Counted before tracing, so the first frame reads "frame 1".
  ++frames_;
  calls_.clear();
  // Trace checks the sink too; this test also skips building the strings.
  if (trace_) {
    Trace("frame " + std::to_string(frames_) + " " + std::to_string(clock_ms_));
    Trace("cls " + std::to_string(state.clear_r) + " " + std::to_string(state.clear_g) + " " +
          std::to_string(state.clear_b));
  }
}

void HeadlessBackend::Flip() { Trace("flip"); }

void HeadlessBackend::DrawImage(TImage& image, int frame, float x, float y, const DrawState& state) {
  // Keeps a pointer to the image, which is usable only while that image lives.
  calls_.push_back(DrawCall{DrawCall::IMAGE, image.path, frame, x, y, 0, 0, state, &image});
  if (trace_) {
    Trace("image " + image.path + " " + std::to_string(frame) + " " + FloatText(x) + " " + FloatText(y) + " " +
          DrawStateText(state));
  }
}

void HeadlessBackend::DrawRect(float x, float y, float width, float height, const DrawState& state) {
  // Rect calls carry an empty path, frame 0 and no image.
  calls_.push_back(DrawCall{DrawCall::RECT, "", 0, x, y, width, height, state});
  if (trace_) {
    Trace("rect " + FloatText(x) + " " + FloatText(y) + " " + FloatText(width) + " " + FloatText(height) + " " +
          DrawStateText(state));
  }
}

// No window exists to show a box in, so stderr is all.
void HeadlessBackend::ShowError(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }
