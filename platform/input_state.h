// Polled input as the game sees it, fed by the backend's events: mouse position,
// left-button press counts, key hits and the queue of typed characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int CHAR_QUEUE_SIZE = 256;

class InputState {
 public:
  void MouseMoved(int x, int y);
  // A button-down event; a press counts once however long it is held.
  void LeftPressed();
  // A key-down event; auto-repeats queue characters but are not key hits.
  void KeyPressed(int key, bool repeat);
  // One typed character; dropped when the queue is full.
  void QueueChar(uint16_t code);
  // Typed text in UTF-8, each character as its code. A character beyond 16 bits, which no
  // code can hold, is queued as U+FFFD: cut to its low 16 bits it would read as another
  // character, U+1000D as Enter.
  void QueueText(std::string_view utf8);
  // The window was activated or deactivated: hit counts and typed characters are forgotten.
  void FocusChanged();
  void RequestClose();

  int MouseX() const { return mouse_x_; }
  int MouseY() const { return mouse_y_; }
  // Reading a count resets it.
  int TakeMouseHits();
  int TakeKeyHits(int key);
  // The oldest typed character, or 0 when none is waiting.
  int TakeChar();
  bool TakeCloseRequest();
  int PendingChars() const { return char_count_; }

 private:
  int mouse_x_ = 0, mouse_y_ = 0;
  int mouse_hits_ = 0;
  std::array<int, 256> key_hits_{};
  std::array<uint16_t, CHAR_QUEUE_SIZE> chars_{};
  int char_head_ = 0, char_count_ = 0;
  bool close_requested_ = false;
};
