// Any bytes as a replay file, of either layout: the reader gives a replay or a reason,
// never a crash, and a replay it accepts writes back (in the newest layout) to bytes that
// read as the same replay. Each input is also
// read with its checksum made right, so that changed bytes reach the fields and frames
// behind the checksum.
#include <cstdlib>
#include <vector>

#include "platform/deflate.h"
#include "records/replay_file.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void ReadReplay(std::span<const uint8_t> bytes);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadReplay(std::span<const uint8_t>(data, size));
  if (size >= 4) {
    std::vector<uint8_t> mended(data, data + size);
    const uint32_t crc = Crc32(std::span<const uint8_t>(mended).first(size - 4));
    for (int i = 0; i < 4; ++i) mended[size - 4 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
    ReadReplay(mended);
  }
  return 0;
}

namespace {

void ReadReplay(std::span<const uint8_t> bytes) {
  const ReplayDecoding read = DecodeReplay(bytes);
  const ReplayDecoding header = DecodeReplayHeader(bytes);
  Check(read.ok == read.error.empty());
  if (read.ok) {
    Check(header.ok && header.replay.name == read.replay.name && header.replay.race == read.replay.race);
    Check(header.frame_count == read.replay.take.FrameCount() && header.version == read.version);
  }
  if (!read.ok) return;
  const ReplayTake& take = read.replay.take;
  Check(take.FrameCount() > 0 && take.FrameCount() <= MAX_TAKE_FRAMES);
  Check(IsRaceCode(read.replay.race));
  ClockProblem(take);
  const std::vector<uint8_t> again = EncodeReplay(read.replay);
  const ReplayDecoding reread = DecodeReplay(again);
  Check(reread.ok);
  Check(reread.version == REPLAY_VERSION);
  Check(reread.replay.fingerprint == read.replay.fingerprint && reread.replay.finish_ms == read.replay.finish_ms);
  Check(reread.replay.rules_version == read.replay.rules_version && reread.replay.race == read.replay.race);
  Check(reread.replay.take.rng_state == take.rng_state && reread.replay.take.frames == take.frames);
}

}  // namespace
