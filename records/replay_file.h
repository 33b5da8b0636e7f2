// The replay file: one recorded game in a small binary format of our own, laid out field
// by field in docs/replay-format.md. Writing and reading only; what a replay means (the
// game it re-runs) is the verifier's and the program's business.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/replay_take.h"

inline constexpr char REPLAY_MAGIC[4] = {'M', 'H', 'R', 'P'};
constexpr uint16_t REPLAY_VERSION = 2;    // the newest layout this build reads and writes
constexpr size_t REPLAY_NAME_MAX = 80;    // bytes of UTF-8: 20 characters of up to 4 bytes
constexpr size_t REPLAY_RACE_MAX = 32;    // characters of a race code: a-z, 0-9 and '-'
// The frames unpack to at most this many bytes, and never to more than
// REPLAY_MAX_RATIO times their packed size beyond the first REPLAY_RAW_FLOOR bytes: a
// small file cannot make a reader take much memory.
constexpr size_t REPLAY_RAW_MAX = size_t{16} << 20;
constexpr size_t REPLAY_RAW_FLOOR = size_t{1} << 20;
constexpr size_t REPLAY_MAX_RATIO = 256;

// The screens' transition at the start of the first frame, as the shell had it.
struct ReplayShellStart {
  uint8_t screen = 0;       // the screen shown (the menu, where a game is started)
  uint8_t next_screen = 0;  // the screen a running transition goes to
  uint8_t fade_phase = 0;
  float fade = 0.0f;
};

struct ReplayFile {
  uint16_t rules_version = 1;  // the game's rules it was played under (files of layout 1: 1)
  uint64_t fingerprint = 0;    // of the pictures the game's hits depend on
  ReplayShellStart shell;
  int32_t finish_ms = -1;      // the game's finishing time; -1 when it did not finish
  std::string name;            // the name confirmed for the result, UTF-8; "" when none
  std::string race;            // the race's code; "" for free play
  ReplayTake take;             // the random state and the frames
};

// Whether a race code is one a file may hold: "" (free play), or 1 to 32 of a-z, 0-9, '-'.
bool IsRaceCode(std::string_view race);

// The file's bytes, in the newest layout. The name is cut to REPLAY_NAME_MAX bytes; a
// race code that IsRaceCode refuses is a fault of the caller and throws std::invalid_argument.
std::vector<uint8_t> EncodeReplay(const ReplayFile& replay);

// What a reader made of some bytes: the replay, or why the bytes are not one.
struct ReplayDecoding {
  bool ok = false;
  std::string error;       // "" when ok
  uint16_t version = 0;    // the file's layout
  size_t frame_count = 0;  // the frames the file holds (also when only the header was decoded)
  ReplayFile replay;
};
// Any bytes: a replay, or a refusal with its reason; never more memory than the limits allow.
ReplayDecoding DecodeReplay(std::span<const uint8_t> bytes);
// Only the fixed fields, the name and the race, without unpacking the frames (the checksum
// is still checked): what the table's bookkeeping needs to match a file with an entry.
ReplayDecoding DecodeReplayHeader(std::span<const uint8_t> bytes);

// Why the take's clock could not have come from the game's 16 ms frame timer: it runs
// backwards, or over some run of frames it advances less than that many ticks allow.
// "" when it could.
std::string ClockProblem(const ReplayTake& take);
