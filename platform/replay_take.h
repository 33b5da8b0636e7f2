// A game as the platform saw it: the random generator's state when the game was reset and,
// frame by frame, the input the platform sampled for the frame. The platform records one
// take per game (from the reset until the game screen is left) and can play a take back,
// handing the game each frame's recorded sample instead of the live one. What the game
// reads within a frame, and in which order, does not matter to a take. The game never
// learns which of the two happens; only the replay file, the program (which keeps the
// files and picks what to watch) and the verifier use this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input_state.h"

struct ReplayTake {
  uint64_t rng_state = 0;            // the random generator at the start of the first frame
  std::vector<InputSample> frames;   // each frame's sample

  size_t FrameCount() const { return frames.size(); }
};

// A take stops recording past this many frames (over four hours of play): a game left
// running for days would otherwise fill the memory. Files never hold more.
constexpr size_t MAX_TAKE_FRAMES = size_t{1} << 20;

// The take of the game whose screen was left last, handed out once; none when no game
// has ended since the last asking. The frame loop asks after each frame.
std::optional<ReplayTake> TakeFinishedGame();
// True from the frame of a game's reset until its screen is left (while not playing back).
bool RecordingGame();

// How a playback went, for the verifier and the program.
struct PlaybackReport {
  size_t frames_played = 0;    // frames begun while the take lasted
  bool started_game = false;   // the first frame reset a game
  bool left_game = false;      // the game screen was left while the take lasted
  size_t left_in_frame = 0;    // the frame in which it was left
  std::string desync;          // where and how the game went another way than the take; "" when it did not
};

// Plays the take from the next frame on: restores its random state, then hands the game
// the recorded samples. Paced: the frames are shown at the take's own clock, live Escape
// or the close box ends the program, and once the take is over the game sees no input
// and a clock running on in real time. Unpaced (the verifier): frames run as fast as
// they are asked for. A take that hands over (live_after) gives the game the live input
// once it is over, as if the player had played it, and live Escape is the game's; its
// game is recorded as one played (TakeFinishedGame hands it out), while watching and
// verifying record nothing. For a test that needs a recorded game to get to its end.
void StartPlayback(ReplayTake take, bool paced, bool live_after = false);
// True while a take is played, from StartPlayback until its frames or its game end.
bool PlayingBack();
const PlaybackReport& Playback();
// Forgets any recording and playback (a new backend, a new run).
void ResetTakes();

// The platform's own calls (platform.cpp), not the game's.
namespace take_seam {
// The start of a frame: takes the live sample and gives the one the frame sees (the
// recorded one while playing back), recording it while a game runs.
InputSample FrameStart(InputSample live);
// While a paced playback lasts, the backend clock time at which the next frame is due;
// none otherwise (the frame timer then waits as usual).
std::optional<int64_t> NextFrameDue();
// Whether playback is paced (watching): live Escape then leaves.
bool Watching();
}  // namespace take_seam
