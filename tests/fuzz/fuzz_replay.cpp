// Any bytes as a replay file: the reader gives a replay or a reason, never a crash, and a
// replay it accepts writes back to bytes that read as the same replay.
#include <cstdlib>

#include "records/replay_file.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ReplayDecoding read = DecodeReplay(std::span<const uint8_t>(data, size));
  const ReplayDecoding header = DecodeReplayHeader(std::span<const uint8_t>(data, size));
  Check(read.ok != read.error.empty());
  if (read.ok) Check(header.ok && header.replay.name == read.replay.name);
  if (!read.ok) return 0;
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
  return 0;
}
