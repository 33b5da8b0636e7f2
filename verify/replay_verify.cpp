/*
 * Checks a replay in stages. It decodes it, then refuses it if the race code, rules version,
 * picture fingerprint, starting screen or clock fails a check. Otherwise it resets the global game
 * state to the replay's starting shell state and plays the recorded input through App::Frame on a
 * backend that draws nothing. It then compares the playback report and finish time with what the
 * replay records. The constructor loads art once inside the given folder and records its
 * fingerprint. Each Verify reuses that global state and restores the previous race afterwards.
 * VerdictJson turns a verdict into one JSON line.
 */
#include "verify/replay_verify.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <deque>

#include "app/program_run.h"
#include "app/shell.h"
#include "frame/frame_state.h"
#include "game/game.h"
#include "game/rules_version.h"
#include "platform/headless/headless_backend.h"
#include "platform/race.h"
#include "platform/replay_take.h"
#include "records/replay_file.h"
#include "records/startup_error.h"
#include "verify/json_writer.h"

namespace {

// The headless backend without the record of draw calls: verifying needs the game's
// decisions, not its pictures.
class VerifyBackend : public HeadlessBackend {
 public:
  // The drawing overrides do nothing, so no draw calls are recorded; all other headless behaviour
  // is inherited.
  void Clear(const DrawState&) override {}
  void Flip() override {}
  void DrawImage(TImage&, int, float, float, const DrawState&) override {}
  void DrawRect(float, float, float, float, const DrawState&) override {}
};

// Runs the constructor's loading in `dir` and comes back to where the process was.
class InFolder {
 public:
  // A getcwd or chdir failure throws StartupError with the errno text. The destructor does not run
  // after a throw, so a failed chdir leaves the folder unchanged.
  explicit InFolder(const std::string& dir) {
    char here[PATH_MAX];
    if (::getcwd(here, sizeof here) == nullptr) throw StartupError(std::string("cannot tell the current folder: ") + std::strerror(errno));
    home_ = here;
    if (::chdir(dir.c_str()) != 0) throw StartupError(dir + ": " + std::strerror(errno));
  }
  ~InFolder() {
    if (::chdir(home_.c_str()) != 0) {
      // The process stays in the art's folder; the loaded art is all the verifier needs.
    }
  }
  // Copying is deleted so that the return to the saved folder happens only once.
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;

 private:
  std::string home_;
};

// The most left presses within any 1000 ms of the take's clock.
int MaxPressesPerSecond(const ReplayTake& take) {
  // A sliding window over frames that have presses, each stored with its clock. in_window is the
  // sum of their presses.
  std::deque<std::pair<int64_t, int>> window;  // (clock, presses) of recent frames
  int in_window = 0, most = 0;
  for (const InputSample& frame : take.frames) {
    if (frame.presses <= 0) continue;
    const int64_t clock = frame.clock;
    window.emplace_back(clock, frame.presses);
    // The sum is capped at INT_MAX, so huge press counts cannot wrap around.
    in_window = static_cast<int>(std::min<int64_t>(int64_t{in_window} + frame.presses, INT_MAX));
    // Drops frames 1000 ms or more older than the current one. The current frame always stays, so
    // the deque is never empty here. Example: frames at 0 ms (3 presses), 600 ms (2) and 1000 ms
    // (1) give a peak of 5, because at 1000 ms the first frame drops and the sum falls to 3.
    while (window.front().first <= clock - 1000) {
      in_window -= window.front().second;
      window.pop_front();
    }
    most = std::max(most, in_window);
  }
  return most;
}

// Refused and Mismatch take the verdict by value, so fields filled before the failure still appear
// in its output.
ReplayVerdict Refused(ReplayVerdict verdict, std::string why) {
  verdict.kind = ReplayVerdict::Kind::REFUSED;
  verdict.reason = std::move(why);
  return verdict;
}

ReplayVerdict Mismatch(ReplayVerdict verdict, std::string why) {
  verdict.kind = ReplayVerdict::Kind::MISMATCH;
  verdict.reason = std::move(why);
  return verdict;
}

// Sixteen zero-padded lowercase hex digits; the 17th byte holds the terminator.
std::string Hex(uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

const char* VerdictWord(ReplayVerdict::Kind kind) {
  switch (kind) {
    case ReplayVerdict::Kind::VERIFIED:
      return "verified";
    case ReplayVerdict::Kind::MISMATCH:
      return "mismatch";
    case ReplayVerdict::Kind::REFUSED:
      return "refused";
  }
  // Reached only for a value outside the three enumerators.
  return "refused";
}

std::string VerdictJson(const ReplayVerdict& verdict) {
  JsonWriter json;
  json.BeginObject();
  json.Key("verdict").String(VerdictWord(verdict.kind));
  json.Key("time_ms").Int(static_cast<long>(verdict.simulated_ms));
  json.Key("recorded_ms").Int(static_cast<long>(verdict.recorded_ms));
  json.Key("frames").Int(static_cast<long>(verdict.frames));
  json.Key("name").String(verdict.name);
  json.Key("max_presses_per_second").Int(verdict.max_presses_per_second);
  json.Key("race").String(verdict.race);
  // reason is written only for mismatch and refused verdicts.
  if (verdict.kind != ReplayVerdict::Kind::VERIFIED) json.Key("reason").String(verdict.reason);
  json.EndObject();
  return json.Result();
}

ReplayVerifier::ReplayVerifier(const std::string& dir) {
  // The folder change lasts only for this constructor: the art loads inside dir, then the process
  // returns to its previous folder.
  const InFolder in_folder(dir);
  run_ = std::make_unique<ProgramRun>(std::make_unique<VerifyBackend>());
  App::Startup();
  App::OpenWindow();
  // Computed once from the loaded pictures; every replay must carry the same value.
  fingerprint_ = Game::GameplayFingerprint();
}

ReplayVerifier::~ReplayVerifier() = default;

ReplayVerdict ReplayVerifier::Verify(std::span<const uint8_t> bytes) {
  ReplayVerdict verdict;
  ReplayDecoding read = DecodeReplay(bytes);
  if (!read.ok) return Refused(verdict, read.error);
  ReplayFile& replay = read.replay;
  // Descriptive fields are filled before any check, so even a refused verdict reports frames,
  // name, race and press rate.
  verdict.frames = static_cast<int64_t>(replay.take.FrameCount());
  verdict.recorded_ms = replay.finish_ms;
  verdict.name = replay.name;
  verdict.max_presses_per_second = MaxPressesPerSecond(replay.take);
  verdict.race = replay.race;
  verdict.rules_version = replay.rules_version;
  // An empty race means free play and is accepted.
  if (!replay.race.empty() && !ValidRaceCode(replay.race)) {
    return Refused(verdict, "\"" + replay.race + "\" is not a race code");
  }
  if (replay.rules_version != GAME_RULES_VERSION) {
    return Refused(verdict, "other rules: the replay was played under rules version " + std::to_string(replay.rules_version) +
                                ", this game plays rules version " + std::to_string(GAME_RULES_VERSION));
  }
  if (replay.fingerprint != fingerprint_) {
    return Refused(verdict, "other pictures: the replay was made with pictures of fingerprint " + Hex(replay.fingerprint) +
                                ", these have " + Hex(fingerprint_));
  }
  // The replay must start on the menu, with next screen and fade phase no greater than SCREEN_QUIT
  // and FADE_OUT.
  if (replay.shell.screen != SCREEN_MENU || replay.shell.next_screen > SCREEN_QUIT || replay.shell.fade_phase > FADE_OUT) {
    return Refused(verdict, "the replay does not start on the menu");
  }
  const std::string clock = ClockProblem(replay.take);
  if (!clock.empty()) return Refused(verdict, clock);

  // Reset runs first, then the shell's screen, next screen and fade globals are overwritten with
  // the replay's starting values.
  App::Reset();
  app_state = replay.shell.screen;
  next_state = replay.shell.next_screen;
  fade_phase = replay.shell.fade_phase;
  fade = replay.shell.fade;
  const size_t frames = replay.take.FrameCount();
  // A race game re-runs on its race's course: its reset starts the race's streams.
  const std::string race_before = CurrentRace();
  SetRace(replay.race);
  StartPlayback(std::move(replay.take), false);
  // Runs at most frames + 1 frames, stopping early when playback ends or App::Frame returns false.
  for (size_t i = 0; i <= frames && PlayingBack(); ++i) {
    if (!App::Frame()) break;
  }
  const PlaybackReport report = Playback();
  // Clearing the takes and restoring the race means the next Verify starts from the same state as
  // this one.
  ResetTakes();
  SetRace(race_before);

  // The game counts as finished only if play left the game and the app is on the name-entry or
  // result screen. Otherwise simulated_ms is -1.
  const bool finished = report.left_game && (app_state == SCREEN_NAME_ENTRY || app_state == SCREEN_RESULT);
  verdict.simulated_ms = finished ? Game::finish_time : -1;
  // The checks run in order (start, desync, leaving the game, finish time), and the first failure
  // gives the reason.
  if (!report.started_game) return Mismatch(verdict, "the first frame does not start a game");
  if (!report.desync.empty()) return Mismatch(verdict, report.desync);
  if (!report.left_game) return Mismatch(verdict, "the frames ran out while the game was still running");
  if (verdict.simulated_ms != verdict.recorded_ms) {
    return Mismatch(verdict, "the game re-run finishes in " + std::to_string(verdict.simulated_ms) + " ms, the replay says " +
                                 std::to_string(verdict.recorded_ms) + " ms");
  }
  verdict.kind = ReplayVerdict::Kind::VERIFIED;
  return verdict;
}
