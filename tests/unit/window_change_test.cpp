// What the desktop window's events mean for the picture in it: after a frame that was not
// drawn because the window showed it already, an event that may have cost the window its
// picture has the same frame drawn again, and minimising stops drawing until restored.
#include "platform/sdl/window_change.h"

#include <gtest/gtest.h>

#include "support/still_frames_fixture.h"

namespace {

// Only the type and the window event id are set; the rest of the event is zeroed.
SDL_Event WindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = static_cast<uint8_t>(id);
  return event;
}

// A non-window event, zeroed apart from its type.
SDL_Event OtherEvent(SDL_EventType type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

// Each case gets a fresh fixture. The first frame is drawn, and the same frame again is skipped as
// still. The event then decides whether that same frame is drawn a third time: focus changes,
// moves and render target resets force it, while close, input, minimise and hide do not.
TEST(WindowChangeTest, EventsThatMayLoseThePictureHaveAStillFrameDrawnAgain) {
  const struct Case {
    const char* what;
    SDL_Event event;
    bool drawn;  // the still frame after the event
  } cases[] = {
      {"expose", WindowEvent(SDL_WINDOWEVENT_EXPOSED), true},
      {"restore", WindowEvent(SDL_WINDOWEVENT_RESTORED), true},
      {"shown", WindowEvent(SDL_WINDOWEVENT_SHOWN), true},
      {"maximised", WindowEvent(SDL_WINDOWEVENT_MAXIMIZED), true},
      {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), true},
      {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), true},
      {"moved", WindowEvent(SDL_WINDOWEVENT_MOVED), true},
      {"resized", WindowEvent(SDL_WINDOWEVENT_RESIZED), true},
      {"size changed (full screen)", WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), true},
      {"another display", WindowEvent(SDL_WINDOWEVENT_DISPLAY_CHANGED), true},
      {"render targets reset", OtherEvent(SDL_RENDER_TARGETS_RESET), true},
      {"close box", WindowEvent(SDL_WINDOWEVENT_CLOSE), false},
      {"mouse motion", OtherEvent(SDL_MOUSEMOTION), false},
      {"key", OtherEvent(SDL_KEYDOWN), false},
      {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), false},
      {"hidden", WindowEvent(SDL_WINDOWEVENT_HIDDEN), false},
  };
  for (const Case& c : cases) {
    StillFramesFixture window;
    ASSERT_TRUE(window.Play(window.Frame()));
    ASSERT_FALSE(window.Play(window.Frame())) << c.what << ": expected the still frame skipped before the event";
    NoteWindowChange(c.event, window.frames);
    EXPECT_EQ(window.Play(window.Frame()), c.drawn)
        << c.what << ": expected the still frame " << (c.drawn ? "drawn again" : "not drawn") << " after the event";
  }
}

TEST(WindowChangeTest, AMinimisedWindowDrawsNothingUntilRestored) {
  for (SDL_WindowEventID away : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN}) {
    for (SDL_WindowEventID back : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_EXPOSED}) {
      StillFramesFixture window;
      ASSERT_TRUE(window.Play(window.Frame()));
      // Going away is followed by a focus loss, which alone would force a redraw, to show that
      // being away wins over it.
      NoteWindowChange(WindowEvent(away), window.frames);
      NoteWindowChange(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), window.frames);
      // Clearing the record makes the emptiness check see only the calls made while away.
      window.canvas.calls.clear();
      std::vector<FrameCall> moving = window.Frame();
      for (int i = 0; i < 3; ++i) {
        // Moving the second call changes every frame, so a skip here comes from being away rather
        // than from the still frame rule.
        moving[1].y += 1.0f;
        EXPECT_FALSE(window.Play(moving)) << "event " << away << ": expected no frame drawn while away";
      }
      EXPECT_TRUE(window.canvas.calls.empty()) << "event " << away << ": expected nothing on the canvas";
      // Any one of restore, show or expose brings drawing back with the first frame that follows.
      NoteWindowChange(WindowEvent(back), window.frames);
      EXPECT_TRUE(window.Play(moving)) << "events " << away << ", " << back << ": expected the frame drawn when back";
    }
  }
}

}  // namespace
