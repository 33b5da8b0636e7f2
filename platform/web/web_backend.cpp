#include "platform/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>

#include "platform/backend_clock.h"
#include "platform/input_state.h"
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
  int64_t start_ns_;
  // Sends the drawn frame to the browser and notes that it waits to be shown.
  void Present();

  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
  // Whether this frame is drawn: a frame starts with a clear, which skips the drawing
  // while the browser has yet to show the frame before. The game itself runs every frame.
  bool drawing_ = false;
  WebGlCanvas canvas_;
  WebInput input_;
};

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
  drawing_ = true;
  return true;
}

void WebBackend::PumpEvents(InputState& input) { input_.Pump(input); }

void WebBackend::Clear(const DrawState& state) {
  drawing_ = context_ && PageMayDraw();
  if (drawing_) canvas_.Clear(state);
}

// The browser shows the canvas at its next update of the page, which comes while the
// game waits for its timer just before this; the flip only logs the frame.
void WebBackend::Flip() {
  if (context_) LogGameFrame();
}

void WebBackend::DrawImage(TImage& image, int frame, float x, float y, const DrawState& state) {
  if (drawing_) canvas_.DrawImage(image, frame, x, y, state);
}

void WebBackend::DrawRect(float x, float y, float width, float height, const DrawState& state) {
  if (drawing_) canvas_.DrawRect(x, y, width, height, state);
}

void WebBackend::Present() {
  if (!drawing_) return;
  canvas_.Flush();
  PageFrameDrawn();
}

void WebBackend::FreeTextures(TImage& image) {
  if (context_) canvas_.FreeTextures(image);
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
