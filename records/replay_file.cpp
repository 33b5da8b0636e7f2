/*
 * Turns a ReplayFile into bytes and bytes back into a ReplayFile, or into the reason they are not
 * one. EncodeReplay packs the frames into a stream of varints with PackFrames, deflates that
 * stream, then writes the header through EachField, followed by the name, the race, the packed
 * frames and a trailing CRC32. DecodeReplay runs ReadHeader, which checks the magic, the layout,
 * the exact length, the checksum and every range. It then inflates the frames to the stated raw
 * size, and FrameReader rebuilds the samples for layout 1 or layout 2. ClockProblem separately
 * tests a take's clock against the 16 ms frame timer.
 */
#include "records/replay_file.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "platform/deflate.h"

namespace {

// The trailing CRC32 of every byte before it, stored low byte first like every other number.
constexpr size_t CRC_SIZE = 4;
constexpr int FRAME_TICK_MS = 16;   // the frame timer's period

// Little-endian, low byte first: Put(out, 0x0102, 2) appends 0x02 then 0x01.
void Put(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Does no bounds check, so the caller must know that bytes at..at+bytes-1 exist; ReadHeader checks
// the length before each use.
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
// Undoes ZigZag, which maps 0, -1, 1, -2 to 0, 1, 2, 3. For example, -3 becomes 5, and 5 becomes
// (5 >> 1) ^ -1 = 2 ^ -1 = -3.
int32_t UnZigZag(uint32_t v) { return static_cast<int32_t>(v >> 1) ^ -static_cast<int32_t>(v & 1); }

// Writes 7 bits a byte, low bits first, with the high bit set while more bytes follow; 300 becomes
// 0xAC 0x02, and a uint32 takes at most five bytes.
void PutVarint(std::vector<uint8_t>& out, uint32_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}

// Most numbers are kept as their difference from the previous one of their kind.
int32_t Delta(int32_t value, int32_t previous) {
  // The subtraction is done in unsigned arithmetic so that it wraps instead of overflowing a
  // signed int; Undelta wraps back the same way, so any two int32 values round-trip.
  return static_cast<int32_t>(static_cast<uint32_t>(value) - static_cast<uint32_t>(previous));
}
int32_t Undelta(int32_t delta, int32_t previous) {
  return static_cast<int32_t>(static_cast<uint32_t>(previous) + static_cast<uint32_t>(delta));
}

// The fixed fields of the header, in every layout.
struct Header {
  uint32_t magic = 0;
  uint16_t version = 0;
  uint16_t flags = 0;              // 0; anything else is refused
  uint64_t fingerprint = 0;
  uint64_t rng_state = 0;
  uint8_t screen = 0, next_screen = 0, fade_phase = 0;
  uint8_t reserved = 0;            // 0; anything else is refused
  uint32_t fade_bits = 0;
  uint32_t finish = 0;             // an i32
  uint32_t frames = 0;
  uint32_t values = 0;             // layout 1: all frames' values together
  uint16_t rules_version = 1;      // layout 2 on; layout 1 files count as rules version 1
  uint16_t reserved2 = 0;          // layout 2 on; 0
  uint32_t raw_size = 0;
  uint32_t packed_size = 0;
  uint8_t name_size = 0;
  uint8_t race_size = 0;           // layout 2 on
};

// The header's fields in the file's order, for the layout in header.version (read before
// anything that depends on it): the one description the reader and the writer follow.
template <typename Field>
void EachField(Header& header, Field&& field) {
  field(header.magic);
  field(header.version);
  field(header.flags);
  field(header.fingerprint);
  field(header.rng_state);
  field(header.screen);
  field(header.next_screen);
  field(header.fade_phase);
  field(header.reserved);
  field(header.fade_bits);
  field(header.finish);
  field(header.frames);
  // Layout 1 has a four-byte values count where layout 2 has rules_version and reserved2 (also
  // four bytes together); layout 2 also adds race_size.
  if (header.version == 1) {
    field(header.values);
  } else {
    field(header.rules_version);
    field(header.reserved2);
  }
  field(header.raw_size);
  field(header.packed_size);
  field(header.name_size);
  if (header.version >= 2) field(header.race_size);
}

// The header's size in a layout.
size_t HeaderSize(uint16_t version) {
  // Sums the sizes of the fields EachField visits: 53 bytes for layout 1 and 54 for layout 2.
  Header header;
  header.version = version;
  size_t size = 0;
  EachField(header, [&size](auto& value) { size += sizeof value; });
  return size;
}

// Layout 2's frame flags.
constexpr uint8_t FRAME_CLOSE = 1, FRAME_CLEARED = 2, FRAME_PRESSES = 4, FRAME_KEYS = 8, FRAME_CHARS = 16;
constexpr size_t FRAME_MIN_BYTES = 4;  // the flags and three one-byte numbers

// Each frame becomes a flags byte followed by the zigzag differences of clock, mouse x and mouse y
// from the previous frame; the first frame is compared with a default InputSample, as ReadSamples
// does. Then come the optional presses, the keys and the typed characters, each present only when
// its flag is set.
std::vector<uint8_t> PackFrames(const ReplayTake& take) {
  std::vector<uint8_t> raw;
  raw.reserve(take.FrameCount() * (FRAME_MIN_BYTES + 1));
  InputSample previous;
  for (const InputSample& frame : take.frames) {
    const uint8_t flags = (frame.close ? FRAME_CLOSE : 0) | (frame.cleared ? FRAME_CLEARED : 0) |
                          (frame.presses > 0 ? FRAME_PRESSES : 0) | (frame.keys.empty() ? 0 : FRAME_KEYS) |
                          (frame.chars.empty() ? 0 : FRAME_CHARS);
    raw.push_back(flags);
    PutVarint(raw, ZigZag(Delta(frame.clock, previous.clock)));
    PutVarint(raw, ZigZag(Delta(frame.mouse_x, previous.mouse_x)));
    PutVarint(raw, ZigZag(Delta(frame.mouse_y, previous.mouse_y)));
    if (frame.presses > 0) PutVarint(raw, static_cast<uint32_t>(frame.presses));
    if (!frame.keys.empty()) {
      // The key count is stored minus one, so one byte covers 1 to 256 keys; the reader takes the
      // keys only in strictly ascending key order.
      raw.push_back(static_cast<uint8_t>(frame.keys.size() - 1));
      for (const KeyCount& count : frame.keys) {
        raw.push_back(count.key);
        PutVarint(raw, static_cast<uint32_t>(count.hits));
      }
    }
    if (!frame.chars.empty()) {
      PutVarint(raw, static_cast<uint32_t>(frame.chars.size()));
      for (uint16_t code : frame.chars) PutVarint(raw, code);
    }
    previous = frame;
  }
  return raw;
}

// Reads the unpacked frames into take; "" when they are exactly the stated frames (and,
// in layout 1, values).
class FrameReader {
 public:
  // Keeps only a view, so the raw bytes must outlive the reader.
  explicit FrameReader(std::span<const uint8_t> raw) : raw_(raw) {}

  std::string Read(const Header& header, ReplayTake& take) {
    take.frames.reserve(header.frames);
    const std::string why = header.version == 1 ? ReadValues(header, take) : ReadSamples(header.frames, take);
    if (!why.empty()) return why;
    // A frame stream that parses but leaves bytes over is refused, not ignored.
    if (at_ != raw_.size()) return "data past the frames: " + std::to_string(raw_.size() - at_) + " bytes after the last frame";
    return "";
  }

 private:
  static std::string Missing(size_t frame) { return "frames missing: the frame data ends in frame " + std::to_string(frame); }
  static std::string Broken(size_t frame) { return "frame " + std::to_string(frame) + " holds a broken number"; }

  // Layout 2: one sample a frame.
  std::string ReadSamples(size_t frames, ReplayTake& take) {
    // Starts from a default InputSample, matching PackFrames' first previous.
    InputSample previous;
    for (size_t f = 0; f < frames; ++f) {
      InputSample frame;
      uint8_t flags = 0;
      if (!Byte(flags)) return Missing(f);
      // Only the five bits 1 to 16 have a meaning, so any value of 32 or more is refused.
      if (flags >= 32) return "frame " + std::to_string(f) + " has unknown flags";
      frame.close = (flags & FRAME_CLOSE) != 0;
      frame.cleared = (flags & FRAME_CLEARED) != 0;
      if (!Signed(frame.clock, previous.clock) || !Signed(frame.mouse_x, previous.mouse_x) ||
          !Signed(frame.mouse_y, previous.mouse_y)) {
        return Broken(f);
      }
      if ((flags & FRAME_PRESSES) && !Count(frame.presses, INT32_MAX)) return Broken(f);
      if (flags & FRAME_KEYS) {
        uint8_t more = 0;
        if (!Byte(more)) return Missing(f);
        // more + 1 keys: a stored 0 means one key.
        for (int i = 0; i <= more; ++i) {
          KeyCount count;
          if (!Byte(count.key)) return Missing(f);
          // The comparison requires strictly ascending keys, so a key repeated within a frame is
          // refused as well.
          if (!frame.keys.empty() && count.key <= frame.keys.back().key) return "frame " + std::to_string(f) + " holds its keys out of order";
          if (!Count(count.hits, INT32_MAX)) return Broken(f);
          frame.keys.push_back(count);
        }
      }
      if (flags & FRAME_CHARS) {
        int32_t size = 0;
        // Between 1 and CHAR_QUEUE_SIZE characters; a zero count is refused, since the flag says
        // at least one is present.
        if (!Count(size, CHAR_QUEUE_SIZE)) return "frame " + std::to_string(f) + " holds a broken count of typed characters";
        for (int32_t i = 0; i < size; ++i) {
          uint32_t code = 0;
          // Each code must fit in 16 bits.
          if (!Varint(code) || code > 0xFFFF) return "frame " + std::to_string(f) + " holds a broken typed character";
          frame.chars.push_back(static_cast<uint16_t>(code));
        }
      }
      take.frames.push_back(frame);
      previous = std::move(frame);
    }
    return "";
  }

  // Layout 1: each frame's values in the order the game read them, turned into the
  // frame's sample. A count read twice in a frame adds up; a value the frame did not read
  // stays as it was (the clock and the mouse) or is none (counts and characters).
  std::string ReadValues(const Header& header, ReplayTake& take) {
    constexpr int KINDS = 7;  // close request, clock, mouse x, mouse y, presses, key hits, typed character
    constexpr uint8_t CLOSE = 0, CLOCK = 1, MOUSE_X = 2, MOUSE_Y = 3, PRESSES = 4, KEY_HITS = 5;  // 6: a typed character
    constexpr size_t MOST_VALUES = 64;
    // One running value per kind, each starting at 0 and carried across frames: a delta is taken
    // from the last value of the same kind, in any frame.
    int32_t previous[KINDS] = {};
    size_t values = 0;
    InputSample last;
    for (size_t f = 0; f < header.frames; ++f) {
      uint8_t count = 0;
      if (!Byte(count)) return Missing(f);
      // Every frame holds between 1 and 64 values, at least its close request.
      if (count == 0 || count > MOST_VALUES) return "frame " + std::to_string(f) + " holds " + std::to_string(count) + " values";
      InputSample frame;
      // The clock and the mouse keep the last frame's values unless this frame reads them again.
      frame.clock = last.clock;
      frame.mouse_x = last.mouse_x;
      frame.mouse_y = last.mouse_y;
      // Indexed by the key byte; int64_t lets the sums exceed INT32_MAX before they are capped.
      std::array<int64_t, 256> hits{};
      for (uint8_t i = 0; i < count; ++i) {
        uint8_t kind = 0, key = 0;
        uint32_t zigzag = 0;
        if (!Byte(kind)) return Missing(f);
        if (kind >= KINDS) return "frame " + std::to_string(f) + " holds a value of unknown kind " + std::to_string(kind);
        // Games of layout 1 could begin with a first frame whose values before the reset
        // were lost, its close request with them: such a frame was not closing.
        if (kind == CLOSE && i != 0) return "frame " + std::to_string(f) + " does not begin with its close request alone";
        // Together with the check above, every frame but the first must begin with exactly one
        // CLOSE value; frame 0 may instead begin with another kind.
        if (kind != CLOSE && i == 0 && f != 0) return "frame " + std::to_string(f) + " does not begin with its close request alone";
        // A key-hits value is preceded by the byte of its key.
        if (kind == KEY_HITS && !Byte(key)) return Missing(f);
        if (!Varint(zigzag)) return Broken(f);
        const int32_t value = Undelta(UnZigZag(zigzag), previous[kind]);
        previous[kind] = value;
        // The running total is compared with the stated count at each value, so an inflated stream
        // stops as soon as it goes past that count.
        if (++values > header.values) return "the frames hold more values than the stated " + std::to_string(header.values);
        switch (kind) {
          case CLOSE: frame.close = value != 0; break;
          case CLOCK: frame.clock = value; break;
          case MOUSE_X: frame.mouse_x = value; break;
          case MOUSE_Y: frame.mouse_y = value; break;
          // Negative press counts add nothing, and the sum is clamped to INT32_MAX.
          case PRESSES: frame.presses = static_cast<int32_t>(std::clamp<int64_t>(int64_t{frame.presses} + std::max(value, 0), 0, INT32_MAX)); break;
          case KEY_HITS: hits[key] = std::min<int64_t>(hits[key] + std::max(value, 0), INT32_MAX); break;
          default:
            // A zero code adds no character, and characters beyond CHAR_QUEUE_SIZE are dropped.
            if (value != 0 && frame.chars.size() < CHAR_QUEUE_SIZE) frame.chars.push_back(static_cast<uint16_t>(value));
        }
      }
      // Walking the key array yields the keys in ascending order, the same order layout 2
      // requires.
      for (size_t key = 0; key < hits.size(); ++key) {
        if (hits[key] > 0) frame.keys.push_back({static_cast<uint8_t>(key), static_cast<int32_t>(hits[key])});
      }
      last = frame;
      take.frames.push_back(std::move(frame));
    }
    if (values != header.values) return "the frames hold " + std::to_string(values) + " values, not the stated " + std::to_string(header.values);
    return "";
  }

  bool Byte(uint8_t& out) {
    if (at_ >= raw_.size()) return false;
    out = raw_[at_++];
    return true;
  }
  // Reads at most five bytes. In the fifth byte (shift 28) only four value bits are allowed, and a
  // set continuation bit is refused too, so the result always fits 32 bits.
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
  // A value kept as its zigzag difference from the previous frame's.
  bool Signed(int32_t& out, int32_t previous) {
    uint32_t zigzag = 0;
    if (!Varint(zigzag)) return false;
    out = Undelta(UnZigZag(zigzag), previous);
    return true;
  }
  // A count from 1 to most.
  bool Count(int32_t& out, uint32_t most) {
    uint32_t value = 0;
    if (!Varint(value) || value == 0 || value > most) return false;
    out = static_cast<int32_t>(value);
    return true;
  }

  std::span<const uint8_t> raw_;
  size_t at_ = 0;
};

// The fixed fields, the name, the race and the checksum; "" when they hold together.
std::string ReadHeader(std::span<const uint8_t> bytes, ReplayDecoding& result, Header& header, size_t& packed_at) {
  ReplayFile& replay = result.replay;
  if (bytes.size() < 4 || std::memcmp(bytes.data(), REPLAY_MAGIC, 4) != 0) return "not a replay file (no MHRP at its start)";
  if (bytes.size() < 6) return "the file is cut short in its header";
  header.version = static_cast<uint16_t>(Get(bytes, 4, 2));
  // Layout 0 is refused with the same message as a newer layout.
  if (header.version == 0 || header.version > REPLAY_VERSION) {
    return "replay version " + std::to_string(header.version) + " is newer than this game reads (" + std::to_string(REPLAY_VERSION) + ")";
  }
  result.version = header.version;
  const size_t header_size = HeaderSize(header.version);
  if (bytes.size() < header_size + CRC_SIZE) return "the file is cut short in its header";
  size_t at = 0;
  EachField(header, [&](auto& value) {
    // Re-reads every field, version included, from byte 0, each little-endian and cast to the
    // field's own type.
    value = static_cast<std::remove_reference_t<decltype(value)>>(Get(bytes, at, static_cast<int>(sizeof value)));
    at += sizeof value;
  });
  const size_t body = bytes.size() - CRC_SIZE;
  const size_t strings = size_t{header.name_size} + header.race_size;
  // The lengths first, so that a cut file is told as such rather than as a bad checksum.
  if (body < header_size + strings + header.packed_size) return "frames missing: the file is cut short";
  // The file must end exactly where the stated name, race and packed sizes put it.
  if (body > header_size + strings + header.packed_size) return "data past the frames: bytes after the packed frames";
  // The checksum covers the header, the name, the race and the packed frames.
  if (Get(bytes, body, 4) != Crc32(bytes.first(body))) return "bad checksum: the file is damaged or was changed";
  replay.rules_version = header.rules_version;
  replay.fingerprint = header.fingerprint;
  replay.take.rng_state = header.rng_state;
  replay.shell = {header.screen, header.next_screen, header.fade_phase, BitsFloat(header.fade_bits)};
  replay.finish_ms = static_cast<int32_t>(header.finish);
  result.frame_count = header.frames;
  if (header.flags != 0 || header.reserved != 0 || header.reserved2 != 0) return "unknown flags in the header";
  if (header.rules_version == 0) return "rules version 0 is no version of the game's rules";
  // Written as a negated range test, so a NaN fade is refused too.
  if (!(replay.shell.fade >= 0.0f && replay.shell.fade <= 1.0f)) return "the starting fade is out of range";
  // -1 is the "did not finish" value; anything lower is refused.
  if (replay.finish_ms < -1) return "the finishing time is negative";
  if (header.name_size > REPLAY_NAME_MAX) return "the name is longer than " + std::to_string(REPLAY_NAME_MAX) + " bytes";
  if (header.frames == 0) return "frames missing: the replay has none";
  if (header.frames > MAX_TAKE_FRAMES) return "more than " + std::to_string(MAX_TAKE_FRAMES) + " frames";
  // The least number of unpacked bytes the frames can fit in: four for each layout 2 frame, or two
  // for each layout 1 value (a kind byte and a one-byte varint).
  size_t least_raw = size_t{header.frames} * FRAME_MIN_BYTES;
  if (header.version == 1) {
    // Layout 1 allows from one to 64 values per frame, so values must lie between frames and 64 ×
    // frames.
    if (header.values < header.frames || header.values > uint64_t{header.frames} * 64) {
      return "the stated number of values does not fit the stated frames";
    }
    least_raw = size_t{header.values} * 2;
  }
  if (header.packed_size == 0) return "frames missing: the file holds no packed frames";
  // For example, 1000 packed bytes give a cap of max(1 MiB, 256000) = 1 MiB, while 100000 packed
  // bytes give min(16 MiB, 25600000) = 16 MiB.
  const size_t raw_cap = std::min(REPLAY_RAW_MAX, std::max(REPLAY_RAW_FLOOR, size_t{header.packed_size} * REPLAY_MAX_RATIO));
  // raw_size is bounded here, before any inflation, and Inflate is then given it as its output
  // size.
  if (header.raw_size > raw_cap || header.raw_size < least_raw) {
    return "the stated size of the frames (" + std::to_string(header.raw_size) + " bytes) is out of range";
  }
  // The name and the race follow the fixed fields directly, in that order.
  replay.name.assign(reinterpret_cast<const char*>(bytes.data() + header_size), header.name_size);
  replay.race.assign(reinterpret_cast<const char*>(bytes.data() + header_size + header.name_size), header.race_size);
  if (!IsRaceCode(replay.race)) return "the race code is not 1 to 32 of a-z, 0-9 and '-'";
  packed_at = header_size + strings;
  return "";
}

// Starts from an empty decoding, so the header details ReadHeader filled in (version, frame_count,
// the replay) are dropped.
ReplayDecoding Refuse(std::string why) {
  ReplayDecoding result;
  result.error = std::move(why);
  return result;
}

}  // namespace

// The empty string passes, which is free play.
bool IsRaceCode(std::string_view race) {
  return race.size() <= REPLAY_RACE_MAX && race.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") == std::string_view::npos;
}

std::vector<uint8_t> EncodeReplay(const ReplayFile& replay) {
  if (!IsRaceCode(replay.race)) throw std::invalid_argument("not a race code: " + replay.race);
  const std::vector<uint8_t> raw = PackFrames(replay.take);
  const std::vector<uint8_t> packed = Deflate(raw);
  // Cut to REPLAY_NAME_MAX bytes so its length fits name_size's single byte.
  const std::string name = replay.name.substr(0, REPLAY_NAME_MAX);
  Header header;
  std::memcpy(&header.magic, REPLAY_MAGIC, 4);
  header.version = REPLAY_VERSION;
  header.fingerprint = replay.fingerprint;
  header.rng_state = replay.take.rng_state;
  header.screen = replay.shell.screen;
  header.next_screen = replay.shell.next_screen;
  header.fade_phase = replay.shell.fade_phase;
  header.fade_bits = FloatBits(replay.shell.fade);
  // A finish_ms of -1 is stored as 0xFFFFFFFF and read back as -1 by ReadHeader's int32_t cast.
  header.finish = static_cast<uint32_t>(replay.finish_ms);
  header.frames = static_cast<uint32_t>(replay.take.FrameCount());
  header.rules_version = replay.rules_version;
  header.raw_size = static_cast<uint32_t>(raw.size());
  header.packed_size = static_cast<uint32_t>(packed.size());
  header.name_size = static_cast<uint8_t>(name.size());
  header.race_size = static_cast<uint8_t>(replay.race.size());
  std::vector<uint8_t> out;
  // Uses the same field walk as ReadHeader; flags and both reserved fields keep their Header
  // defaults of 0.
  EachField(header, [&out](auto& value) { Put(out, value, static_cast<int>(sizeof value)); });
  out.insert(out.end(), name.begin(), name.end());
  out.insert(out.end(), replay.race.begin(), replay.race.end());
  out.insert(out.end(), packed.begin(), packed.end());
  // The CRC is computed over everything written so far.
  Put(out, Crc32(out), 4);
  return out;
}

// On a refusal the result still carries whatever ReadHeader had filled in before it stopped.
ReplayDecoding DecodeReplayHeader(std::span<const uint8_t> bytes) {
  ReplayDecoding result;
  Header header;
  size_t packed_at = 0;
  result.error = ReadHeader(bytes, result, header, packed_at);
  result.ok = result.error.empty();
  return result;
}

// A header refusal keeps the partial header details, while a refusal from inflation or the frame
// reader goes through Refuse and drops them.
ReplayDecoding DecodeReplay(std::span<const uint8_t> bytes) {
  ReplayDecoding result;
  Header header;
  size_t packed_at = 0;
  result.error = ReadHeader(bytes, result, header, packed_at);
  if (!result.error.empty()) return result;
  std::vector<uint8_t> raw;
  // The packed bytes start right after the name and the race; Inflate is given the expected raw
  // size.
  std::string why = Inflate(bytes.subspan(packed_at, header.packed_size), header.raw_size, raw);
  if (!why.empty()) return Refuse(why);
  why = FrameReader(raw).Read(header, result.replay.take);
  if (!why.empty()) return Refuse(why);
  result.ok = true;
  return result;
}

// Returns "" for an empty take.
std::string ClockProblem(const ReplayTake& take) {
  // Each frame timer wait ends on a tick of its own, 16 ms apart, and a frame reads the
  // clock after the previous frame's wait: over frames i < j the clock advances at least
  // 16 * (j - i - 2) ms (one tick may be lost at each end of the run).
  std::optional<int64_t> previous;
  int64_t most_ahead = INT64_MIN;  // max over the earlier frames of clock - 16 * frame
  size_t most_ahead_frame = 0;
  for (size_t f = 0; f < take.FrameCount(); ++f) {
    const int32_t clock = take.frames[f].clock;
    // A clock that goes backwards is reported before the speed test.
    if (previous && clock < *previous) {
      return "the clock runs backwards in frame " + std::to_string(f) + " (" + std::to_string(*previous) + " then " +
             std::to_string(clock) + ")";
    }
    previous = clock;
    const int64_t ahead = clock - int64_t{FRAME_TICK_MS} * static_cast<int64_t>(f);
    // Compares against the maximum over earlier frames only; most_ahead is updated after this
    // test. For example, frame 0 at clock 100 gives ahead 100, and frame 10 at clock 227 gives
    // ahead 227 - 160 = 67, which is below 100 - 32 = 68. The clock advanced 127 ms, less than 16
    // × (10 - 0 - 2) = 128.
    if (most_ahead != INT64_MIN && ahead < most_ahead - 2 * FRAME_TICK_MS) {
      return "the clock is too slow: from frame " + std::to_string(most_ahead_frame) + " to frame " + std::to_string(f) +
             " it advances less than the 16 ms frame timer allows";
    }
    if (ahead > most_ahead) {
      most_ahead = ahead;
      most_ahead_frame = f;
    }
  }
  return "";
}
