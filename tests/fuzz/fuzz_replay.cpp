// Any bytes as a replay file: the reader gives a replay or a reason, never a crash, and a
// replay it accepts writes back to bytes that read as the same replay. Each input is also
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
  if (read.ok) Check(header.ok && header.replay.name == read.replay.name);
  if (!read.ok) return;
  const ReplayTake& take = read.replay.take;
  Check(take.FrameCount() > 0 && take.FrameCount() <= MAX_TAKE_FRAMES);
  Check(take.frame_ends.back() == take.reads.size());
  ClockProblem(take);
  const std::vector<uint8_t> again = EncodeReplay(read.replay);
  const ReplayDecoding reread = DecodeReplay(again);
  Check(reread.ok);
  Check(reread.replay.fingerprint == read.replay.fingerprint && reread.replay.finish_ms == read.replay.finish_ms);
  Check(reread.replay.take.frame_ends == take.frame_ends && reread.replay.take.reads.size() == take.reads.size());
  for (size_t i = 0; i < take.reads.size(); ++i) {
    Check(reread.replay.take.reads[i].kind == take.reads[i].kind && reread.replay.take.reads[i].value == take.reads[i].value);
  }
}

}  // namespace
