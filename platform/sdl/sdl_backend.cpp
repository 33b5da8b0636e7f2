#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/backend_clock.h"
#include "platform/graphics.h"
#include "platform/input_state.h"
#include "platform/sdl/error_box.h"
#include "platform/sdl/game_window.h"
#include "platform/sdl/gl_canvas.h"
#include "platform/sdl/monotonic_clock.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/window_change.h"
#include "platform/sdl/window_icon.h"
#include "platform/still_frames.h"
#include "platform/tick_pacer.h"

namespace {

// While waiting for a tick, window events are handled at least this often.
constexpr int64_t PUMP_SLICE_NS = 4 * NS_PER_MS;

// SDL falls back to drivers that draw nowhere when no display can be reached; a game
// window there would run unseen with no way to close it.
bool ShowsNothing(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool DisplayNamed() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

class SdlBackend : public Backend {
 public:
  SdlBackend() : start_ns_(MonotonicNs()) {}
  ~SdlBackend() override;

  bool OpenWindow(const std::string& title, const TPixmap& icon, int width, int height) override;
  void PumpEvents(InputState& input) override;
  void SetTitle(const std::string& title) override;
  void Clear(const DrawState& state) override;
  void Flip() override;
  void DrawImage(TImage& image, int frame, float x, float y, const DrawState& state) override;
  void DrawRect(float x, float y, float width, float height, const DrawState& state) override;
  void FreeTextures(TImage& image) override;
  int64_t Millisecs() override;
  void Delay(int ms) override;
  void WaitTick(int64_t period_ns, int64_t& next_tick_ns, InputState& input) override;
  void ShowError(const std::string& message) override;

 private:
  bool Fail(const char* what);
  // After each batch of events: switches full screen when asked, and has the canvas
  // follow the picture when the window's size or mode moved it.
  void FollowWindow();
  // Draws the complete frame on the canvas unless the window shows it already or is
  // hidden; true when it was drawn and is to be swapped in.
  bool FinishFrame();

  int64_t start_ns_;
  std::string title_;  // the window's caption, also that of message boxes
  bool video_ready_ = false;
  std::unique_ptr<GameWindow> window_;  // from OpenWindow on, with the game's size
  SDL_GLContext context_ = nullptr;
  GlCanvas canvas_;
  StillFrames frames_;  // the frame being made and the one in the window
  SdlInput input_;
};

SdlBackend::~SdlBackend() {
  // Textures go with the context: images outliving it forget their names, so they
  // neither draw nor free a name of a context that is gone.
  for (TImage* image : AllImages()) image->textures.clear();
  if (context_) SDL_GL_DeleteContext(context_);
  window_.reset();
  if (video_ready_) SDL_Quit();
}

bool SdlBackend::Fail(const char* what) {
  std::fprintf(stderr, "%s: %s\n", what, SDL_GetError());
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  window_.reset();
  return false;
}

bool SdlBackend::OpenWindow(const std::string& title, const TPixmap& icon, int width, int height) {
  if (window_) return false;
  title_ = title;
  if (!video_ready_) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail("cannot start the video system");
    video_ready_ = true;
  }
  if (ShowsNothing(SDL_GetCurrentVideoDriver())) {
    SDL_SetError("no display to show it on");
    return Fail("cannot open the window");
  }
  // A legacy context: the drawing uses the fixed-function pipeline of OpenGL 1.1.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  window_ = std::make_unique<GameWindow>(width, height);
  if (!window_->Open(title)) return Fail("cannot open the window");
  SetWindowIcon(window_->Sdl(), icon);
  context_ = SDL_GL_CreateContext(window_->Sdl());
  if (!context_) return Fail("cannot create the OpenGL context");
  // Pacing comes from the frame timer alone; some drivers cannot change the interval.
  SDL_GL_SetSwapInterval(0);

  canvas_.Begin(width, height);
  FollowWindow();
  canvas_.UploadTextures(AllImages());
  SDL_StartTextInput();
  return true;
}

void SdlBackend::SetTitle(const std::string& title) {
  title_ = title;
  if (window_ && window_->Sdl()) SDL_SetWindowTitle(window_->Sdl(), title.c_str());
}

void SdlBackend::PumpEvents(InputState& input) {
  if (!window_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    NoteWindowChange(event, frames_);
    // A resize moves the picture under the mouse events that follow it.
    if (event.type == SDL_WINDOWEVENT) FollowWindow();
    input_.Handle(event, window_->Map(), input);
  }
  FollowWindow();
}

void SdlBackend::FollowWindow() {
  if (input_.TakeFullScreenToggle()) window_->ToggleFullScreen();
  // The frame on screen no longer fits the window: the next one is drawn whatever it holds.
  if (window_->Update() && context_) {
    canvas_.ShowIn(window_->Map(), window_->DrawableWidth(), window_->DrawableHeight());
    frames_.ScreenLost();
  }
}

// The calls of a frame are kept until it is complete and go to the canvas only when the
// frame is to be shown; one made after that is drawn at once.
void SdlBackend::Clear(const DrawState& state) {
  if (context_) frames_.Clear(canvas_, state);
}

bool SdlBackend::FinishFrame() { return context_ && frames_.Finish(canvas_); }

void SdlBackend::Flip() {
  if (!window_ || !FinishFrame()) return;
  SDL_GL_SwapWindow(window_->Sdl());
  frames_.Presented();
}

void SdlBackend::DrawImage(TImage& image, int frame, float x, float y, const DrawState& state) {
  if (context_) frames_.DrawImage(canvas_, image, frame, x, y, state);
}

void SdlBackend::DrawRect(float x, float y, float width, float height, const DrawState& state) {
  if (context_) frames_.DrawRect(canvas_, x, y, width, height, state);
}

void SdlBackend::FreeTextures(TImage& image) {
  if (context_) frames_.FreeTextures(canvas_, image);
  image.textures.clear();
}

int64_t SdlBackend::Millisecs() { return MillisecsSince(start_ns_, MonotonicNs()); }

void SdlBackend::Delay(int ms) {
  if (ms > 0) SleepUntilNs(MonotonicNs() + ms * NS_PER_MS);
}

void SdlBackend::WaitTick(int64_t period_ns, int64_t& next_tick_ns, InputState& input) {
  if (FinishFrame()) canvas_.Flush();
  const TickPlan plan = PlanTick(MonotonicNs(), period_ns, next_tick_ns);
  PumpEvents(input);
  // Sleep in slices up to the absolute deadline, handling window events in between.
  for (int64_t now = MonotonicNs(); now < plan.sleep_until_ns; now = MonotonicNs()) {
    SleepUntilNs(std::min(plan.sleep_until_ns, now + PUMP_SLICE_NS));
    PumpEvents(input);
  }
  next_tick_ns = plan.next_deadline_ns;
}

void SdlBackend::ShowError(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  // Without a display nobody could dismiss the box: stderr must do.
  if (!DisplayNamed()) return;
  if (!video_ready_) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    video_ready_ = true;
  }
  if (ShowsNothing(SDL_GetCurrentVideoDriver())) return;
  ShowErrorBox(title_.empty() ? "Error" : title_.c_str(), message, window_ ? window_->Sdl() : nullptr, STARTUP_FAILURE_STATUS);
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }
