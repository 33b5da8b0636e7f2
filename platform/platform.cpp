// The game-facing platform calls: they keep the drawing state and the input state and
// hand the work to the backend in use.
#include <algorithm>
#include <cstdio>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/replay_take.h"

namespace {

std::unique_ptr<Backend> backend;
DrawState draw_state;
InputState input_state;
std::string app_title;
TPixmap app_icon;  // width 0 = no icon

Backend& Use() { return *backend; }

}  // namespace

void SetBackend(std::unique_ptr<Backend> next) {
  backend = std::move(next);
  ResetTakes();
}
Backend& CurrentBackend() { return Use(); }
bool HasBackend() { return backend != nullptr; }

int EffectiveBlend(int blend) { return blend >= BLEND_MASK && blend <= BLEND_MULTIPLY ? blend : BLEND_SOLID; }

void AppTitle(const std::string& title) { app_title = title; }
void AppIcon(const TImage* icon) { app_icon = icon && icon->FrameCount() > 0 ? icon->frames[0] : TPixmap{}; }
bool Graphics(int width, int height) { return Use().OpenWindow(app_title, app_icon, width, height); }

// Every value the game reads passes through the take seam, which records it while a game
// runs and hands back the recorded one while a game is played again.
bool AppTerminate() {
  Use().PumpEvents(input_state);
  bool close = input_state.TakeCloseRequest();
  // Watching a recorded game, Escape leaves it: the game's own reads get the recorded keys.
  if (take_seam::Watching() && input_state.TakeKeyHits(KEY_ESCAPE) != 0) close = true;
  return take_seam::FrameStart(close);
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

int MouseX() {
  Use().PumpEvents(input_state);
  return take_seam::Read(ReadKind::MOUSE_X, 0, input_state.MouseX());
}

int MouseY() {
  Use().PumpEvents(input_state);
  return take_seam::Read(ReadKind::MOUSE_Y, 0, input_state.MouseY());
}

int MouseHits() {
  Use().PumpEvents(input_state);
  return take_seam::Read(ReadKind::MOUSE_HITS, 0, input_state.TakeMouseHits());
}

int KeyHits(int key) {
  Use().PumpEvents(input_state);
  return take_seam::Read(ReadKind::KEY_HITS, key, input_state.TakeKeyHits(key));
}

int GetChar() {
  Use().PumpEvents(input_state);
  return take_seam::Read(ReadKind::CHAR, 0, input_state.TakeChar());
}

InputState& CurrentInput() { return input_state; }

int Millisecs() { return take_seam::Read(ReadKind::CLOCK, 0, static_cast<int>(Use().Millisecs())); }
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
  Use().WaitTick(static_cast<int64_t>(period_ms_) * 1000000, next_tick_ns_, input_state);
}
