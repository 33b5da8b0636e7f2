#include "platform/replay_take.h"

#include "platform/backend.h"
#include "platform/game_marks.h"
#include "platform/random.h"

namespace {

// Recording: the sample of the frame under way is always kept (a game is only known to
// start in the middle of its first frame), with the generator's state at the frame's
// start; a take begins with them when that frame resets a game.
struct Recorder {
  ReplayTake current;
  bool recording = false;
  InputSample frame;        // the sample of the frame under way
  uint64_t frame_rng = 0;   // the generator when the frame under way began
  std::optional<ReplayTake> finished;
};

struct Player {
  ReplayTake take;
  bool active = false;
  bool paced = false;
  bool live_after = false;   // once the take is over the game gets the live input
  bool over = false;         // the take has ended: no frames left, its game left, or a desync
  size_t frame = 0;          // the frame being played, once one has begun
  PlaybackReport report;
  int last_clock = 0;        // the last sample's clock and mouse, held once the take is over
  int last_mouse_x = 0;
  int last_mouse_y = 0;
  int64_t real_base_ms = 0;  // backend clock at the first frame
  int take_base_ms = 0;      // the take's clock in its first frame
  int64_t real_over_ms = 0;  // backend clock when the take ended
};

Recorder recorder;
Player player;

std::string FrameText(size_t frame) { return "frame " + std::to_string(frame); }

void EndPlayback() {
  player.over = true;
  player.real_over_ms = HasBackend() ? CurrentBackend().Millisecs() : 0;
}

void Desync(const std::string& what) {
  if (player.report.desync.empty()) player.report.desync = what;
  EndPlayback();
}

// What the game sees once the take is over: no input, the mouse where it was (or, for a
// take that hands over, the live input), the clock running on from the take's last value.
InputSample SampleAfterTake(InputSample live) {
  const int64_t since = HasBackend() && player.paced ? CurrentBackend().Millisecs() - player.real_over_ms : 0;
  const auto clock = static_cast<int32_t>(player.last_clock + since);
  if (player.live_after) {
    live.clock = clock;
    return live;
  }
  InputSample held;
  held.clock = clock;
  held.mouse_x = player.last_mouse_x;
  held.mouse_y = player.last_mouse_y;
  return held;
}

InputSample PlayFrameStart(const InputSample& live) {
  const ReplayTake& take = player.take;
  if (!player.over && player.report.frames_played > 0) {
    if (player.frame == 0 && !player.report.started_game) {
      Desync("the first frame does not start a game");
    } else {
      ++player.frame;
    }
  }
  if (!player.over && player.frame >= take.FrameCount()) {
    if (player.live_after) {
      EndPlayback();
    } else {
      Desync("the frames ran out while the game was still running, after " + FrameText(take.FrameCount() - 1));
    }
  }
  if (player.over) return SampleAfterTake(live);
  if (player.report.frames_played == 0 && HasBackend()) player.real_base_ms = CurrentBackend().Millisecs();
  ++player.report.frames_played;
  InputSample sample = take.frames[player.frame];
  player.last_clock = sample.clock;
  player.last_mouse_x = sample.mouse_x;
  player.last_mouse_y = sample.mouse_y;
  // Watching, the live close box (or Escape) leaves.
  if (player.paced && live.close) sample.close = true;
  return sample;
}

// A take that hands over to the live input is recorded as the game's own: the game saw
// exactly its samples, and then goes on as played. Watching and verifying record nothing.
bool Recordable() { return !player.active || player.live_after; }

void RecordFrameStart(const InputSample& sample) {
  if (recorder.recording) {
    if (recorder.current.FrameCount() >= MAX_TAKE_FRAMES) {
      // Too long to keep: this game is not recorded any further.
      recorder.current = ReplayTake{};
      recorder.recording = false;
    } else {
      recorder.current.frames.push_back(sample);
    }
  }
  recorder.frame = sample;
  recorder.frame_rng = RndState();
}

}  // namespace

void MarkGameStart() {
  if (player.active && player.frame == 0 && player.report.frames_played == 1) player.report.started_game = true;
  if (!Recordable() || recorder.recording) return;
  recorder.recording = true;
  recorder.current = ReplayTake{};
  recorder.current.rng_state = recorder.frame_rng;
  recorder.current.frames.push_back(recorder.frame);
}

void MarkGameEnd() {
  if (player.active && !player.over) {
    player.report.left_game = true;
    player.report.left_in_frame = player.frame;
    if (player.frame + 1 != player.take.FrameCount()) {
      Desync("the game screen was left in " + FrameText(player.frame) + ", but the replay goes on to frame " +
             std::to_string(player.take.FrameCount() - 1));
    } else {
      EndPlayback();
    }
  }
  if (!Recordable() || !recorder.recording) return;
  recorder.finished = std::move(recorder.current);
  recorder.current = ReplayTake{};
  recorder.recording = false;
}

std::optional<ReplayTake> TakeFinishedGame() {
  std::optional<ReplayTake> taken = std::move(recorder.finished);
  recorder.finished.reset();
  return taken;
}

bool RecordingGame() { return recorder.recording; }

void StartPlayback(ReplayTake take, bool paced, bool live_after) {
  recorder = Recorder{};
  player = Player{};
  SetRndState(take.rng_state);
  player.take = std::move(take);
  player.active = true;
  player.paced = paced;
  player.live_after = live_after;
  if (player.take.FrameCount() > 0) {
    player.take_base_ms = player.take.frames[0].clock;
  } else {
    EndPlayback();
  }
}

bool PlayingBack() { return player.active && !player.over; }
const PlaybackReport& Playback() { return player.report; }

void ResetTakes() {
  recorder = Recorder{};
  player = Player{};
}

namespace take_seam {

InputSample FrameStart(InputSample live) {
  InputSample sample = player.active ? PlayFrameStart(live) : std::move(live);
  if (Recordable()) RecordFrameStart(sample);
  return sample;
}

std::optional<int64_t> NextFrameDue() {
  if (!player.active || !player.paced || player.over) return std::nullopt;
  const size_t next = player.frame + 1;
  if (next >= player.take.FrameCount()) return std::nullopt;
  return player.real_base_ms + (player.take.frames[next].clock - player.take_base_ms);
}

bool Watching() { return player.active && player.paced && !player.live_after; }

}  // namespace take_seam
