#include "platform/sdl/window_fit.h"

#include <algorithm>
#include <numeric>

namespace {

// The largest size of the game's shape within the given room, in whole steps of the shape
// (4 x 3 pixels for a 4:3 game), so width and height keep the ratio exactly.
struct ShapeStep {
  int width, height;  // one step's size
};

ShapeStep StepOf(int game_width, int game_height) {
  const int steps = std::gcd(game_width, game_height);
  if (steps <= 0) return {1, 1};
  return {game_width / steps, game_height / steps};
}

int StepsThatFit(const ShapeStep& step, int room_width, int room_height) {
  return std::max(0, std::min(room_width / step.width, room_height / step.height));
}

// Floor division, also for the negative numerators of positions left of or above the picture.
int FloorDiv(long long numerator, long long denominator) {
  long long quotient = numerator / denominator;
  if ((numerator % denominator != 0) && ((numerator < 0) != (denominator < 0))) --quotient;
  return static_cast<int>(quotient);
}

// The game coordinate under a window pixel along one axis: the centre of the pixel,
// (pixel + 0.5), scaled from the picture's span to the game's, rounded down.
int ToGame(int window_pos, int picture_start, int picture_span, int game_span) {
  if (picture_span <= 0) return 0;
  const long long offset = static_cast<long long>(window_pos) - picture_start;
  return FloorDiv((2 * offset + 1) * game_span, 2LL * picture_span);
}

}  // namespace

WindowPlacement PlaceWindow(int game_width, int game_height, const PixelRect& usable, const FrameBorders& borders) {
  const int room_width = usable.width - borders.left - borders.right;
  const int room_height = usable.height - borders.top - borders.bottom;
  if (game_width <= room_width && game_height <= room_height) return {false, {0, 0, game_width, game_height}};
  const ShapeStep step = StepOf(game_width, game_height);
  const int steps = std::max(1, StepsThatFit(step, room_width, room_height));
  const int width = step.width * steps, height = step.height * steps;
  // Centred in the room the frame leaves, which may be negative on an absurdly small desktop.
  const int x = usable.x + borders.left + (room_width - width) / 2;
  const int y = usable.y + borders.top + (room_height - height) / 2;
  return {true, {x, y, width, height}};
}

PixelRect FitPicture(int game_width, int game_height, int drawable_width, int drawable_height) {
  const ShapeStep step = StepOf(game_width, game_height);
  const int steps = StepsThatFit(step, drawable_width, drawable_height);
  const int width = step.width * steps, height = step.height * steps;
  return {(drawable_width - width) / 2, (drawable_height - height) / 2, width, height};
}

int PictureMap::GameX(int window_x) const { return ToGame(window_x, picture_.x, picture_.width, game_width_); }

int PictureMap::GameY(int window_y) const { return ToGame(window_y, picture_.y, picture_.height, game_height_); }
