/*
 * Draws a menu button from the frame snapshot and reports a click over it.
 */
#include "frame/button.h"

#include "frame/frame_state.h"
#include "frame/palette.h"
#include "platform/graphics.h"
#include "records/font.h"

bool DrawButton(const Text& caption, float x, float y) {
  const float left = x - 192, right = x + 192, top = y - 32, bottom = y + 32;
  const auto mx = static_cast<float>(mouse_x), my = static_cast<float>(mouse_y);
  // Half-open box, unmoved by any slide: from x - 192 up to but not including x + 192.
  const bool hovered = mx >= left && mx < right && my >= top && my < bottom;

  SetDrawColor(hovered ? COLOR_BUTTON_BORDER_HOVER : COLOR_BUTTON_BORDER);
  DrawRect(left, top, 384, 64);
  SetDrawColor(hovered ? COLOR_BUTTON_HOVER : COLOR_BUTTON);
  DrawRect(left + 2, top + 2, 380, 60);
  SetDrawColor(COLOR_BUTTON_TEXT);
  SetScale(0.8f, 0.8f);
  font->Draw(caption, x, y, 1, 1);
  // Scale goes back to 1 so later drawing is not shrunk.
  SetScale(1.0f, 1.0f);
  return hovered && mouse_hits != 0;
}
