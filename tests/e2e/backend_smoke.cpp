// A check of the real backend through the platform calls the game uses: it opens the
// window, draws one patch per blend-mode rule plus handle, scale and origin cases, and
// reports input. It prints "probe x y r g b tolerance name" for every pixel whose colour
// it knows (worked out here from the blending rules, not read back from GL), then
// "ready" once the scene is on screen; the test script compares a screenshot with the
// probes and drives the mouse and keyboard. It ends on the window's close request.
//
// With the argument "error" it only reports an error and tries to open the window, for
// the case of no display: nothing may wait for a click there.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sdl/sdl_backend.h"
#include "support/painted_image.h"

namespace {

constexpr int BG_R = 154, BG_G = 147, BG_B = 147;
// Ends the program if the test script never sends the close request.
constexpr int SELF_TIMEOUT_MS = 60000;

std::unique_ptr<TImage> Plain(const char* name, int w, int h, Rgba colour) {
  return MakePaintedImage(name, w, h, [colour](int, int) { return colour; });
}

void Probe(int x, int y, double r, double g, double b, int tolerance, const char* name) {
  std::printf("probe %d %d %d %d %d %d %s\n", x, y, static_cast<int>(std::lround(r)), static_cast<int>(std::lround(g)),
              static_cast<int>(std::lround(b)), tolerance, name);
}

void ProbeBackground(int x, int y, const char* name) { Probe(x, y, BG_R, BG_G, BG_B, 0, name); }

// The images made before the window opens get their textures when it opens; "late" is
// made afterwards and gets its texture when first drawn.
struct Scene {
  Scene() { yellow->MidHandle(); }

  std::unique_ptr<TImage> grey_no_alpha = Plain("grey", 60, 60, {128, 128, 128, 0});
  std::unique_ptr<TImage> half_masked = MakePaintedImage("mask", 60, 60, [](int x, int) {
    return x < 20 ? Rgba{255, 0, 0, 255} : x < 40 ? Rgba{0, 0, 255, 128} : Rgba{0, 255, 0, 127};
  });
  std::unique_ptr<TImage> green_no_alpha = Plain("green", 60, 60, {0, 255, 0, 0});
  std::unique_ptr<TImage> white = Plain("white", 60, 60, {255, 255, 255, 255});
  std::unique_ptr<TImage> stripes = MakePaintedImage("stripes", 60, 60, [](int x, int) {
    return x % 2 == 0 ? Rgba{255, 255, 255, 255} : Rgba{0, 0, 0, 255};
  });
  std::unique_ptr<TImage> yellow = Plain("yellow", 16, 16, {255, 255, 0, 255});
  std::unique_ptr<TImage> late;
};

// One patch per column, 60 x 60 at x = 20 + 80 * column, y = 20.
float Column(int column) { return static_cast<float>(20 + 80 * column); }

void DrawScene(Scene& scene) {
  SetOrigin(0, 0);
  SetScale(1, 1);
  SetAlpha(1);
  SetBlend(BLEND_ALPHA);

  SetColor(200, 100, 50);  // 0: an opaque rectangle
  DrawRect(Column(0), 20, 60, 60);
  SetColor(255, 255, 255);  // 1: half-transparent white over the background
  SetAlpha(0.5f);
  DrawRect(Column(1), 20, 60, 60);
  SetBlend(BLEND_ADDITIVE);  // 2: half of (50, 60, 70) added
  SetColor(50, 60, 70);
  DrawRect(Column(2), 20, 60, 60);
  SetAlpha(1);
  SetBlend(BLEND_ALPHA);  // 3: mid grey multiplied over light grey; the image's alpha 0 plays no part
  SetColor(200, 200, 200);
  DrawRect(Column(3), 20, 60, 60);
  SetBlend(BLEND_MULTIPLY);
  SetColor(255, 255, 255);
  DrawImage(*scene.grey_no_alpha, Column(3), 20);
  SetBlend(BLEND_MASK);  // 4: opaque red and alpha-128 blue drawn unblended, alpha-127 green not drawn
  DrawImage(*scene.half_masked, Column(4), 20);
  SetBlend(BLEND_SOLID);  // 5: alpha 0 drawn all the same
  DrawImage(*scene.green_no_alpha, Column(5), 20);
  SetBlend(9);  // 6: a mode outside 1-5 draws as solid
  DrawImage(*scene.green_no_alpha, Column(6), 20);
  SetBlend(BLEND_ALPHA);  // 7: a white image tinted blue
  SetColor(0, 0, 255);
  DrawImage(*scene.white, Column(7), 20);
  SetColor(255, 255, 255);  // 8: an opaque image at half alpha
  SetAlpha(0.5f);
  DrawImage(*scene.white, Column(8), 20);
  SetAlpha(1);
  SetColor(255, 0, 255);  // 9: an image made after the window opened
  DrawImage(*scene.late, Column(9), 20);
  SetColor(255, 255, 255);  // 10: one-pixel stripes at a whole-pixel position stay sharp
  DrawImage(*scene.stripes, Column(10), 20);
  DrawImage(*scene.stripes, Column(11) + 0.5f, 20);  // 11: half a pixel off, filtering mixes them

  // A centred 16 x 16 image scaled 2 x 3 with the handle landing on (300, 100) + (100, 200).
  SetColor(255, 255, 255);
  SetOrigin(100, 200);
  SetScale(2, 3);
  DrawImage(*scene.yellow, 300, 100);
  // A rectangle (10, 10, 20, 10) scaled 2 x 2 with the origin at (500, 200).
  SetOrigin(500, 200);
  SetScale(2, 2);
  SetColor(0, 0, 0);
  DrawRect(10, 10, 20, 10);
  SetOrigin(0, 0);
  SetScale(1, 1);
}

void PrintProbes() {
  const int y = 50;
  const auto x = [](int column, int dx = 30) { return 20 + 80 * column + dx; };
  ProbeBackground(1000, 740, "clear colour");
  Probe(x(0), y, 200, 100, 50, 0, "opaque rectangle");
  Probe(x(1), y, BG_R + (255 - BG_R) * 0.5, BG_G + (255 - BG_G) * 0.5, BG_B + (255 - BG_B) * 0.5, 2, "alpha blend");
  Probe(x(2), y, BG_R + 50 * 0.5, BG_G + 60 * 0.5, BG_B + 70 * 0.5, 2, "additive blend");
  Probe(x(3), y, 200 * 128 / 255.0, 200 * 128 / 255.0, 200 * 128 / 255.0, 2, "multiply blend");
  Probe(x(4, 10), y, 255, 0, 0, 0, "mask blend, opaque");
  Probe(x(4, 30), y, 0, 0, 255, 0, "mask blend, alpha 128 drawn without blending");
  ProbeBackground(x(4, 50), y, "mask blend, alpha 127 not drawn");
  Probe(x(5), y, 0, 255, 0, 0, "solid blend");
  Probe(x(6), y, 0, 255, 0, 0, "unknown blend as solid");
  Probe(x(7), y, 0, 0, 255, 0, "image times colour");
  Probe(x(8), y, BG_R + (255 - BG_R) * 0.5, BG_G + (255 - BG_G) * 0.5, BG_B + (255 - BG_B) * 0.5, 2,
        "image alpha times alpha");
  Probe(x(9), y, 255, 0, 255, 0, "image loaded after the window");
  Probe(x(10), y, 255, 255, 255, 0, "unfiltered stripe, white");
  Probe(x(10, 31), y, 0, 0, 0, 0, "unfiltered stripe, black");
  Probe(x(11), y, 127.5, 127.5, 127.5, 2, "stripes filtered half a pixel off");
  // The yellow image covers 384-415 x 276-323.
  Probe(384, 276, 255, 255, 0, 0, "scaled image, top left pixel");
  Probe(415, 323, 255, 255, 0, 0, "scaled image, bottom right pixel");
  ProbeBackground(383, 300, "left of the scaled image");
  ProbeBackground(416, 300, "right of the scaled image");
  ProbeBackground(400, 275, "above the scaled image");
  ProbeBackground(400, 324, "below the scaled image");
  // The rectangle covers 510-549 x 210-229.
  Probe(510, 210, 0, 0, 0, 0, "scaled rectangle, top left pixel");
  Probe(549, 229, 0, 0, 0, 0, "scaled rectangle, bottom right pixel");
  ProbeBackground(509, 220, "left of the scaled rectangle");
  ProbeBackground(550, 220, "right of the scaled rectangle");
  ProbeBackground(530, 230, "below the scaled rectangle");
}

void ReportInput(int& last_x, int& last_y) {
  if (MouseX() != last_x || MouseY() != last_y) {
    last_x = MouseX();
    last_y = MouseY();
    std::printf("mouse %d %d\n", last_x, last_y);
  }
  if (const int hits = MouseHits()) std::printf("click %d %d %d\n", MouseX(), MouseY(), hits);
  if (const int hits = KeyHits(KEY_ESCAPE)) std::printf("escape %d\n", hits);
  while (const int code = GetChar()) std::printf("char %d\n", code);
}

int ReportErrorWithoutWindow() {
  ShowError("backend smoke test: an error shown without a display");
  AppTitle("Murkhollow smoke");
  return Graphics(1024, 768) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  SetBackend(MakeSdlBackend());
  if (argc > 1 && std::strcmp(argv[1], "error") == 0) return ReportErrorWithoutWindow();

  Scene scene;
  AppTitle("Murkhollow smoke");
  if (!Graphics(1024, 768)) return 2;
  scene.late = Plain("late", 60, 60, {255, 255, 255, 255});
  SetClsColor(BG_R, BG_G, BG_B);
  PrintProbes();

  TTimer timer(60);
  const int start = Millisecs();
  int last_x = 0, last_y = 0;
  bool ready = false;
  while (!AppTerminate()) {
    if (Millisecs() - start > SELF_TIMEOUT_MS) return 3;
    Cls();
    DrawScene(scene);
    ReportInput(last_x, last_y);
    timer.Wait();
    Flip();
    if (!ready) std::printf("ready\n");
    ready = true;
  }
  std::printf("closed\n");
  return 0;
}
