/*
 * Holds polled input between the backend's events and the game's reads. The event methods add to a
 * mouse hit count, per-key hit counts and a ring queue of typed characters, and each Take method
 * hands one of these out and zeroes it. TakeSample drains everything that arrived since the last
 * sample into an InputSample. Apply merges such a sample into another state that still holds what
 * the game has not read.
 */
#include "platform/input_state.h"

#include <algorithm>
#include <climits>

#include "platform/utf8.h"

namespace {

// Counts that nobody reads stop growing rather than wrap.
int SaturatingAdd(int count, int32_t more) {
  // A negative `more` adds nothing, and the sum is capped: INT_MAX - 1 plus 5 stays at INT_MAX
  // instead of wrapping to a negative count.
  return static_cast<int>(std::clamp<int64_t>(int64_t{count} + std::max<int32_t>(more, 0), 0, INT_MAX));
}

}  // namespace

void InputState::MouseMoved(int x, int y) {
  mouse_x_ = x;
  mouse_y_ = y;
}

void InputState::LeftPressed() { ++mouse_hits_; }

void InputState::KeyPressed(int key, bool repeat) {
  // Keys outside 0..255 are ignored, as are auto-repeats, so holding a key down counts as one hit.
  if (!repeat && key >= 0 && key < static_cast<int>(key_hits_.size())) ++key_hits_[static_cast<size_t>(key)];
}

void InputState::QueueChar(uint16_t code) {
  // When the queue is full the new character is dropped and the waiting ones are kept.
  if (char_count_ == CHAR_QUEUE_SIZE) return;
  // The slot after the last waiting character wraps around: head 250 with 10 waiting writes slot
  // 4.
  chars_[static_cast<size_t>((char_head_ + char_count_) % CHAR_QUEUE_SIZE)] = code;
  ++char_count_;
}

void InputState::QueueText(std::string_view utf8) {
  constexpr char32_t REPLACEMENT = 0xFFFD;
  // U+1F600, for example, is queued as 0xFFFD.
  for (char32_t code : DecodeUtf8(utf8)) QueueChar(static_cast<uint16_t>(code > 0xFFFF ? REPLACEMENT : code));
}

void InputState::FocusChanged() {
  focus_changed_ = true;
  // Only counts and queued characters are forgotten; the mouse position and a pending close
  // request survive a focus change.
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

InputSample InputState::TakeSample() {
  InputSample sample;
  sample.close = TakeCloseRequest();
  sample.mouse_x = mouse_x_;
  sample.mouse_y = mouse_y_;
  // The flag goes out with this sample only; the next sample reports cleared only after another
  // focus change.
  sample.cleared = focus_changed_;
  focus_changed_ = false;
  sample.presses = TakeMouseHits();
  // Walking the whole array yields the keys in ascending order and only those with hits, as
  // InputSample.keys requires.
  for (size_t key = 0; key < key_hits_.size(); ++key) {
    if (key_hits_[key] > 0) sample.keys.push_back({static_cast<uint8_t>(key), key_hits_[key]});
    key_hits_[key] = 0;
  }
  sample.chars.reserve(static_cast<size_t>(char_count_));
  while (char_count_ > 0) sample.chars.push_back(static_cast<uint16_t>(TakeChar()));
  return sample;
}

void InputState::Apply(const InputSample& sample) {
  if (sample.cleared) FocusChanged();
  // FocusChanged set the flag again, so it is cleared here to keep this state from reporting the
  // sample's focus change a second time.
  focus_changed_ = false;
  MouseMoved(sample.mouse_x, sample.mouse_y);
  mouse_hits_ = SaturatingAdd(mouse_hits_, sample.presses);
  // A key is a uint8_t, so it always indexes inside the 256 counts.
  for (const KeyCount& count : sample.keys) key_hits_[count.key] = SaturatingAdd(key_hits_[count.key], count.hits);
  // Characters beyond the queue's free room are dropped by QueueChar.
  for (uint16_t code : sample.chars) QueueChar(code);
}
