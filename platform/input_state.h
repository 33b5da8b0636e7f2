// Polled input as the game sees it, fed by the backend's events: mouse position,
// left-button press counts, key hits and the queue of typed characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

constexpr int KEY_BACKSPACE = 8;
constexpr int KEY_ENTER = 13;
constexpr int KEY_ESCAPE = 27;
constexpr int CHAR_QUEUE_SIZE = 256;

// A key and how often it was hit.
struct KeyCount {
  uint8_t key = 0;
  int32_t hits = 0;
  bool operator==(const KeyCount&) const = default;
};

// One frame's input as the platform samples it when the frame begins: the clock, the
// close request, the mouse, and what arrived since the previous frame's sample. Counts
// and characters the game has not read yet carry over to later frames, so a frame's
// sample holds only the new ones. Every read of the frame sees this sample; a replay
// stores one per frame.
struct InputSample {
  bool close = false;           // the window's close box (or, while watching, Escape)
  int32_t clock = 0;            // ms on the game's clock
  int32_t mouse_x = 0;          // window pixels
  int32_t mouse_y = 0;
  bool cleared = false;         // the focus changed: waiting counts and characters were forgotten first
  int32_t presses = 0;          // left-button presses
  std::vector<KeyCount> keys;   // key hits, by ascending key, each at least 1
  std::vector<uint16_t> chars;  // typed characters, oldest first, at most CHAR_QUEUE_SIZE
  bool operator==(const InputSample&) const = default;
};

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

  // The backend's side, once a frame: hands out what arrived since the last sample (the
  // close request, presses, key hits, characters, a focus change) and forgets it; the
  // mouse stays where it is. The clock is the caller's.
  InputSample TakeSample();
  // The game's side, once a frame: the frame's sample joins what the game has not read
  // yet, as if its events had come in that order (a focus change first).
  void Apply(const InputSample& sample);

 private:
  int mouse_x_ = 0, mouse_y_ = 0;
  int mouse_hits_ = 0;
  std::array<int, 256> key_hits_{};
  std::array<uint16_t, CHAR_QUEUE_SIZE> chars_{};
  int char_head_ = 0, char_count_ = 0;
  bool close_requested_ = false;
  bool focus_changed_ = false;  // since the last sample
};
