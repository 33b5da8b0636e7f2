#include "platform/input_state.h"

#include "platform/utf8.h"

void InputState::MouseMoved(int x, int y) {
  mouse_x_ = x;
  mouse_y_ = y;
}

void InputState::LeftPressed() { ++mouse_hits_; }

void InputState::KeyPressed(int key, bool repeat) {
  if (!repeat && key >= 0 && key < static_cast<int>(key_hits_.size())) ++key_hits_[static_cast<size_t>(key)];
}

void InputState::QueueChar(uint16_t code) {
  if (char_count_ == CHAR_QUEUE_SIZE) return;
  chars_[static_cast<size_t>((char_head_ + char_count_) % CHAR_QUEUE_SIZE)] = code;
  ++char_count_;
}

void InputState::QueueText(std::string_view utf8) {
  for (char16_t code : TextFromUtf8(utf8)) QueueChar(code);
}

void InputState::FocusChanged() {
  mouse_hits_ = 0;
  key_hits_.fill(0);
  char_head_ = 0;
  char_count_ = 0;
}

void InputState::RequestClose() { close_requested_ = true; }

int InputState::TakeMouseHits() {
  int hits = mouse_hits_;
  mouse_hits_ = 0;
  return hits;
}

int InputState::TakeKeyHits(int key) {
  if (key < 0 || key >= static_cast<int>(key_hits_.size())) return 0;
  int hits = key_hits_[static_cast<size_t>(key)];
  key_hits_[static_cast<size_t>(key)] = 0;
  return hits;
}

int InputState::TakeChar() {
  if (char_count_ == 0) return 0;
  int code = chars_[static_cast<size_t>(char_head_)];
  char_head_ = (char_head_ + 1) % CHAR_QUEUE_SIZE;
  --char_count_;
  return code;
}

bool InputState::TakeCloseRequest() {
  bool requested = close_requested_;
  close_requested_ = false;
  return requested;
}
