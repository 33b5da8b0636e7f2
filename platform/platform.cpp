// The game-facing platform calls: they keep the drawing state and the input state and
// hand the work to the backend in use.
#include <algorithm>
#include <cstdio>

#include "platform/backend.h"
#include "platform/backend_clock.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/replay_take.h"

namespace {

std::unique_ptr<Backend> backend;
DrawState draw_state;
InputState input_state;  // events as the backend hands them over
InputState frame_input;  // what the game reads: the frame samples it has not read yet
bool sampled = false;    // a frame has begun since the backend was set: reads see its sample
int32_t frame_clock = 0;  // the clock of the frame's sample
std::string app_title;
TPixmap app_icon;  // width 0 = no icon

Backend& Use() { return *backend; }

}  // namespace

void SetBackend(std::unique_ptr<Backend> next) {
  backend = std::move(next);
  frame_input = InputState{};
  sampled = false;
  ResetTakes();
}
Backend& CurrentBackend() { return Use(); }
bool HasBackend() { return backend != nullptr; }

int EffectiveBlend(int blend) { return blend >= BLEND_MASK && blend <= BLEND_MULTIPLY ? blend : BLEND_SOLID; }

void AppTitle(const std::string& title) { app_title = title; }
void AppIcon(const TImage* icon) { app_icon = icon && icon->FrameCount() > 0 ? icon->frames[0] : TPixmap{}; }
bool Graphics(int width, int height) { return Use().OpenWindow(app_title, app_icon, width, height); }

// The frame's input is sampled once, here: every read of the frame sees that sample, and
// input that arrives while the frame runs counts in the next one. The take seam records
// the sample while a game runs and hands back the recorded one while a game is played again.
bool AppTerminate() {
  Use().PumpEvents(input_state);
  InputSample live = input_state.TakeSample();
  live.clock = static_cast<int32_t>(Use().Millisecs());
  // Watching a recorded game, Escape leaves it: the game's own reads get the recorded keys.
  if (take_seam::Watching()) {
    for (const KeyCount& count : live.keys) live.close = live.close || count.key == KEY_ESCAPE;
  }
  const InputSample sample = take_seam::FrameStart(std::move(live));
  frame_input.Apply(sample);
  frame_clock = sample.clock;
  sampled = true;
  return sample.close;
}

void SetColor(int r, int g, int b) {
  draw_state.r = std::clamp(r, 0, 255);
  draw_state.g = std::clamp(g, 0, 255);
  draw_state.b = std::clamp(b, 0, 255);
}

void SetAlpha(float alpha) { draw_state.alpha = std::clamp(alpha, 0.0f, 1.0f); }
float GetAlpha() { return draw_state.alpha; }
void SetBlend(int blend) { draw_state.blend = blend; }
int GetBlend() { return draw_state.blend; }

void SetScale(float sx, float sy) {
  draw_state.sx = sx;
  draw_state.sy = sy;
}

void GetScale(float& sx, float& sy) {
  sx = draw_state.sx;
  sy = draw_state.sy;
}

void SetOrigin(float x, float y) {
  draw_state.origin_x = x;
  draw_state.origin_y = y;
}

void SetClsColor(int r, int g, int b) {
  draw_state.clear_r = std::clamp(r, 0, 255);
  draw_state.clear_g = std::clamp(g, 0, 255);
  draw_state.clear_b = std::clamp(b, 0, 255);
}

const DrawState& CurrentDrawState() { return draw_state; }
void ResetDrawState() { draw_state = DrawState{}; }

void Cls() { Use().Clear(draw_state); }
void Flip() { Use().Flip(); }

void DrawImage(TImage& image, float x, float y, int frame) {
  if (frame < 0 || frame >= image.FrameCount()) return;
  Use().DrawImage(image, frame, x, y, draw_state);
}

void DrawRect(float x, float y, float width, float height) { Use().DrawRect(x, y, width, height, draw_state); }

void ShowError(const std::string& message) {
  if (backend) {
    Use().ShowError(message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
}

int MouseX() { return frame_input.MouseX(); }
int MouseY() { return frame_input.MouseY(); }
int MouseHits() { return frame_input.TakeMouseHits(); }
int KeyHits(int key) { return frame_input.TakeKeyHits(key); }
int GetChar() { return frame_input.TakeChar(); }

InputState& CurrentInput() { return input_state; }

// Before the first frame (the program's start-up) the clock is the live one.
int Millisecs() { return sampled ? frame_clock : static_cast<int>(Use().Millisecs()); }
void Delay(int ms) { Use().Delay(ms); }

TTimer::TTimer(int hz) : period_ms_(hz > 0 ? 1000 / hz : 1000) {}

void TTimer::Wait() {
  // A recorded game being watched keeps its own pace: each frame is shown when the
  // recorded clock says it came.
  if (const std::optional<int64_t> due = take_seam::NextFrameDue()) {
    constexpr int64_t SLICE_MS = 4;  // window messages are handled at least this often
    for (int64_t now = Use().Millisecs(); now < *due; now = Use().Millisecs()) {
      Use().PumpEvents(input_state);
      Use().Delay(static_cast<int>(std::min(*due - now, SLICE_MS)));
    }
    return;
  }
  Use().WaitTick(period_ms_ * NS_PER_MS, next_tick_ns_, input_state);
}
