// Keeps a still screen from being drawn again. A drawing backend hands each frame's calls
// here as the game makes them and draws them on its canvas only once the frame is
// complete and differs from the frame on screen, or the screen may have lost its
// picture; a hidden window draws nothing. The game still makes every frame and its
// clock, input and timers run as before: only the drawing below them is saved.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/draw_state.h"
#include "platform/image.h"

// One call of a frame, with everything that decides the pixels it draws. Images are told
// apart by their address: an image going away makes the screen count as lost, so a new
// image at the same address is never taken for the old one.
struct FrameCall {
  enum Kind : uint8_t { CLEAR, IMAGE, RECT } kind = CLEAR;
  TImage* image = nullptr;  // IMAGE: the picture and its frame
  int frame = 0;
  float x = 0, y = 0, width = 0, height = 0;  // as the game passed them
  DrawState state;

  bool operator==(const FrameCall&) const = default;
};

class StillFrames {
 public:
  // The backend's calls as the game makes them, on the way to its canvas. A call is kept
  // with its frame, and drawn at once only when its frame is already being drawn (a call
  // after Finish). A frame begins with its clear.
  template <class Canvas>
  void Clear(Canvas& canvas, const DrawState& state) {
    calls_.clear();
    drawing_ = false;
    Add(canvas, {FrameCall::CLEAR, nullptr, 0, 0, 0, 0, 0, state});
  }
  // The image's list of textures grows to the frame, so that the image, when it goes,
  // has the backend free them, which draws a frame that uses it first (FreeTextures).
  template <class Canvas>
  void DrawImage(Canvas& canvas, TImage& image, int frame, float x, float y, const DrawState& state) {
    image.TextureSlot(frame);
    Add(canvas, {FrameCall::IMAGE, &image, frame, x, y, 0, 0, state});
  }
  template <class Canvas>
  void DrawRect(Canvas& canvas, float x, float y, float width, float height, const DrawState& state) {
    Add(canvas, {FrameCall::RECT, nullptr, 0, x, y, width, height, state});
  }
  // The image is going: the frame made so far is drawn while it exists, and the screen
  // no longer counts as showing a frame that knew it.
  template <class Canvas>
  void FreeTextures(Canvas& canvas, TImage& image) {
    if (!drawing_ && !calls_.empty()) Draw(canvas);
    lost_ = true;
    canvas.FreeTextures(image);
  }

  // Called by the backend once the frame is complete (before its timer's wait, and at the
  // latest at the flip): draws the frame on the canvas when it must be, and says whether
  // it was drawn and so is to be presented. Drawing it once more is harmless.
  template <class Canvas>
  bool Finish(Canvas& canvas) {
    if (drawing_) return true;
    if (hidden_ || !MustDraw()) return false;
    Draw(canvas);
    return true;
  }
  // The frame drawn is on screen now (the backend presented it).
  void Presented();

  // The window may have lost its picture (exposed, restored, resized, moved, focus changed,
  // context lost): the next frame is drawn whatever it holds.
  void ScreenLost() { lost_ = true; }
  // While hidden (minimised, a tab out of sight) no frame is drawn; shown again, the
  // screen counts as lost.
  void SetHidden(bool hidden);

 private:
  template <class Canvas>
  void Add(Canvas& canvas, const FrameCall& call) {
    calls_.push_back(call);
    if (drawing_) Replay(canvas, call);
  }
  bool MustDraw() const { return lost_ || calls_ != shown_; }
  template <class Canvas>
  void Draw(Canvas& canvas) {
    drawing_ = true;
    for (const FrameCall& call : calls_) Replay(canvas, call);
  }
  template <class Canvas>
  static void Replay(Canvas& canvas, const FrameCall& call) {
    switch (call.kind) {
      case FrameCall::CLEAR:
        canvas.Clear(call.state);
        return;
      case FrameCall::IMAGE:
        canvas.DrawImage(*call.image, call.frame, call.x, call.y, call.state);
        return;
      case FrameCall::RECT:
        canvas.DrawRect(call.x, call.y, call.width, call.height, call.state);
        return;
    }
  }

  std::vector<FrameCall> calls_;  // the frame being made
  std::vector<FrameCall> shown_;  // the frame on screen
  bool drawing_ = false;          // the frame being made has gone to the canvas
  bool lost_ = true;              // the screen may not show shown_; nothing is shown at first
  bool hidden_ = false;
};
