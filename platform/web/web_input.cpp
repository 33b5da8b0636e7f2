/*
 * Turns browser mouse, touch, key and focus events into game events and hands them to InputState.
 * The callbacks registered by Listen only push onto the queue. Pump then replays the queue in
 * arrival order and empties it, so input waits between pumps. ToGame maps each pointer position
 * from the canvas's CSS box to game pixels, which needs Listen to have stored the selector and
 * game size first.
 */
#include "platform/web/web_input.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/web/key_names.h"

namespace {

WebInput* Of(void* user) { return static_cast<WebInput*>(user); }

EM_BOOL OnMouseMove(int, const EmscriptenMouseEvent* event, void* user) {
  WebInput::Event move{WebInput::Event::MOVE};
  Of(user)->ToGame(static_cast<double>(event->targetX), static_cast<double>(event->targetY), move.x, move.y);
  Of(user)->Push(move);
  return EM_FALSE;
}

EM_BOOL OnMouseDown(int, const EmscriptenMouseEvent* event, void* user) {
  // Any button other than the left one (0) only moves the pointer.
  WebInput::Event press{event->button == 0 ? WebInput::Event::PRESS : WebInput::Event::MOVE};
  Of(user)->ToGame(static_cast<double>(event->targetX), static_cast<double>(event->targetY), press.x, press.y);
  Of(user)->Push(press);
  // Keeps the page from selecting, dragging or taking the focus elsewhere.
  return EM_TRUE;
}

// A tap counts as a click where the finger lands; the browser then makes no mouse events
// of it, and neither scrolls nor zooms.
EM_BOOL OnTouchStart(int, const EmscriptenTouchEvent* event, void* user) {
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    // isChanged marks the touches that began with this event; the others were already down.
    if (!touch.isChanged) continue;
    WebInput::Event press{WebInput::Event::PRESS};
    Of(user)->ToGame(static_cast<double>(touch.targetX), static_cast<double>(touch.targetY), press.x, press.y);
    Of(user)->Push(press);
  }
  return EM_TRUE;
}

// Swallowing touchmove and touchend is what keeps the page from scrolling or zooming.
EM_BOOL OnTouchOther(int, const EmscriptenTouchEvent*, void*) { return EM_TRUE; }

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void* user) {
  const int control = ControlKey(event->key);
  if (control != 0) {
    // A control key goes out twice: as a key press with its repeat flag, and as a character with
    // the same code, so text entry also sees Backspace, Enter and Escape.
    Of(user)->Push({WebInput::Event::KEY, 0, 0, control, event->repeat != 0});
    Of(user)->Push({WebInput::Event::CHAR, 0, 0, control});
    return EM_TRUE;
  }
  const int typed = TypedChar(event->key, event->ctrlKey, event->altKey, event->metaKey);
  if (typed >= 0) {
    Of(user)->Push({WebInput::Event::CHAR, 0, 0, typed});
    return EM_TRUE;  // no scrolling on Space, no find-as-you-type
  }
  // Tab would move the focus off the game.
  return std::strcmp(event->key, "Tab") == 0;
}

EM_BOOL OnFocus(int, const EmscriptenFocusEvent*, void* user) {
  Of(user)->Push({WebInput::Event::FOCUS});
  return EM_FALSE;
}

// Swallowing the wheel keeps the page from scrolling under the game.
EM_BOOL OnWheel(int, const EmscriptenWheelEvent*, void*) { return EM_TRUE; }

}  // namespace

void WebInput::Listen(const char* canvas, int width, int height) {
  canvas_ = canvas;
  width_ = width;
  height_ = height;
  emscripten_set_mousemove_callback(canvas, this, EM_FALSE, OnMouseMove);
  emscripten_set_mousedown_callback(canvas, this, EM_FALSE, OnMouseDown);
  emscripten_set_touchstart_callback(canvas, this, EM_FALSE, OnTouchStart);
  emscripten_set_touchmove_callback(canvas, this, EM_FALSE, OnTouchOther);
  emscripten_set_touchend_callback(canvas, this, EM_FALSE, OnTouchOther);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnKeyDown);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);
  // Focus and blur share one handler, so the game learns only that the focus changed, not which
  // way.
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnFocus);
  emscripten_set_wheel_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, OnWheel);
}

void WebInput::ToGame(double css_x, double css_y, int& x, int& y) const {
  double css_w = 0.0, css_h = 0.0;
  emscripten_get_element_css_size(canvas_, &css_w, &css_h);
  // For example, a 640-pixel-wide game shown in a 1280 CSS-pixel box gives sx = 0.5, so CSS x 1279
  // becomes 639. A box of zero size leaves the scale at 1.
  const double sx = css_w > 0.0 ? width_ / css_w : 1.0, sy = css_h > 0.0 ? height_ / css_h : 1.0;
  // The clamp keeps points on or past the box's edge inside the game's pixels.
  x = std::clamp(static_cast<int>(std::floor(css_x * sx)), 0, width_ - 1);
  y = std::clamp(static_cast<int>(std::floor(css_y * sy)), 0, height_ - 1);
}

bool WebInput::Pump(InputState& input) {
  bool focus_changed = false;
  for (const Event& event : queue_) {
    switch (event.kind) {
      case Event::MOVE:
        input.MouseMoved(event.x, event.y);
        break;
      // The press moves the pointer first, so the click lands where it happened.
      case Event::PRESS:
        input.MouseMoved(event.x, event.y);
        input.LeftPressed();
        break;
      case Event::KEY:
        input.KeyPressed(event.code, event.repeat);
        break;
      case Event::CHAR:
        input.QueueChar(static_cast<uint16_t>(event.code));
        break;
      case Event::FOCUS:
        input.FocusChanged();
        focus_changed = true;
        break;
    }
  }
  // Clearing only after the whole loop means each event is handed over exactly once.
  queue_.clear();
  return focus_changed;
}
