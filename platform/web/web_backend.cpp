#include "platform/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>

#include "platform/backend_clock.h"
#include "platform/input_state.h"
#include "platform/still_frames.h"
#include "platform/tick_pacer.h"
#include "platform/web/web_input.h"
#include "platform/web/web_page.h"
#include "platform/web/webgl_canvas.h"

namespace {

constexpr const char* CANVAS = "#canvas";

int64_t NowNs() { return static_cast<int64_t>(emscripten_get_now() * 1e6); }

// Hands control to the browser for as short a time as it allows: a posted message runs
// after the waiting input and drawing, without the clamping of a zero timeout.
EM_ASYNC_JS(void, YieldToBrowser, (), {
  await new Promise(resume => {
    const channel = new MessageChannel();
    channel.port1.onmessage = resume;
    channel.port2.postMessage(0);
  });
});

// Sleeps until an absolute time of NowNs: the browser runs meanwhile. A deadline already
// passed still hands over control once, or a late game would keep the browser from
// showing its frames and delivering input.
void SleepUntilNs(int64_t deadline_ns) {
  int64_t now = NowNs();
  if (now >= deadline_ns) {
    YieldToBrowser();
    return;
  }
  for (; now < deadline_ns; now = NowNs()) {
    emscripten_sleep(static_cast<unsigned>((deadline_ns - now + NS_PER_MS - 1) / NS_PER_MS));
  }
}

class WebBackend : public Backend {
 public:
  WebBackend() : start_ns_(NowNs()) {}

  bool OpenWindow(const std::string& title, const TPixmap& icon, int width, int height) override;
  void PumpEvents(InputState& input) override;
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
  // Draws the complete frame and sends it to the browser, noting that it waits to be
  // shown: unless the canvas shows it already, the tab is out of sight, the context is
  // lost, or the browser has yet to show the frame before (a frame drawn then would only
  // replace it unseen). The game itself runs every frame.
  void Present();
  // Whatever makes the canvas's picture stale, or hides it.
  void ListenToPage();
  static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user);
  static EM_BOOL OnResize(int, const EmscriptenUiEvent*, void* user);
  static EM_BOOL OnContextLost(int, const void*, void* user);
  static EM_BOOL OnContextRestored(int, const void*, void* user);
  // After a lost context comes back: every texture, shader and buffer is made anew.
  void Rebuild();

  int64_t start_ns_;
  int width_ = 0, height_ = 0;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  bool context_lost_ = false;      // the browser took the context away
  bool context_restored_ = false;  // and gave it back; rebuilt at the next frame
  WebGlCanvas canvas_;
  StillFrames frames_;  // the frame being made and the one on the canvas
  WebInput input_;
};

WebBackend* Of(void* user) { return static_cast<WebBackend*>(user); }

bool WebBackend::OpenWindow(const std::string& title, const TPixmap&, int width, int height) {
  if (context_) return false;
  // The page carries the icon itself, as its favicon.
  emscripten_set_window_title(title.c_str());
  emscripten_set_canvas_element_size(CANVAS, width, height);
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = EM_FALSE;  // an opaque window
  attributes.depth = EM_FALSE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.premultipliedAlpha = EM_FALSE;
  context_ = emscripten_webgl_create_context(CANVAS, &attributes);
  if (context_ <= 0) {
    std::fprintf(stderr, "cannot create a WebGL context\n");
    context_ = 0;
    return false;
  }
  emscripten_webgl_make_context_current(context_);
  if (!canvas_.Begin(width, height)) return false;
  canvas_.UploadTextures(AllImages());
  input_.Listen(CANVAS, width, height);
  width_ = width;
  height_ = height;
  ListenToPage();
  return true;
}

void WebBackend::ListenToPage() {
  EmscriptenVisibilityChangeEvent visibility;
  if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) frames_.SetHidden(visibility.hidden);
  emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnResize);
  emscripten_set_webglcontextlost_callback(CANVAS, this, EM_FALSE, OnContextLost);
  emscripten_set_webglcontextrestored_callback(CANVAS, this, EM_FALSE, OnContextRestored);
}

EM_BOOL WebBackend::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
  Of(user)->frames_.SetHidden(event->hidden);
  return EM_FALSE;
}

EM_BOOL WebBackend::OnResize(int, const EmscriptenUiEvent*, void* user) {
  Of(user)->frames_.ScreenLost();
  return EM_FALSE;
}

// Returning true keeps the default away, which is what lets the browser restore the context.
EM_BOOL WebBackend::OnContextLost(int, const void*, void* user) {
  Of(user)->context_lost_ = true;
  return EM_TRUE;
}

EM_BOOL WebBackend::OnContextRestored(int, const void*, void* user) {
  Of(user)->context_restored_ = true;
  return EM_FALSE;
}

void WebBackend::Rebuild() {
  context_restored_ = false;
  // The names of the old context's textures mean nothing now.
  for (TImage* image : AllImages()) image->textures.clear();
  canvas_ = WebGlCanvas{};
  emscripten_webgl_make_context_current(context_);
  if (!canvas_.Begin(width_, height_)) return;
  canvas_.UploadTextures(AllImages());
  context_lost_ = false;
  frames_.ScreenLost();
}

void WebBackend::PumpEvents(InputState& input) {
  if (input_.Pump(input)) frames_.ScreenLost();
}

void WebBackend::Clear(const DrawState& state) {
  if (context_restored_) Rebuild();
  if (context_) frames_.Clear(canvas_, state);
}

// The browser shows the canvas at its next update of the page, which comes while the
// game waits for its timer just before this; the flip only logs the frame.
void WebBackend::Flip() {
  if (context_) LogGameFrame();
}

void WebBackend::DrawImage(TImage& image, int frame, float x, float y, const DrawState& state) {
  if (context_) frames_.DrawImage(canvas_, image, frame, x, y, state);
}

void WebBackend::DrawRect(float x, float y, float width, float height, const DrawState& state) {
  if (context_) frames_.DrawRect(canvas_, x, y, width, height, state);
}

void WebBackend::Present() {
  if (!context_ || context_lost_ || !PageMayDraw() || !frames_.Finish(canvas_)) return;
  canvas_.Flush();
  PageFrameDrawn();
  frames_.Presented();
}

void WebBackend::FreeTextures(TImage& image) {
  if (context_) frames_.FreeTextures(canvas_, image);
  image.textures.clear();
}

int64_t WebBackend::Millisecs() { return MillisecsSince(start_ns_, NowNs()); }

void WebBackend::Delay(int ms) {
  Present();
  SleepUntilNs(NowNs() + std::max(ms, 0) * NS_PER_MS);
}

void WebBackend::WaitTick(int64_t period_ns, int64_t& next_tick_ns, InputState& input) {
  Present();
  const TickPlan plan = PlanTick(NowNs(), period_ns, next_tick_ns);
  // Events come in while the game sleeps; they reach the game together, after the sleep.
  SleepUntilNs(plan.sleep_until_ns);
  PumpEvents(input);
  next_tick_ns = plan.next_deadline_ns;
}

void WebBackend::ShowError(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  ShowPageMessage(message);
}

}  // namespace

std::unique_ptr<Backend> MakeWebBackend() { return std::make_unique<WebBackend>(); }
