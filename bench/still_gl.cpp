// The yardstick for a still screen: a plain GL program that draws the title menu at rest
// every 16 ms and swaps it in, without asking whether the window shows it already. The
// menu's draw calls come from the game itself on the headless backend (after the menu
// has slid in); the window, the GL canvas and the 60 Hz pacing are the desktop game's.
// It runs until its window is closed or it is stopped.
// Usage: murkhollow_still_gl FOLDER_WITH_GFX
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "app/shell.h"
#include "platform/graphics.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/gl_canvas.h"
#include "platform/sdl/monotonic_clock.h"

namespace {

constexpr int WIDTH = 1024, HEIGHT = 768;
constexpr int64_t PERIOD_NS = 16000000;
constexpr int MENU_FRAMES = 120;  // the menu slides in over about 61

// The menu's calls and its clear colour, as the game draws them once at rest.
struct StillFrame {
  std::vector<DrawCall> calls;
  DrawState clear;
};

StillFrame MenuAtRest(HeadlessBackend& backend) {
  App::Startup();
  if (!App::OpenWindow()) return {};
  for (int i = 0; i < MENU_FRAMES; ++i) App::Frame();
  return {backend.Calls(), CurrentDrawState()};
}

void Draw(GlCanvas& canvas, const StillFrame& frame) {
  canvas.Clear(frame.clear);
  for (const DrawCall& call : frame.calls) {
    if (call.kind == DrawCall::IMAGE) {
      canvas.DrawImage(*const_cast<TImage*>(call.image), call.frame, call.x, call.y, call.state);
    } else {
      canvas.DrawRect(call.x, call.y, call.width, call.height, call.state);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || ::chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: %s FOLDER_WITH_GFX\n", argv[0]);
    return 2;
  }
  auto owned = std::make_unique<HeadlessBackend>();
  HeadlessBackend& backend = *owned;
  SetBackend(std::move(owned));
  const StillFrame frame = MenuAtRest(backend);
  if (frame.calls.empty()) return 1;

  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("Murkhollow still GL", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH,
                                        HEIGHT, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) return 1;
  SDL_GL_SetSwapInterval(0);
  GlCanvas canvas;
  canvas.Begin(WIDTH, HEIGHT);
  canvas.UploadTextures(AllImages());

  int64_t deadline = MonotonicNs() + PERIOD_NS;
  for (bool running = true; running;) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT) running = false;
    }
    Draw(canvas, frame);
    canvas.Flush();
    SleepUntilNs(deadline);
    deadline += PERIOD_NS;
    SDL_GL_SwapWindow(window);
  }
  for (TImage* image : AllImages()) canvas.FreeTextures(*image);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  App::Shutdown();
  SetBackend(nullptr);
  SDL_Quit();
  return 0;
}
