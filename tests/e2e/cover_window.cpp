// Test tool: does to an X11 window what other windows do to it, in magenta.
//   cover_window paint WINDOW_ID          paints a 200 x 100 patch at the window's top left
//                                         corner straight into it, as a stale picture would
//                                         look; the window gets no event of it
//   cover_window cover WINDOW_ID SECONDS  lays a window of its own over the whole window
//                                         for that long, then takes it away, which leaves
//                                         the window to draw what was under it
// Xvfb runs no window manager and keeps no copy of covered windows, so what was covered
// shows the cover until the window draws again.
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr unsigned long MAGENTA = 0xff00ff;

void Paint(Display* display, Window window) {
  GC gc = XCreateGC(display, window, 0, nullptr);
  XSetForeground(display, gc, MAGENTA);
  XFillRectangle(display, window, gc, 0, 0, 200, 100);
  XFreeGC(display, gc);
}

bool Cover(Display* display, Window window, double seconds) {
  XWindowAttributes target;
  if (!XGetWindowAttributes(display, window, &target)) return false;
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(display, window, target.root, 0, 0, &x, &y, &child);
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  attributes.background_pixel = MAGENTA;
  const Window cover = XCreateWindow(display, target.root, x, y, static_cast<unsigned>(target.width),
                                     static_cast<unsigned>(target.height), 0, CopyFromParent, InputOutput,
                                     CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display, cover);
  XSync(display, False);
  usleep(static_cast<useconds_t>(seconds * 1e6));
  XDestroyWindow(display, cover);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bool paint = argc == 3 && std::strcmp(argv[1], "paint") == 0;
  const bool cover = argc == 4 && std::strcmp(argv[1], "cover") == 0;
  if (!paint && !cover) {
    std::fprintf(stderr, "usage: %s paint WINDOW_ID | cover WINDOW_ID SECONDS\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  const Window window = std::strtoul(argv[2], nullptr, 0);
  bool done = true;
  if (paint) Paint(display, window);
  if (cover) done = Cover(display, window, std::atof(argv[3]));
  XSync(display, False);
  XCloseDisplay(display);
  if (!done) std::fprintf(stderr, "no window %s\n", argv[2]);
  return done ? 0 : 1;
}
