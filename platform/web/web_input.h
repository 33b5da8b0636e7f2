// Browser input for the web backend: mouse and touch on the canvas, keys and focus on the
// page. Events arrive while the game sleeps; they wait in a queue until the game pumps
// them into the shared input state, as window messages do on the desktop.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/input_state.h"

class WebInput {
 public:
  // Listens on the canvas with this selector, the game being width x height pixels.
  void Listen(const char* canvas, int width, int height);
  // Hands the waiting events to the game; true when the page gained or lost the focus.
  bool Pump(InputState& input);

  // What a browser event means to the game; exposed for the event handlers.
  struct Event {
    enum Kind { MOVE, PRESS, KEY, CHAR, FOCUS } kind;
    int x = 0, y = 0;      // MOVE and PRESS: game pixels
    int code = 0;          // KEY: the key; CHAR: the character
    bool repeat = false;   // KEY: an auto-repeat
  };
  void Push(const Event& event) { queue_.push_back(event); }
  // A position on the canvas's box (CSS pixels) in game pixels.
  void ToGame(double css_x, double css_y, int& x, int& y) const;

 private:
  const char* canvas_ = nullptr;
  int width_ = 0, height_ = 0;
  std::vector<Event> queue_;
};
