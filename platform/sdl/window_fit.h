// Where the game's fixed-size picture goes on a screen smaller or larger than it: the
// window a small desktop can hold, and the picture's place in a window or a full screen,
// shape kept and bars around it. Plain arithmetic on whole pixels, so that the window,
// the drawing and the mouse all agree on the same rectangle.
#pragma once

// A rectangle in screen or window pixels, x to the right, y downwards.
struct PixelRect {
  int x = 0, y = 0;
  int width = 0, height = 0;

  bool operator==(const PixelRect&) const = default;
};

// The thickness of the window manager's frame around the window's client area.
struct FrameBorders {
  int top = 0, left = 0, bottom = 0, right = 0;

  bool operator==(const FrameBorders&) const = default;
};

// The window the game opens: its client area at the game's own size, or smaller.
struct WindowPlacement {
  bool scaled = false;  // false: the game's own size, centred on the desktop as ever
  PixelRect client;     // the client area; its position counts only when scaled
};

// Called before the window opens, and again once the frame's borders are known: the game's
// own size when it fits the usable area (the desktop less its panels) with the frame, or
// else the largest size of the game's shape that does, centred in that area. Never larger
// than the game, never smaller than one step of its shape.
WindowPlacement PlaceWindow(int game_width, int game_height, const PixelRect& usable, const FrameBorders& borders);

// The game's picture in a drawable of the given size: as large as fits, shape kept,
// centred, the rest left as bars. A drawable of the game's size gets it unscaled.
PixelRect FitPicture(int game_width, int game_height, int drawable_width, int drawable_height);

// Maps window pixels to the game's coordinates and back for the picture's rectangle.
class PictureMap {
 public:
  PictureMap(int game_width, int game_height, const PixelRect& picture)
      : game_width_(game_width), game_height_(game_height), picture_(picture) {}

  // The game coordinate under a window pixel: the game pixel holding that pixel's centre.
  // Pixels on the bars give coordinates outside the game, as the captured mouse does
  // outside the window.
  int GameX(int window_x) const;
  int GameY(int window_y) const;
  // True when the picture is the game's own size: drawing is pixel for pixel.
  bool Unscaled() const { return picture_.width == game_width_ && picture_.height == game_height_; }
  const PixelRect& Picture() const { return picture_; }

 private:
  int game_width_, game_height_;
  PixelRect picture_;
};
