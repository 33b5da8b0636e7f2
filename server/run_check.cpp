/*
 * Reads a sent replay once, refusing games that are too long and computing its ids. It then copies
 * a re-run's verdict into a RunCheck and judges it against the table's rules: ReadSentRun runs
 * before the re-run, JudgeRun after.
 */
#include "server/run_check.h"

#include "records/replay_file.h"
#include "server/entry_name.h"
#include "server/replay_id.h"

SentRunReading ReadSentRun(std::string bytes) {
  const ReplayDecoding read = DecodeReplay({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  if (!read.ok) return {std::nullopt, read.error};
  const auto frames = static_cast<uint32_t>(read.replay.take.FrameCount());
  if (frames > MAX_RUN_FRAMES) {
    return {std::nullopt, "the game lasts " + std::to_string(frames) + " frames, longer than the table takes (" +
                              std::to_string(MAX_RUN_FRAMES) + ", 20 minutes)"};
  }
  SentRun run;
  // Both ids are computed from bytes before it is moved into run.bytes.
  run.id = ReplayId(bytes);
  run.game = GameId(read.replay);
  run.frames = frames;
  run.bytes = std::move(bytes);
  return {std::move(run), ""};
}

RunCheck RunCheckFrom(const ReplayVerdict& verdict) {
  RunCheck check;
  check.verdict = verdict.kind;
  check.reason = verdict.reason;
  check.time_ms = verdict.simulated_ms;
  check.frames = verdict.frames;
  check.name = verdict.name;
  check.max_presses_per_second = verdict.max_presses_per_second;
  check.race = verdict.race;
  check.rules_version = verdict.rules_version;
  return check;
}

RunCheck FailedCheck(std::string reason) {
  RunCheck check;
  // The verdict keeps its default REFUSED, so JudgeRun refuses the run with this reason.
  check.reason = std::move(reason);
  return check;
}

std::optional<RunRefusal> JudgeRun(const RunCheck& check) {
  if (check.verdict != ReplayVerdict::Kind::VERIFIED) {
    // The verifier's reason is used, or the verdict's own word when there is none; the verdict is
    // kept for the answer.
    return RunRefusal{check.reason.empty() ? VerdictWord(check.verdict) : check.reason, check.verdict};
  }
  // The checks run in order and only the first failure is reported: an unfinished game that is
  // also assisted reports only that it was not finished.
  if (check.time_ms < 0) return RunRefusal{"the game was not finished"};
  if (check.max_presses_per_second > MAX_PRESSES_PER_SECOND) {
    return RunRefusal{"assisted: " + std::to_string(check.max_presses_per_second) +
                      " presses within one second, more than a hand makes (" +
                      std::to_string(MAX_PRESSES_PER_SECOND) + ")"};
  }
  const EntryName name = CheckEntryName(check.name);
  if (!name.name) return RunRefusal{name.refusal};
  return std::nullopt;
}
