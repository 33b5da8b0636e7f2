// The headless backend: no window, a virtual millisecond clock, input written by scripts
// and tests into the input state, and every draw call recorded (and traced on request).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"

struct DrawCall {
  enum Kind { IMAGE, RECT } kind;
  std::string path;  // image calls: the file the image came from
  int frame = 0;     // image calls
  float x = 0, y = 0, width = 0, height = 0;  // as the game passed them, before the origin
  DrawState state;
  const TImage* image = nullptr;  // image calls: the image itself, for painting the frame while it lives
};

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(int64_t start_clock_ms = 100000) : clock_ms_(start_clock_ms) {}

  bool OpenWindow(const std::string& title, const TPixmap& icon, int width, int height) override;
  void SetTitle(const std::string& title) override { title_ = title; }
  void PumpEvents(InputState&) override {}
  void Clear(const DrawState& state) override;
  void Flip() override;
  void DrawImage(TImage& image, int frame, float x, float y, const DrawState& state) override;
  void DrawRect(float x, float y, float width, float height, const DrawState& state) override;
  int64_t Millisecs() override { return clock_ms_; }
  void Delay(int ms) override { clock_ms_ += ms > 0 ? ms : 0; }
  // The virtual clock moves by the step at each wait, and only there.
  void WaitTick(int64_t, int64_t&, InputState&) override { clock_ms_ += step_ms_; }
  void ShowError(const std::string& message) override;

  void SetClock(int64_t ms) { clock_ms_ = ms; }
  void SetStep(int ms) { step_ms_ = ms; }
  int Step() const { return step_ms_; }
  // Receives each trace line (without line end) while set.
  void SetTrace(std::function<void(const std::string&)> sink) { trace_ = std::move(sink); }

  // Draw calls since the last clear.
  const std::vector<DrawCall>& Calls() const { return calls_; }
  // The window's title as last set after it was opened; "" when never.
  const std::string& Title() const { return title_; }
  // The icon the window was opened with; width 0 when none.
  const TPixmap& Icon() const { return icon_; }

 private:
  void Trace(const std::string& line) {
    if (trace_) trace_(line);
  }

  int64_t clock_ms_;
  int step_ms_ = 16;
  int frames_ = 0;
  TPixmap icon_;
  std::string title_;
  std::vector<DrawCall> calls_;
  std::function<void(const std::string&)> trace_;
};

// Formats a drawing state as the trace prints it.
std::string DrawStateText(const DrawState& state);
