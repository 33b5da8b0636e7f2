// A canvas that writes down what a backend's frame keeper hands it, and a small frame of
// calls to hand it: for the tests of drawing only what the screen does not show yet.
#pragma once

#include <string>
#include <vector>

#include "platform/still_frames.h"

struct RecordingCanvas {
  std::vector<std::string> calls;  // "clear", "image", "rect", "free" in the order received

  void Clear(const DrawState&) { calls.push_back("clear"); }
  void DrawImage(TImage&, int, float, float, const DrawState&) { calls.push_back("image"); }
  void DrawRect(float, float, float, float, const DrawState&) { calls.push_back("rect"); }
  void FreeTextures(TImage&) { calls.push_back("free"); }
};

// A frame as the game would make it: a clear, two frames of one image, a rectangle.
struct StillFramesFixture {
  TImage image;
  TImage other;
  RecordingCanvas canvas;
  StillFrames frames;

  StillFramesFixture() {
    image.frames.resize(2);
    other.frames.resize(2);
  }

  std::vector<FrameCall> Frame() {
    DrawState state;
    state.clear_r = 154;
    state.blend = 3;
    std::vector<FrameCall> calls = {{FrameCall::CLEAR, nullptr, 0, 0, 0, 0, 0, state},
                                    {FrameCall::IMAGE, &image, 0, 10, 20, 0, 0, state},
                                    {FrameCall::IMAGE, &image, 1, 30, 20, 0, 0, state}};
    state.r = 200;
    calls.push_back({FrameCall::RECT, nullptr, 0, 5, 6, 70, 8, state});
    return calls;
  }

  // Makes the frame through the keeper, completes it and presents it when it is drawn;
  // true when it was drawn.
  bool Play(const std::vector<FrameCall>& calls) {
    for (const FrameCall& call : calls) {
      switch (call.kind) {
        case FrameCall::CLEAR:
          frames.Clear(canvas, call.state);
          break;
        case FrameCall::IMAGE:
          frames.DrawImage(canvas, *call.image, call.frame, call.x, call.y, call.state);
          break;
        case FrameCall::RECT:
          frames.DrawRect(canvas, call.x, call.y, call.width, call.height, call.state);
          break;
      }
    }
    const bool drawn = frames.Finish(canvas);
    if (drawn) frames.Presented();
    return drawn;
  }
};
