#include "records/replay_file.h"

#include <algorithm>
#include <cstring>

#include "platform/deflate.h"

namespace {

constexpr size_t HEADER_SIZE = 53;  // the fixed fields up to and with the name's length
constexpr size_t CRC_SIZE = 4;
constexpr int FRAME_TICK_MS = 16;   // the frame timer's period

void Put(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint64_t Get(std::span<const uint8_t> in, size_t at, int bytes) {
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(in[at + static_cast<size_t>(i)]) << (8 * i);
  return value;
}

// The bits of a float and back (the browser build's library has no std::bit_cast).
uint32_t FloatBits(float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}
float BitsFloat(uint32_t bits) {
  float value = 0.0f;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Signed differences as unsigned varints: small either way round.
uint32_t ZigZag(int32_t v) { return (static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31); }
int32_t UnZigZag(uint32_t v) { return static_cast<int32_t>(v >> 1) ^ -static_cast<int32_t>(v & 1); }

void PutVarint(std::vector<uint8_t>& out, uint32_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}

// Each read's value is kept as its difference from the previous value of its kind.
int32_t Delta(int32_t value, int32_t previous) {
  return static_cast<int32_t>(static_cast<uint32_t>(value) - static_cast<uint32_t>(previous));
}
int32_t Undelta(int32_t delta, int32_t previous) {
  return static_cast<int32_t>(static_cast<uint32_t>(previous) + static_cast<uint32_t>(delta));
}

std::vector<uint8_t> PackFrames(const ReplayTake& take) {
  std::vector<uint8_t> raw;
  raw.reserve(take.reads.size() * 2 + take.FrameCount());
  int32_t previous[READ_KIND_COUNT] = {};
  for (size_t f = 0; f < take.FrameCount(); ++f) {
    const size_t begin = take.FrameBegin(f);
    raw.push_back(static_cast<uint8_t>(take.frame_ends[f] - begin));
    for (size_t i = begin; i < take.frame_ends[f]; ++i) {
      const PlatformRead& read = take.reads[i];
      const auto kind = static_cast<size_t>(read.kind);
      raw.push_back(static_cast<uint8_t>(kind));
      if (read.kind == ReadKind::KEY_HITS) raw.push_back(read.key);
      PutVarint(raw, ZigZag(Delta(read.value, previous[kind])));
      previous[kind] = read.value;
    }
  }
  return raw;
}

// Reads the unpacked frames into take; "" when they are exactly the stated frames and reads.
class FrameReader {
 public:
  explicit FrameReader(std::span<const uint8_t> raw) : raw_(raw) {}

  std::string Read(size_t frames, size_t reads, ReplayTake& take) {
    take.frame_ends.reserve(frames);
    take.reads.reserve(reads);
    int32_t previous[READ_KIND_COUNT] = {};
    for (size_t f = 0; f < frames; ++f) {
      uint8_t count = 0;
      if (!Byte(count)) return "frames missing: the frame data ends in frame " + std::to_string(f);
      if (count == 0 || count > MAX_FRAME_READS) return "frame " + std::to_string(f) + " holds " + std::to_string(count) + " values";
      for (uint8_t i = 0; i < count; ++i) {
        PlatformRead read;
        uint8_t kind = 0;
        uint32_t zigzag = 0;
        if (!Byte(kind)) return "frames missing: the frame data ends in frame " + std::to_string(f);
        if (kind >= READ_KIND_COUNT) return "frame " + std::to_string(f) + " holds a value of unknown kind " + std::to_string(kind);
        read.kind = static_cast<ReadKind>(kind);
        if ((i == 0) != (read.kind == ReadKind::CLOSE_REQUEST)) {
          return "frame " + std::to_string(f) + " does not begin with its close request alone";
        }
        if (read.kind == ReadKind::KEY_HITS && !Byte(read.key)) return "frames missing: the frame data ends in frame " + std::to_string(f);
        if (!Varint(zigzag)) return "frame " + std::to_string(f) + " holds a broken number";
        read.value = Undelta(UnZigZag(zigzag), previous[kind]);
        previous[kind] = read.value;
        if (take.reads.size() == reads) return "the frames hold more values than the stated " + std::to_string(reads);
        take.reads.push_back(read);
      }
      take.frame_ends.push_back(static_cast<uint32_t>(take.reads.size()));
    }
    if (take.reads.size() != reads) return "the frames hold " + std::to_string(take.reads.size()) + " values, not the stated " + std::to_string(reads);
    if (at_ != raw_.size()) return "data past the frames: " + std::to_string(raw_.size() - at_) + " bytes after the last frame";
    return "";
  }

 private:
  bool Byte(uint8_t& out) {
    if (at_ >= raw_.size()) return false;
    out = raw_[at_++];
    return true;
  }
  bool Varint(uint32_t& out) {
    out = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      uint8_t b = 0;
      if (!Byte(b)) return false;
      if (shift == 28 && b > 0x0F) return false;
      out |= static_cast<uint32_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) return true;
    }
    return false;
  }

  std::span<const uint8_t> raw_;
  size_t at_ = 0;
};

struct Header {
  uint16_t version = 0;
  uint32_t frames = 0, reads = 0, raw_size = 0, packed_size = 0;
  size_t packed_at = 0;
};

// The fixed fields, the name and the checksum; "" when they hold together.
std::string ReadHeader(std::span<const uint8_t> bytes, ReplayFile& replay, Header& header) {
  if (bytes.size() < 4 || std::memcmp(bytes.data(), REPLAY_MAGIC, 4) != 0) return "not a replay file (no MHRP at its start)";
  if (bytes.size() < 6) return "the file is cut short in its header";
  header.version = static_cast<uint16_t>(Get(bytes, 4, 2));
  if (header.version == 0 || header.version > REPLAY_VERSION) {
    return "replay version " + std::to_string(header.version) + " is newer than this game reads (" + std::to_string(REPLAY_VERSION) + ")";
  }
  if (bytes.size() < HEADER_SIZE + CRC_SIZE) return "the file is cut short in its header";
  const size_t body = bytes.size() - CRC_SIZE;
  replay.fingerprint = Get(bytes, 8, 8);
  replay.take.rng_state = Get(bytes, 16, 8);
  replay.shell.screen = bytes[24];
  replay.shell.next_screen = bytes[25];
  replay.shell.fade_phase = bytes[26];
  replay.shell.fade = BitsFloat(static_cast<uint32_t>(Get(bytes, 28, 4)));
  replay.finish_ms = static_cast<int32_t>(Get(bytes, 32, 4));
  header.frames = static_cast<uint32_t>(Get(bytes, 36, 4));
  header.reads = static_cast<uint32_t>(Get(bytes, 40, 4));
  header.raw_size = static_cast<uint32_t>(Get(bytes, 44, 4));
  header.packed_size = static_cast<uint32_t>(Get(bytes, 48, 4));
  const size_t name_size = bytes[52];
  // The lengths first, so that a cut file is told as such rather than as a bad checksum.
  if (body < HEADER_SIZE + name_size + header.packed_size) return "frames missing: the file is cut short";
  if (body > HEADER_SIZE + name_size + header.packed_size) return "data past the frames: bytes after the packed frames";
  if (Get(bytes, body, 4) != Crc32(bytes.first(body))) return "bad checksum: the file is damaged or was changed";
  if (Get(bytes, 6, 2) != 0) return "unknown flags in the header";
  if (bytes[27] != 0) return "unknown flags in the header";
  if (!(replay.shell.fade >= 0.0f && replay.shell.fade <= 1.0f)) return "the starting fade is out of range";
  if (replay.finish_ms < -1) return "the finishing time is negative";
  if (name_size > REPLAY_NAME_MAX) return "the name is longer than " + std::to_string(REPLAY_NAME_MAX) + " bytes";
  if (header.frames == 0) return "frames missing: the replay has none";
  if (header.frames > MAX_TAKE_FRAMES) return "more than " + std::to_string(MAX_TAKE_FRAMES) + " frames";
  if (header.reads < header.frames || header.reads > uint64_t{header.frames} * MAX_FRAME_READS) {
    return "the stated number of values does not fit the stated frames";
  }
  if (header.packed_size == 0) return "frames missing: the file holds no packed frames";
  const size_t raw_cap = std::min(REPLAY_RAW_MAX, std::max(REPLAY_RAW_FLOOR, size_t{header.packed_size} * REPLAY_MAX_RATIO));
  if (header.raw_size > raw_cap || header.raw_size < uint64_t{header.reads} * 2) {
    return "the stated size of the frames (" + std::to_string(header.raw_size) + " bytes) is out of range";
  }
  replay.name.assign(reinterpret_cast<const char*>(bytes.data() + HEADER_SIZE), name_size);
  header.packed_at = HEADER_SIZE + name_size;
  return "";
}

ReplayDecoding Refuse(std::string why) {
  ReplayDecoding result;
  result.error = std::move(why);
  return result;
}

}  // namespace

std::vector<uint8_t> EncodeReplay(const ReplayFile& replay) {
  const std::vector<uint8_t> raw = PackFrames(replay.take);
  const std::vector<uint8_t> packed = Deflate(raw);
  const std::string name = replay.name.substr(0, REPLAY_NAME_MAX);
  std::vector<uint8_t> out(REPLAY_MAGIC, REPLAY_MAGIC + 4);
  Put(out, REPLAY_VERSION, 2);
  Put(out, 0, 2);
  Put(out, replay.fingerprint, 8);
  Put(out, replay.take.rng_state, 8);
  out.push_back(replay.shell.screen);
  out.push_back(replay.shell.next_screen);
  out.push_back(replay.shell.fade_phase);
  out.push_back(0);
  Put(out, FloatBits(replay.shell.fade), 4);
  Put(out, static_cast<uint32_t>(replay.finish_ms), 4);
  Put(out, replay.take.FrameCount(), 4);
  Put(out, replay.take.reads.size(), 4);
  Put(out, raw.size(), 4);
  Put(out, packed.size(), 4);
  out.push_back(static_cast<uint8_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
  out.insert(out.end(), packed.begin(), packed.end());
  Put(out, Crc32(out), 4);
  return out;
}

ReplayDecoding DecodeReplayHeader(std::span<const uint8_t> bytes) {
  ReplayDecoding result;
  Header header;
  result.error = ReadHeader(bytes, result.replay, header);
  result.ok = result.error.empty();
  return result;
}

ReplayDecoding DecodeReplay(std::span<const uint8_t> bytes) {
  ReplayDecoding result;
  Header header;
  result.error = ReadHeader(bytes, result.replay, header);
  if (!result.error.empty()) return result;
  std::vector<uint8_t> raw;
  std::string why = Inflate(bytes.subspan(header.packed_at, header.packed_size), header.raw_size, raw);
  if (!why.empty()) return Refuse(why);
  why = FrameReader(raw).Read(header.frames, header.reads, result.replay.take);
  if (!why.empty()) return Refuse(why);
  result.ok = true;
  return result;
}

std::string ClockProblem(const ReplayTake& take) {
  // Each frame timer wait ends on a tick of its own, 16 ms apart, and a frame reads the
  // clock after the previous frame's wait: over frames i < j the clock advances at least
  // 16 * (j - i - 2) ms (one tick may be lost at each end of the run).
  std::optional<int64_t> previous;
  int64_t most_ahead = INT64_MIN;  // max over the earlier frames of clock - 16 * frame
  size_t most_ahead_frame = 0;
  for (size_t f = 0; f < take.FrameCount(); ++f) {
    for (size_t i = take.FrameBegin(f); i < take.frame_ends[f]; ++i) {
      const PlatformRead& read = take.reads[i];
      if (read.kind != ReadKind::CLOCK) continue;
      if (previous && read.value < *previous) {
        return "the clock runs backwards in frame " + std::to_string(f) + " (" + std::to_string(*previous) + " then " +
               std::to_string(read.value) + ")";
      }
      previous = read.value;
      const int64_t ahead = read.value - int64_t{FRAME_TICK_MS} * static_cast<int64_t>(f);
      if (most_ahead != INT64_MIN && ahead < most_ahead - 2 * FRAME_TICK_MS) {
        return "the clock is too slow: from frame " + std::to_string(most_ahead_frame) + " to frame " + std::to_string(f) +
               " it advances less than the 16 ms frame timer allows";
      }
      if (ahead > most_ahead) {
        most_ahead = ahead;
        most_ahead_frame = f;
      }
    }
  }
  return "";
}
