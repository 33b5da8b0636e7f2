#include "platform/replay_take.h"

#include <algorithm>

#include "platform/backend.h"
#include "platform/game_marks.h"
#include "platform/random.h"

namespace {

// Recording: the reads of the frame under way are always kept (a game is only known to
// start in the middle of its first frame); they are dropped at the next frame unless
// that frame reset a game.
struct Recorder {
  ReplayTake current;
  bool recording = false;
  bool frame_open = false;
  std::optional<ReplayTake> finished;
};

struct Player {
  ReplayTake take;
  bool active = false;
  bool paced = false;
  bool live_after = false;   // once the take is over the game gets the live input
  bool over = false;         // the take has ended: no frames left, its game left, or a desync
  size_t frame = 0;          // the frame being played, once one has begun
  size_t next_read = 0;
  PlaybackReport report;
  int last_clock = 0;        // the last values handed out, held once the take is over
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

// The first clock value of a frame of the take, if it reads one.
std::optional<int> FrameClock(size_t frame) {
  const ReplayTake& take = player.take;
  for (size_t i = take.FrameBegin(frame); i < take.frame_ends[frame]; ++i) {
    if (take.reads[i].kind == ReadKind::CLOCK) return take.reads[i].value;
  }
  return std::nullopt;
}

// What the game sees once the take is over: no input, the mouse where it was (or, for a
// take that hands over, the live input), the clock running on from the take's last value.
int ValueAfterTake(ReadKind kind, int live) {
  if (player.live_after && kind != ReadKind::CLOCK) return live;
  switch (kind) {
    case ReadKind::CLOCK: {
      const int64_t since = HasBackend() && player.paced ? CurrentBackend().Millisecs() - player.real_over_ms : 0;
      return static_cast<int>(player.last_clock + since);
    }
    case ReadKind::MOUSE_X:
      return player.last_mouse_x;
    case ReadKind::MOUSE_Y:
      return player.last_mouse_y;
    default:
      return 0;
  }
}

void Remember(ReadKind kind, int value) {
  if (kind == ReadKind::CLOCK) player.last_clock = value;
  if (kind == ReadKind::MOUSE_X) player.last_mouse_x = value;
  if (kind == ReadKind::MOUSE_Y) player.last_mouse_y = value;
}

int PlayRead(ReadKind kind, int key, int live) {
  if (player.over) return ValueAfterTake(kind, live);
  const ReplayTake& take = player.take;
  if (player.next_read >= take.frame_ends[player.frame]) {
    Desync(FrameText(player.frame) + ": the game read a " + ReadKindName(kind) + " beyond the recorded values");
    return ValueAfterTake(kind, live);
  }
  const PlatformRead& read = take.reads[player.next_read];
  if (read.kind != kind || (kind == ReadKind::KEY_HITS && read.key != key)) {
    Desync(FrameText(player.frame) + ": the game read a " + ReadKindName(kind) + " where the replay holds a " +
           ReadKindName(read.kind));
    return ValueAfterTake(kind, live);
  }
  ++player.next_read;
  Remember(kind, read.value);
  return read.value;
}

bool PlayFrameStart() {
  if (player.over) return false;
  const ReplayTake& take = player.take;
  if (player.report.frames_played > 0) {
    if (player.next_read != take.frame_ends[player.frame]) {
      Desync(FrameText(player.frame) + ": the game read fewer values than the replay holds");
      return false;
    }
    ++player.frame;
  }
  if (player.frame >= take.FrameCount()) {
    EndPlayback();
    return false;
  }
  if (player.report.frames_played == 0 && HasBackend()) player.real_base_ms = CurrentBackend().Millisecs();
  ++player.report.frames_played;
  return PlayRead(ReadKind::CLOSE_REQUEST, 0, 0) != 0;
}

// A take that hands over to the live input is recorded as the game's own: the game saw
// exactly its values, and then goes on as played. Watching and verifying record nothing.
bool Recordable() { return !player.active || player.live_after; }

void RecordFrameStart(bool close) {
  ReplayTake& current = recorder.current;
  if (recorder.recording) {
    current.frame_ends.push_back(static_cast<uint32_t>(current.reads.size()));
    if (current.FrameCount() >= MAX_TAKE_FRAMES) {
      // Too long to keep: this game is not recorded any further.
      current = ReplayTake{};
      recorder.recording = false;
    }
  }
  if (!recorder.recording) {
    current.reads.clear();
    current.frame_ends.clear();
    current.rng_state = RndState();
  }
  current.reads.push_back({ReadKind::CLOSE_REQUEST, 0, close ? 1 : 0});
}

void RecordRead(ReadKind kind, int key, int value) {
  ReplayTake& current = recorder.current;
  const size_t begin = current.FrameBegin(current.FrameCount());
  // A frame that reads more than any frame of the game does is not the game's: stop
  // recording rather than write a file that no reader would take.
  if (current.reads.size() - begin >= MAX_FRAME_READS) {
    recorder.recording = false;
    current.reads.resize(begin);
  }
  current.reads.push_back({kind, static_cast<uint8_t>(key), value});
}

}  // namespace

const char* ReadKindName(ReadKind kind) {
  switch (kind) {
    case ReadKind::CLOSE_REQUEST:
      return "close request";
    case ReadKind::CLOCK:
      return "clock";
    case ReadKind::MOUSE_X:
      return "mouse x";
    case ReadKind::MOUSE_Y:
      return "mouse y";
    case ReadKind::MOUSE_HITS:
      return "press count";
    case ReadKind::KEY_HITS:
      return "key hit count";
    case ReadKind::CHAR:
      return "typed character";
  }
  return "value";
}

void MarkGameStart() {
  if (player.active && player.frame == 0 && player.report.frames_played == 1) player.report.started_game = true;
  if (Recordable()) recorder.recording = true;
}

void MarkGameEnd() {
  if (player.active && !player.over) {
    player.report.left_game = true;
    player.report.left_in_frame = player.frame;
    if (player.frame + 1 != player.take.FrameCount()) {
      Desync("the game screen was left in " + FrameText(player.frame) + ", but the replay goes on to frame " +
             std::to_string(player.take.FrameCount() - 1));
    } else if (player.next_read != player.take.reads.size()) {
      Desync("the game screen was left in " + FrameText(player.frame) + " before the game read all its values");
    } else {
      EndPlayback();
    }
  }
  if (!Recordable() || !recorder.recording) return;
  recorder.current.frame_ends.push_back(static_cast<uint32_t>(recorder.current.reads.size()));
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
    player.take_base_ms = FrameClock(0).value_or(0);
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

bool FrameStart(bool live_close) {
  const bool close = player.active ? PlayFrameStart() || (player.paced && live_close) : live_close;
  if (Recordable()) RecordFrameStart(close);
  return close;
}

int Read(ReadKind kind, int key, int live) {
  // Before its first frame (the program's start-up) a playback hands out live values.
  const bool played = player.active && (player.report.frames_played > 0 || player.over);
  const int value = played ? PlayRead(kind, key, live) : live;
  if (Recordable()) RecordRead(kind, key, value);
  return value;
}

std::optional<int64_t> NextFrameDue() {
  if (!player.active || !player.paced || player.over) return std::nullopt;
  const size_t next = player.frame + 1;
  if (next >= player.take.FrameCount()) return std::nullopt;
  const std::optional<int> clock = FrameClock(next);
  if (!clock) return std::nullopt;
  return player.real_base_ms + (*clock - player.take_base_ms);
}

bool Watching() { return player.active && player.paced && !player.live_after; }

}  // namespace take_seam
